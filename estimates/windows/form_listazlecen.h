#pragma once

#include "akcje_listy.h"

#include "db/dataset.h"

#include <QTimer>
#include <QWidget>

#include <array>

class PasekFiltrow;
class QAction;
class QToolBar;
class SiatkaDanych;
class Srodowisko;
class TForm_DaneKosztorysu;

// The estimate list, page 0 of the main window: ZLECENIA with client, owner and lock
// holder, filtered from its tool bar, sorted by any column. From it the user creates,
// opens, edits, deletes and prints estimates and frees a lock left behind. While it lives
// it is the context's OdswiezWierszListy; it opens pages through OtworzKosztorys.
class TForm_ListaZlecen : public QWidget {
    Q_OBJECT
public:
    explicit TForm_ListaZlecen(Srodowisko &srodowisko, QWidget *rodzic = nullptr);
    ~TForm_ListaZlecen() override;

    // At login: shows the list on the page with the login filters and fills it a moment
    // later, once the page has painted.
    void OtworzListe(QWidget *strona);
    // At logout: stops the timers and closes the data.
    void ZamknijListe();
    bool otwarta() const { return m_otwarta; }

    // The workbook changed estimate ZlecID (its lock, cost or header): its row is read
    // again, the current row stays current.
    void OdswiezWierszListy(int ZlecID);

    void OdswiezListe();
    void UstawAkcjeListy();

    QAction *akcja(AkcjaListy a) const { return m_akcje[size_t(a)]; }
    SiatkaDanych *DBGrid1() const { return m_siatka; }
    PasekFiltrow *filtry() const { return m_filtry; }
    Dataset &sqlZlecenia() { return m_zbior; }
    QString SortowanieListy() const { return m_sortowanie; }

    // The sort, the filter widths and the grid layout in the options file.
    void CzytajUstawienia();
    void ZapiszUstawienia();

private:
    void utworzAkcje();
    void utworzPasek();
    int biezaceId() const;
    WierszListy biezacyWiersz() const;
    // Reads the current row again; false when it has gone from the database.
    bool odswiezBiezacy();
    bool SprawdzBlokade(const QString &czynnosc);
    void odswiezTeraz();
    void poPrzewinieciu();

    void aDodajExecute();
    void aKopiujKosztorysExecute();
    // Shows the new estimate as the list's row and opens it.
    void otworzNowe(int id);
    // Enter or a double click on a row.
    void otworzZSiatki();
    void aOtworzExecute();
    void aEdytujExecute();
    void aUsunExecute();
    void aOdblokujExecute();
    void aDrukujExecute();
    void aPrzeladujExecute();
    void sortuj(int kolumna);

    Srodowisko &m_srodowisko;
    Dataset m_zbior;
    TForm_DaneKosztorysu *m_daneKosztorysu;
    SiatkaDanych *m_siatka;
    QToolBar *m_pasek;
    PasekFiltrow *m_filtry = nullptr;
    std::array<QAction *, LiczbaAkcjiListy> m_akcje{};
    QString m_sortowanie = QStringLiteral("ID");
    bool m_otwarta = false;
    QTimer m_timerStartu;
    QTimer m_timerFiltra;
};
