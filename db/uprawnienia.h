#pragma once

#include "util/arkusze.h"
#include "util/kwota.h"
#include "util/sesja.h"

#include <QString>

#include <array>

class TDM;

// The settings shared by every computer (table PARAMETRY), with their defaults.
// PracownikA[0] is PracownikA1 (sheet A1), and so on up to A7.
struct Uprawnienia {
    bool OtworzObce = false;
    Kwota DefMarza = Kwota::zCalkowitej(5);
    Kwota DefVAT = Kwota::zCalkowitej(8);
    std::array<bool, LiczbaArkuszy> PracownikA{true, true, true, false, true, false, true};
    std::array<bool, LiczbaArkuszy> MenadzerA{true, true, true, true, true, false, true};

    bool operator==(const Uprawnienia &) const = default;
};

// Sheet Ax (arkusz 1 ... 7) is visible to a boss always, to a manager by the manager
// column, to anybody else (a worker, with or without "A") by the worker column.
bool ArkuszWidoczny(int arkusz, const Sesja &sesja, const Uprawnienia &uprawnienia);

// The fifteen shared parameters, read at every connection and written after the
// parameters dialog, in the same order; a missing or unreadable row gives the default.
Uprawnienia CzytajUprawnienia(TDM &dm);
// Each value is its own insert-or-update with commit; a failed one is reported
// ("UDM.SP.232") and keeps its old value. False when any write failed.
bool ZapiszUprawnienia(TDM &dm, const Uprawnienia &uprawnienia);
