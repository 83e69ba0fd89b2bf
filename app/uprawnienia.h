#pragma once

#include "sesja.h"

#include "estimates/engine/uklad.h"
#include "util/kwota.h"

#include <QString>

#include <array>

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
