#pragma once

#include "dokument.h"
#include "opis_kosztorysu.h"

#include "util/opcje.h"

struct ZestawienieMaterialow;

inline const QString TytulZestawienia = QStringLiteral("Zestawienie materiałów i robocizny");

// The table of the summary as the window, the printout and the spreadsheet show it: a
// shaded line opening the materials, their lines, a shaded subtotal, the same for the
// works; columns Lp, name, unit, quantity, price, amount, supplier.
std::vector<KolumnaDokumentu> KolumnyZestawieniaMaterialow();
std::vector<WierszDokumentu> WierszeZestawieniaMaterialow(const ZestawienieMaterialow &zestawienie);

// The printout: the firm, the estimate and its client, the table, the three totals.
DokumentWydruku DokumentZestawienia(const ZestawienieMaterialow &zestawienie, const DaneFirmy &firma, const OpisKosztorysu &opis);
