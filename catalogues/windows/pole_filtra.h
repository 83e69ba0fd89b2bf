#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A filter field of a list's tool bar that the user widens or narrows (40 to 400
// pixels) by dragging the thin bar at its right edge.
class PoleFiltra : public QWidget {
    Q_OBJECT
public:
    static constexpr int Min = 40;
    static constexpr int Max = 400;

    PoleFiltra(QWidget *pole, int szerokosc, QWidget *rodzic = nullptr);

    QWidget *pole() const { return m_pole; }
    int szerokosc() const;
    void ustawSzerokosc(int szerokosc);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    QWidget *m_pole;
    QWidget *m_uchwyt;
    int m_start = 0;
    int m_szerokoscStartu = 0;
};

// A filter chosen in a pick window: a read-only text with a pick and a clear button;
// the clear button works only while the filter is set.
class FiltrWyboru : public QWidget {
    Q_OBJECT
public:
    explicit FiltrWyboru(QWidget *rodzic = nullptr);

    int id() const { return m_id; }
    QString tekst() const;
    void ustaw(int id, const QString &tekst);
    void ustawOpis(const QString &opis);
    QLineEdit *tekstFiltra() const { return m_tekst; }
    QToolButton *przyciskWyboru() const { return m_wybierz; }
    QToolButton *przyciskCzyszczenia() const { return m_wyczysc; }

signals:
    void wybierz();
    void wyczyszczono();

private:
    QLineEdit *m_tekst;
    QToolButton *m_wybierz;
    QToolButton *m_wyczysc;
    int m_id = 0;
};
