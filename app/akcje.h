#pragma once

#include "util/opis_akcji.h"
#include "util/sesja.h"

#include <array>

// The main window's actions: declared once here, shared by the menu and the tool bar.
enum class Akcja {
    aPracownicy,
    aKlienci,
    aMatCennik,
    aMaterialy,
    aHurtownie,
    aRobCennik,
    aRoboty,
    aWykonawcy,
    aKosztyScalone,
    aKosztyStale,
    aOpcje,
    aParametry,
    aPrzeladuj,
    aLogowanie,
    aZmianaHasla,
    aWyborDB,
    aKopiaDB,
    aOProgramie,
    aVelmora,
    aSzukaj,
};

using OpisAkcji = OpisAkcjiOkna<Akcja>;

inline constexpr int LiczbaAkcji = int(Akcja::aSzukaj) + 1;

// In the order of the enumeration.
const std::array<OpisAkcji, LiczbaAkcji> &OpisyAkcji();

// Whether the action may run now; `polaczona` is the live state of the connection.
bool AkcjaWlaczona(Akcja akcja, bool polaczona, const Sesja &sesja);
