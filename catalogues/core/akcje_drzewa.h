#pragma once

#include "drzewo_kosztow.h"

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

struct OpisAkcjiDrzewa {
    AkcjaDrzewa akcja;
    const char *nazwa;      // the action's object name
    const char *tytul;      // caption, UTF-8
    const char *podpowiedz; // hint, UTF-8
    const char *skrot;      // portable key sequence text, empty for none
    bool tylkoDrzewo;       // the shortcut works only while the tree has the focus
};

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
