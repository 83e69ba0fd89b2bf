#pragma once

#include "util/opcje.h"

#include <QStringList>

class TDM;

// The firm that offers are printed for, shared by every computer: group "Firma" of
// PARAMETRY, with the keys of the options file's section of that name ("Nazwa", "Adres",
// "KodP", "Poczta", "NIP", "Email", "Telef"); a missing row reads as an empty text.
DaneFirmy CzytajDaneFirmy(TDM &dm);
// The seven values in the order above.
QStringList WartosciFirmy(const DaneFirmy &firma);
// Each value its own insert-or-update with commit; a failed one is reported ("UDM.SP.232").
// False when any write failed.
bool ZapiszDaneFirmy(TDM &dm, const DaneFirmy &firma);
