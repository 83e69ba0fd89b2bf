#pragma once

#include "dekoracje.h"
#include "edycja.h"
#include "rysowanie.h"

#include <QString>
#include <utility>

class FormulyArkuszy;
struct Skoroszyt;

// One sheet of the workbook as the screen's table model and the spreadsheet export see it:
// every cell addressed (wiersz, kolumna), row first, as Qt's models and the xls writer count.
// The engine addresses a cell (kolumna, wiersz), in the order of the grid it stands for; this
// is the one place where the two orders meet. Row 0 is the header row, column 0 holds the
// row numbers.
//
// Built for one state of the workbook: the drawing rules are derived once, and the formulas
// come from a FormulyArkuszy of the same state, so after rows were added, removed or
// regenerated build both anew. Values are read when asked for, so edits and recalculations
// show at once.
class SiatkaArkusza {
public:
    // `gotowy` and `szef` decide what the cells show (DekoracjeArkusza) and which columns are
    // hidden (RysunekArkusza).
    SiatkaArkusza(const Skoroszyt &skoroszyt, int nr, const FormulyArkuszy &formuly, bool gotowy, bool szef);

    int nr() const { return m_nr; }
    int wiersze() const;
    int kolumny() const;

    // What the cell stores, and what it shows: the margin and VAT with a percent sign, the
    // BRUTTO that users without role Szef do not see left empty.
    const QString &zapisany(int wiersz, int kolumna) const;
    QString pokazany(int wiersz, int kolumna) const;
    // The cell's spreadsheet formula ("=D7*F7"), or an empty text.
    QString formula(int wiersz, int kolumna) const;

    const StylKomorki &styl(int wiersz, int kolumna) const { return m_rysunek.komorka(kolumna, wiersz); }
    // The factor of the default row height.
    double wysokosc(int wiersz) const { return m_rysunek.wysokosc(wiersz); }
    // The first and last column joined into one cell in this row; {0, 0} when none are.
    std::pair<int, int> scalenie(int wiersz) const { return m_rysunek.scalenie(wiersz); }
    bool ukryta(int kolumna) const { return m_rysunek.ukryta(kolumna); }
    // In pixels.
    int szerokosc(int kolumna) const;
    Edytor edytor(int wiersz, int kolumna, bool edytowalny) const;

private:
    const Skoroszyt &m_skoroszyt;
    int m_nr;
    const FormulyArkuszy &m_formuly;
    RysunekArkusza m_rysunek;
    DekoracjeArkusza m_dekoracje;
};

// An edit of cell (wiersz, kolumna) of sheet nr, as Edytuj does it.
WynikEdycji EdytujKomorke(Skoroszyt &skoroszyt, int nr, int wiersz, int kolumna, const QString &wpisany, bool edytowalny);
