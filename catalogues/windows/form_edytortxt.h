#pragma once

#include <QDialog>

#include <functional>
#include <utility>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// A small plain-text editor for values of several lines. Without a caption it lies,
// borderless, over the grid cell being edited; with one it is an ordinary window centred
// on its owner. It counts the text against the field's limit (a line break counts two,
// as it is stored) and hands the text to the accept callback on "OK". It closes without
// accepting as soon as another window becomes active.
class TForm_EdytorTXT : public QDialog {
    Q_OBJECT
public:
    using Przyjmij = std::function<void(const QString &)>;

    explicit TForm_EdytorTXT(QWidget *rodzic = nullptr);

    // `komorka` is in the owner's coordinates; limit 0 means none; without a callback
    // the text is read-only and "OK" is hidden.
    void PokazEdytor(QWidget *wlasciciel, const QRect &komorka, const QString &tekst, int limit, Przyjmij przyjmij, bool modalny,
                     const QString &tytul);

    QPlainTextEdit *RichEdit1() const { return m_tekst; }
    QLabel *Label01() const { return m_licznik; }
    QPushButton *przyciskOK() const { return m_ok; }

protected:
    bool event(QEvent *zdarzenie) override;

private:
    void UmiescEdytor(QWidget *wlasciciel, const QRect &komorka);
    void UstawLimit();
    void pilnujLimitu(int pozycja, int dodano);
    void aOKExecute();

    QPlainTextEdit *m_tekst;
    QLabel *m_licznik;
    QPushButton *m_ok;
    QPushButton *m_anuluj;
    int m_limit = 0;
    Przyjmij m_przyjmij;
    bool m_pilnuje = false;
    std::pair<int, int> m_zmiana; // position and length of the last addition
};

// The text's length as stored: a line break counts as CR LF.
int DlugoscZCRLF(const QString &tekst);
