#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class ModelEdytora;
class QKeyEvent;
class QListWidget;
class QMenu;
class QTableView;
class QWidget;
class Srodowisko;
class TForm_EdytorTXT;

// The record editor's row actions: reference picks through the browsers, the lookup
// reload, the file pick, the registry lookup of a tax number, the text editor for long
// texts and the check list of codes. They change only the editor's rows; nothing reaches
// the database before the save.
class AkcjeWierszy : public QObject {
    Q_OBJECT
public:
    AkcjeWierszy(QTableView &siatka, ModelEdytora &model, Srodowisko &srodowisko, QWidget *przyciskOK, QWidget *rodzic);

    void ustawKod(const QString &kod) { m_kod = kod; }

    // The row's pick button was clicked.
    void przycisk(int wiersz, const QPoint &gdzie);
    // Enter or a printable key on a row; true when an action took the key.
    bool klawisz(int wiersz, const QKeyEvent &zdarzenie);
    // A double click on the row's value.
    bool dwuklik(int wiersz);

    QListWidget *CheckListBox1() const { return m_lista; }
    TForm_EdytorTXT *edytorTekstu() const { return m_edytorTekstu; }
    QMenu *menuNIP() const { return m_menuNIP; }
    bool listaMaFokus() const;
    void ukryjPomocnicze();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void WyborDanychRELATION(int wiersz);
    void WyborDanychLOOKUP(int wiersz);
    void WybierzPlik(int wiersz);
    void WypelnijZGUS(int wiersz);
    void EdytujTekst(int wiersz, const QString &dopisany);
    void PrzyjmijTekst(int wiersz, const QString &tekst);
    void PokazListeWyboru(int wiersz);
    void zapiszListeWyboru();

    QTableView &m_siatka;
    ModelEdytora &m_model;
    Srodowisko &m_srodowisko;
    QWidget *m_przyciskOK;
    QWidget *m_okno;
    QString m_kod;
    QListWidget *m_lista;
    int m_wierszListy = -1;
    QMenu *m_menuNIP;
    int m_wierszNIP = -1;
    TForm_EdytorTXT *m_edytorTekstu;
};
