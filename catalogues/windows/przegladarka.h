#pragma once

#include "form_edycjatabeli.h"
#include "siatka_danych.h"
#include "wybor.h"

#include "catalogues/core/zapytania_wykazow.h"
#include "db/dataset.h"

#include <QDialog>
#include <QTimer>

class PlikIni;
class PoleFiltra;
class QAction;
class QComboBox;
class QLineEdit;
class QToolBar;
class TDM;

// What every list window works with.
struct UslugiWykazow {
    TDM &dm;
    PlikIni &ini;
    DostawcaWyboru *wybor = nullptr;
};

// The location tags of a window's failures.
struct TagiPrzegladarki {
    QString dodaj, edytuj, usun, otworz;
};

// What sets one list window apart from the others.
struct KonfiguracjaPrzegladarki {
    QString klasa;     // "TForm_..."; the options section
    QString tabela;    // for the reference-checked delete
    QString poleNazwy; // the delete question's instruction line
    QString domyslneSortowanie;
    TagiPrzegladarki tagi;
    bool sortujPierwsza = false; // a header double click on column 0 sorts too
    bool skrotyZawsze = false;   // shortcuts whatever has the focus
    bool kopiowanie = true;      // "Kopiuj" in the grid's menu
};

// The one browser pattern of the catalogue windows: a dataset in a grid with its tool
// bar, filters, search bar and sort, the record editor for adding and editing, the
// reference-checked delete, printing, and a pick mode whose choice the caller reads
// afterwards. Each window gives its columns, statement, texts and differences.
class TPrzegladarka : public QDialog {
    Q_OBJECT
public:
    enum Tryb { Przegladanie = 0, Wybor = 1 };

    const WynikWyboru &wybor() const { return m_wybor; }
    QString Sortowanie() const { return m_sortowanie; }

    // The window's section of the options file: size, sort, filter widths, grid layout.
    void czytajUstawienia();
    void zapiszUstawienia();

    SiatkaDanych *siatka() const { return m_siatka; }
    Dataset &zbior() { return m_zbior; }
    QToolBar *pasek() const { return m_pasek; }
    QAction *aDodaj, *aEdytuj, *aUsun, *aSzukaj, *aSzukaj2, *aDrukuj, *aPrzeladuj, *aWybor, *aKopiuj, *aKlawiszEsc;

    void done(int wynik) override;

protected:
    void keyPressEvent(QKeyEvent *zdarzenie) override;
    TPrzegladarka(UslugiWykazow &uslugi, KonfiguracjaPrzegladarki konfiguracja, QList<OpisKolumny> kolumny, QWidget *rodzic);

    // Opens the window modally; returns the chosen ID (0 when none).
    int otworz(const QString &kod, int tryb, int id);

    virtual ZapytanieWykazu zapytanie() const = 0;
    // Captions and texts that depend on the code.
    virtual void UstawOpisy() {}
    virtual void WyczyscFiltry() {}
    // Values a new row starts with, read from the current row before it is appended.
    virtual std::vector<std::pair<QString, QVariant>> domyslneNowego() const = 0;
    virtual QString tytulEdycji() const = 0;
    virtual QString kodEdycji() const { return {}; }
    virtual bool moznaEdytowac() { return true; }
    virtual bool moznaUsunac() const { return wiersz(); }
    virtual void PrzyjmijWybor(WynikWyboru &wynik) const = 0;
    virtual QString tytulWydruku() const = 0;
    virtual QString nazwaZadania() const = 0;

    // A text filter: a change refreshes after 500 ms, Enter at once.
    PoleFiltra *dodajFiltrTekstowy(QLineEdit *pole, const QString &kluczSzerokosci, int szerokosc);
    void dodajFiltr(PoleFiltra *pole, const QString &kluczSzerokosci);
    void dodajEtykieteFiltra();
    // The unit filter of the TYPMR-split lists: an editable drop-down like a text filter.
    QComboBox *dodajFiltrJednostek(const QString &kluczSzerokosci);
    // Its entries: the units used by this half of the materials/works; the text emptied.
    void wczytajJednostki(QComboBox *filtr);
    // A filter's Enter or pick: refresh now and go back to the grid.
    void odswiezTeraz();

    void OdswiezKatalog();
    void UstawAkcjeKatalogu();
    void EdytujWpis();
    bool wiersz() const;
    int biezaceId() const;

    UslugiWykazow &m_uslugi;
    KonfiguracjaPrzegladarki m_konfiguracja;
    Dataset m_zbior;
    SiatkaDanych *m_siatka;
    QToolBar *m_pasek;
    QString m_kodTypMR;
    int m_trybOkna = Przegladanie;
    int m_idStartowe = 0;
    QString m_sortowanie;
    WynikWyboru m_wybor;
    QTimer m_timerFiltra;

private:
    void aDodajExecute();
    void aEdytujExecute();
    void aUsunExecute();
    void aDrukujExecute();
    void aPrzeladujExecute();
    void aWyborExecute();
    void aKlawiszEscExecute();
    void naglowekDwuklik(int kolumna);
    void wierszDwuklik();
    void poPrzewinieciu();
    QString sekcjaSiatki() const;

    std::vector<std::pair<QString, PoleFiltra *>> m_filtry;
    bool m_otwarte = false;
};
