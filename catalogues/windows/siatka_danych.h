#pragma once

#include "catalogues/core/opis_kolumny.h"
#include "catalogues/core/wyszukiwanie.h"
#include "drukowanie.h"

#include "util/opcje.h"

#include <QTimer>
#include <QWidget>

class Dataset;
class ModelZbioru;
class PlikIni;
class QLabel;
class QLineEdit;
class QTableView;

// What the record editor needs from a browsing grid: its visible columns in display
// order, its dataset, and where the user stands.
struct ZrodloEdycji {
    QList<OpisKolumny> kolumny;
    Dataset *zbior = nullptr;
    int numerWiersza = 0;      // what an "L.p." row shows
    QString biezacePole;       // the field of the grid's current column
    QWidget *siatka = nullptr; // gets the focus back afterwards
};

// A dataset's grid as every list window has it: the current row follows the dataset,
// columns may be moved (but not the first) and resized (never narrower than a row is
// high), a double click on a header asks to sort, the sort column shows an arrow, the
// selection is sky blue while the grid or its search text has the focus and silver
// otherwise, Ctrl+wheel zooms, and an incremental search bar sits under the grid.
class SiatkaDanych : public QWidget {
    Q_OBJECT
public:
    SiatkaDanych(Dataset &zbior, QList<OpisKolumny> kolumny, QWidget *rodzic = nullptr);

    QTableView *widok() const { return m_widok; }
    ModelZbioru *model() const { return m_model; }
    QLineEdit *poleSzukania() const { return m_szukany; }
    bool maFokus() const;

    // The grid's current row follows the dataset's.
    void pokazBiezacy();
    void pokazSortowanie(const QString &sortowanie);
    // The row height from the font, as after a zoom.
    void ustawWysokoscWierszy();

    QList<OpisKolumny> kolumnyWidoczne() const;
    QString biezacePole() const;
    ZrodloEdycji zrodloEdycji() const;
    TabelaWydruku tabelaWydruku() const;
    void kopiuj() const;

    // Column order and widths, row height and zoom, in the options file.
    UkladSiatki uklad() const;
    void zastosujUklad(const UkladSiatki &uklad);
    // With tylkoSzerokosci the columns keep their designed order.
    void czytajUklad(const PlikIni &ini, const QString &sekcja, bool tylkoSzerokosci = false);
    void zapiszUklad(PlikIni &ini, const QString &sekcja) const;

    bool szukanieWidoczne() const;
    void pokazSzukanie();
    void ukryjSzukanie();

signals:
    // Only for a column's own header cell.
    void naglowekDwuklik(int kolumna);
    void wierszDwuklik();
    void fokusZmieniony();
    void szukanieZamkniete();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void ustawKolorZaznaczenia();
    void szukaj();
    void przejdzDoWystapienia(int krok);
    void zoom(int krok);

    Dataset &m_zbior;
    ModelZbioru *m_model;
    QTableView *m_widok;
    QWidget *m_pasekSzukania;
    QLineEdit *m_szukany;
    QLabel *m_wynikSzukania;
    std::vector<Wystapienie> m_wystapienia;
    int m_wystapienie = -1;
    int m_zoom = 0;
    bool m_usuwanie = false;
    int m_rozmiarCzcionki = 0;
    QTimer m_timerWysokosci;
};
