#pragma once

#include "siatka_danych.h"

#include <QDialog>

class AkcjeWierszy;
class DelegatEdytora;
class ModelEdytora;
class QAction;
class QPushButton;
class QTableView;
class Srodowisko;
class TDM;

// The one dialog through which every catalogue row is added or changed. Its rows come
// from the browsing grid's visible columns and the dataset's fields; "OK" writes them into
// the dataset, posts and commits. The caller has put the dataset in insert or edit state;
// afterwards it is never left there. Reference rows pick through the context's pick
// windows.
class TForm_EdycjaTabeli : public QDialog {
    Q_OBJECT
public:
    TForm_EdycjaTabeli(Srodowisko &srodowisko, QWidget *rodzic = nullptr);
    ~TForm_EdycjaTabeli() override;

    // True exactly when the record was posted and committed.
    bool EdytujRekord(const ZrodloEdycji &zrodlo, const QString &tytul, const QString &kod);

    QTableView *SG1() const { return m_siatka; }
    ModelEdytora *model() const { return m_model; }
    DelegatEdytora *delegat() const { return m_delegat; }
    AkcjeWierszy *akcje() const { return m_akcje; }
    QAction *aOk() const { return m_aOk; }
    QAction *aAnuluj() const { return m_aAnuluj; }
    QAction *aKlawiszEsc() const { return m_aKlawiszEsc; }
    QAction *aKopiuj() const { return m_aKopiuj; }
    QAction *aUsun() const { return m_aUsun; }
    bool zmieniono() const { return m_zmieniono; }

    void done(int wynik) override;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    bool ZapiszRekord();
    void DopasujWysokosc();
    void ustawPrzyciski();
    void aOkExecute();
    void aKlawiszEscExecute();
    void aKopiujExecute();
    void aUsunExecute();
    int biezacyWiersz() const;

    TDM &m_dm;
    Dataset *m_zbior = nullptr;
    QWidget *m_siatkaPrzegladarki = nullptr;
    bool m_zmieniono = false;
    QTableView *m_siatka;
    ModelEdytora *m_model;
    DelegatEdytora *m_delegat;
    QPushButton *m_ok;
    QPushButton *m_anuluj;
    AkcjeWierszy *m_akcje;
    QAction *m_aOk;
    QAction *m_aAnuluj;
    QAction *m_aKlawiszEsc;
    QAction *m_aKopiuj;
    QAction *m_aUsun;
};

// A fresh editor for one call.
bool EdytujRekord(const ZrodloEdycji &zrodlo, const QString &tytul, const QString &kod, Srodowisko &srodowisko, QWidget *rodzic);
