#pragma once

#include "form_edycjatabeli.h"
#include "siatka_danych.h"

#include "catalogues/core/akcje_przegladarki.h"
#include "catalogues/core/przegladarki.h"
#include "catalogues/core/zapytania_wykazow.h"
#include "db/dataset.h"
#include "db/wybor.h"

#include <QDialog>
#include <QTimer>

#include <array>

class PoleFiltra;
class QAction;
class QComboBox;
class QLineEdit;
class QToolBar;
class Srodowisko;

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
    TPrzegladarka(Srodowisko &srodowisko, KonfiguracjaPrzegladarki konfiguracja, QList<OpisKolumny> kolumny, QWidget *rodzic);

    // Opens the window modally; returns the chosen ID (0 when none).
    int otworz(const QString &kod, int tryb, int id);

    virtual ZapytanieWykazu zapytanie() const = 0;
    // Captions and texts that depend on the code beyond the window's TekstyPrzegladarki.
    virtual void UstawOpisy() {}
    virtual void WyczyscFiltry() {}
    // Values a new row starts with besides its TYPMR, read from the current row before it
    // is appended.
    virtual std::vector<std::pair<QString, QVariant>> domyslneNowego() const { return {}; }
    virtual bool moznaEdytowac() { return true; }
    // A window's own actions follow the same state as the shared ones.
    virtual void UstawAkcjeOkna(const StanPrzegladarki &) {}
    virtual bool moznaUsunac() const { return wiersz(); }
    // The pick result from the current row: the name, unit, address, description and price
    // from NAZWA, JM, ADRES, OPIS and CENA, as far as the window's rows have them.
    virtual void PrzyjmijWybor(WynikWyboru &wynik) const;
    // The current row's value of the field; none on an empty list.
    QVariant wartoscBiezacego(const QString &pole) const;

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
    // Appends a row with these values besides its TYPMR and edits it; a failure is
    // reported under the tag.
    void DodajWpis(const std::vector<std::pair<QString, QVariant>> &wartosci, const QString &tag);
    bool wiersz() const;
    int biezaceId() const;

    Srodowisko &m_srodowisko;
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
    // Binds one action of the table to its member and its handler.
    struct DzialanieAkcji {
        AkcjaPrzegladarki akcja;
        QAction *TPrzegladarka::*pole;
        void (TPrzegladarka::*obsluga)();
    };
    static const std::array<DzialanieAkcji, LiczbaAkcjiPrzegladarki> &dzialania();

    void utworzAkcje();
    void aDodajExecute();
    void aEdytujExecute();
    void aUsunExecute();
    void aSzukajExecute();
    void aSzukaj2Execute();
    void aDrukujExecute();
    void aPrzeladujExecute();
    void aWyborExecute();
    void aKopiujExecute();
    void aKlawiszEscExecute();
    // A failed refresh leaves the dataset closed and is reported with the statement.
    void bladOtwarcia(const BladBazy &blad);
    void naglowekDwuklik(int kolumna);
    void wierszDwuklik();
    void poPrzewinieciu();
    QString sekcjaSiatki() const;

    std::vector<std::pair<QString, PoleFiltra *>> m_filtry;
    bool m_otwarte = false;
};
