#pragma once

#include "xls/workbook.h"
#include "zawartosc_eksportu.h"

#include <QString>

struct Skoroszyt;

// The spreadsheet of the workbook as the user sees it: the visible sheets in page order,
// named by their captions; cells as displayed, numbers as numbers and "n%" as n/100; the
// computed cells as live formulas with the shown values cached wherever the file gives them
// what the workbook computed from (ZawartoscEksportu), their values elsewhere; the
// workbook's hidden columns left out; its drawing (heights, merges, fonts, colours,
// alignment) and the number formats of the columns. What the .xls format cannot hold is
// clipped and logged, for both file types alike: a column to its widest, a text to 32 767
// characters ending in "…", a formula too long for its record to its value.
xls::Workbook SkoroszytXls(const Skoroszyt &skoroszyt, const UstawieniaEksportu &ustawienia);

// Writes SkoroszytXls to the file, as .xlsx or .xls after its name's extension; the file
// appears or is replaced only once complete. A failure is reported in Polish
// ("UK.EDXLS.1984") and answers false.
bool EksportujSkoroszyt(const Skoroszyt &skoroszyt, const UstawieniaEksportu &ustawienia, const QString &plik);
