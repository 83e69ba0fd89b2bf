#pragma once

#include "util/dane_firmy.h"

class TDM;

// The firm's name, address, NIP, phone and e-mail, shared by every computer (group
// "Firma" of PARAMETRY); a missing row reads as an empty text.
DaneFirmy CzytajDaneFirmy(TDM &dm);
// Each value its own insert-or-update with commit; a failed one is reported ("UDM.SP.232").
// False when any write failed.
bool ZapiszDaneFirmy(TDM &dm, const DaneFirmy &firma);
