#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

// Which sheets and columns of the workbook reach the spreadsheet file, and where: grid
// column c (c >= 1) of an exported sheet becomes the next spreadsheet column unless the
// workbook hides it; grid row r becomes spreadsheet row r + 1.
class UkladEksportu {
public:
    // kolumny[nr - 1][c]: whether grid column c of sheet nr is kept; an empty list: the
    // sheet is not exported.
    explicit UkladEksportu(std::array<std::vector<bool>, 7> kolumny);

    bool eksportowany(int nr) const { return !m_kolumny[size_t(nr - 1)].empty(); }
    // The zero-based spreadsheet column of a grid column, or -1 when it is not kept.
    int kolumna(int nr, int kolumnaSiatki) const;

    // The formula with its references moved to the exported columns; nothing when it refers
    // to a sheet or a column that is not in the file, since the file must never point at
    // something missing or shifted (the cell's value is exported instead).
    std::optional<QString> przeniesFormule(int nr, const QString &formula) const;

private:
    std::array<std::vector<bool>, 7> m_kolumny;
    std::array<std::vector<int>, 7> m_docelowe;
};
