#pragma once

#include "drzewo_kosztow.h"
#include "util/opis_akcji.h"

#include <array>

// The merged-cost window's actions, declared once here and shared by its tool bar, context
// menu and shortcuts.
enum class AkcjaDrzewa {
    aDodaj,
    aDodajEtap,
    aDodajGrupe,
    aDodajPozycjeM,
    aDodajPozycjeR,
    aEdytuj,
    aUsun,
    aPrzesunWGore,
    aPrzesunWDol,
    aZwinWszystko,
    aRozwinEtapy,
    aRozwinGrupy,
    aPrzeladuj,
    aSzukaj,
    aSzukajNastepne,
    aSzukajPoprzednie,
    aKlawiszEsc,
    aKopiuj,
};

inline constexpr int LiczbaAkcjiDrzewa = int(AkcjaDrzewa::aKopiuj) + 1;

using OpisAkcjiDrzewa = OpisAkcjiOkna<AkcjaDrzewa>;

// In the order of the enumeration.
const std::array<OpisAkcjiDrzewa, LiczbaAkcjiDrzewa> &OpisyAkcjiDrzewa();

// What the enabled rules look at.
struct StanDrzewa {
    int tryb = Zarzadzanie;
    const WezelKosztow *wezel = nullptr; // the focused (selected) node
    bool pusty = true;                   // the tree has no node
    bool tekstSzukania = false;          // the trimmed search text is not empty
};

bool AkcjaDrzewaWlaczona(AkcjaDrzewa akcja, const StanDrzewa &stan);
