#pragma once

#include "xls/workbook.h"

#include <QString>

#include <array>

struct Skoroszyt;

// What the user exporting may see: the sheets his role shows, and whether he is a boss
// (others get neither the boss's columns of the estimate nor the stage BRUTTO values).
struct UstawieniaEksportu {
    std::array<bool, 7> widoczne{true, true, true, true, true, true, true};
    bool szef = false;
};

// The spreadsheet of the workbook as the user sees it: the visible sheets in page order,
// named by their captions; cells as displayed, Polish numbers as numbers and "n%" as n/100;
// the computed cells as live formulas with the shown values cached; the workbook's hidden
// columns left out; its drawing (heights, merges, fonts, colours, alignment) and the number
// formats of the columns. A formula that would point at a sheet or a column the file does
// not hold is exported as its value.
xls::Workbook SkoroszytXls(const Skoroszyt &skoroszyt, const UstawieniaEksportu &ustawienia);

// Writes SkoroszytXls to the file, which appears or is replaced only once complete. A
// failure is reported ("UK.EDXLS.1984") and answers false.
bool EksportujDoXLS(const Skoroszyt &skoroszyt, const UstawieniaEksportu &ustawienia, const QString &plik);

// Number formats of the exported amounts, quantities and rates.
extern const QString FormatKwoty;
extern const QString FormatIlosci;
extern const QString FormatProcentu;
