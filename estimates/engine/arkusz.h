#pragma once

#include "util/kwota.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <limits>
#include <vector>

// One sheet of an estimate: a grid of texts with the fixed header row 0 and the fixed
// row-number column 0. Like the grid it stands for, it always has at least one data row
// and one data column. Amounts are held as their formatted text; reading and writing them
// through kwota()/ustawKwote() remembers the last conversion of each cell, so that a
// recalculation formats and parses again only the cells whose values changed. Reading
// therefore writes: a sheet is used by one thread at a time.
class Arkusz {
public:
    static constexpr int DomyslnaSzerokosc = 64;

    explicit Arkusz(int kolumny = 2, int wiersze = 2);

    int kolumny() const { return m_kolumny; }
    int wiersze() const { return int(m_wiersze.size()); }
    int ostatniWiersz() const { return wiersze() - 1; }

    // Outside the grid: an empty text, and writes are ignored. ustaw answers whether the
    // text changed.
    const QString &tekst(int kolumna, int wiersz) const;
    bool ustaw(int kolumna, int wiersz, QString tekst);

    // The cell read with TekstNaKwote. A computed amount is written rounded to two
    // decimals, a tie away from zero (Zaokraglij), and answered as written: what later
    // steps compute with is what the cell shows, as in the exported file.
    Kwota kwota(int kolumna, int wiersz) const;
    Kwota ustawKwote(int kolumna, int wiersz, Kwota kwota);

    int szerokosc(int kolumna) const;
    void ustawSzerokosc(int kolumna, int piksele);

    // The first column whose header cell holds exactly this caption, or -1.
    int kolumna(QStringView naglowek) const;

    // New columns get the default width; new rows are empty.
    void ustawKolumny(int kolumny);
    void ustawWiersze(int wiersze);

    void wstawWiersz(int przed);
    void usunWiersz(int wiersz);
    // Rebuilds the data rows: row 1 + i becomes the old row zrodla[i], or a new empty row
    // where zrodla[i] is -1. Each old row may be named once; the rows not named are dropped.
    void przestawWiersze(const std::vector<int> &zrodla);

    // Clears every data cell outside column 0 and leaves one data row, keeping the header
    // row, the row-number cells of that row and the widths.
    void wyczysc();

    // A number that changes whenever a text or the shape of the sheet changed since it was
    // last asked for; sheets with equal stamps hold the same texts.
    std::uint64_t stempel() const;

private:
    // Marks a conversion not remembered. An amount equal to it is simply never remembered.
    static constexpr Kwota Nieznana = Kwota::zJednostek(std::numeric_limits<std::int64_t>::min());

    struct Komorka {
        QString tekst;
        // TekstNaKwote(tekst), once read.
        mutable Kwota odczytana = Nieznana;
        // The value tekst was written from by ustawKwote.
        Kwota zapisana = Nieznana;
    };
    using Wiersz = std::vector<Komorka>;

    Komorka *komorkaDoZapisu(int kolumna, int wiersz);
    void zapewnWierszDanych();
    void zmieniony() { m_zmieniony = true; }

    int m_kolumny;
    // A row holds only as many cells as it was written to: a stream that names a huge
    // grid costs a little per row, not per cell.
    std::vector<Wiersz> m_wiersze;
    std::vector<int> m_szerokosci;
    mutable std::uint64_t m_stempel = 0;
    mutable bool m_zmieniony = true;
};
