#pragma once

#include "opis_kosztorysu.h"

#include "xls/workbook.h"

#include <QString>

struct ZestawienieMaterialow;

// The summary as one worksheet "Zestawienie": the title, the estimate and its client, then
// the table of the printout with quantities, prices and amounts as numbers, and the
// subtotals and the total as live sums.
xls::Workbook ZestawienieXls(const ZestawienieMaterialow &zestawienie, const OpisKosztorysu &opis);

// Writes ZestawienieXls to the file, which appears or is replaced only once complete. A
// failure is reported in Polish ("UOF.EZXLS.74") and answers false.
bool EksportujZestawienieDoXLS(const ZestawienieMaterialow &zestawienie, const OpisKosztorysu &opis, const QString &plik);
