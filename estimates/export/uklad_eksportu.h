#pragma once

#include "util/arkusze.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// A cell reference in a formula of sheet nr: the sheet it names (nr when it names none), the
// grid column and row it points at, and where its column letters stand in the text. The
// second corner of a range follows its first with `konczyZakres` set.
struct OdwolanieFormuly {
    int nr = 0; // 0: a sheet the workbook does not have
    int kolumna = 0;
    int wiersz = 0;
    qsizetype odLiter = 0;
    qsizetype doLiter = 0;
    bool konczyZakres = false;
};

// The references of a formula of sheet nr, in the order they stand in it.
std::vector<OdwolanieFormuly> OdwolaniaFormuly(int nr, const QString &formula);

// Which sheets and columns of the workbook reach the spreadsheet file, and where: grid
// column c (c >= 1) of an exported sheet becomes the next spreadsheet column unless the
// workbook hides it; grid row r becomes spreadsheet row r + 1.
class UkladEksportu {
public:
    // kolumny[nr - 1][c]: whether grid column c of sheet nr is kept; an empty list: the
    // sheet is not exported.
    explicit UkladEksportu(std::array<std::vector<bool>, LiczbaArkuszy> kolumny);

    bool eksportowany(int nr) const { return nr >= 1 && nr <= LiczbaArkuszy && !m_kolumny[size_t(nr - 1)].empty(); }
    // The zero-based spreadsheet column of a grid column, or -1 when it is not kept.
    int kolumna(int nr, int kolumnaSiatki) const;
    // Whether the cell a reference points at is in the file.
    bool wPliku(const OdwolanieFormuly &odwolanie) const { return kolumna(odwolanie.nr, odwolanie.kolumna) >= 0; }

    // The formula with its references (OdwolaniaFormuly) moved to the exported columns;
    // nothing when one refers to a sheet or a column that is not in the file, since the file
    // must never point at something missing or shifted (the cell's value is exported instead).
    std::optional<QString> przeniesFormule(const QString &formula, const std::vector<OdwolanieFormuly> &odwolania) const;

private:
    std::array<std::vector<bool>, LiczbaArkuszy> m_kolumny;
    std::array<std::vector<int>, LiczbaArkuszy> m_docelowe;
};
