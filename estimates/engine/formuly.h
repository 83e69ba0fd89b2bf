#pragma once

#include "indeksy.h"
#include "uklad.h"

#include <QString>
#include <vector>

struct Skoroszyt;

// The spreadsheet formulas of the cells that have one. Cells of other sheets are found by
// their keys, as the recalculation finds them. Built once for a state of the workbook and
// valid while its rows and key cells stay as they are.
class FormulyArkuszy {
public:
    // Users without role Szef get no formula for the BRUTTO of the estimate sheet.
    FormulyArkuszy(const Skoroszyt &skoroszyt, bool szef);

    // The formula of a cell ("=D7*F7"), or an empty text when the cell has none; rows and
    // columns are those of the grid, the spreadsheet row is the grid row + 1.
    QString FormulaKomorki(int nr, int kolumna, int wiersz) const;

private:
    QString kosztyScalone(int kolumna, int wiersz) const;
    QString kosztyStale(int kolumna, int wiersz) const;
    QString kosztorys(int kolumna, int wiersz) const;
    QString zestawienie(int kolumna, int wiersz) const;
    QString rozbicie(int kolumna, int wiersz) const;

    const Skoroszyt &m_s;
    bool m_szef;
    KolumnyKosztowScalonych m_k3;
    KolumnyKosztowStalych m_k4;
    KolumnyKosztorysu m_k5;
    IndeksKosztowScalonych m_indeks3;
    IndeksKosztorysu m_indeks5;
    // Stage rows of sheet 5 and group rows of sheet 7, which their totals add up; for every
    // row of sheet 7 the nearest group row at or above it (0 when none).
    std::vector<int> m_etapy5;
    int m_pierwszyEtap5;
    std::vector<int> m_grupy7;
    std::vector<int> m_grupaNad7;
};
