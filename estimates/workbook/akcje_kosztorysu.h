#pragma once

#include "util/opis_akcji.h"

#include <array>

// The workbook's actions: declared once here, shared by its tool bar and the sheets'
// context menus.
enum class AkcjaKosztorysu {
    aEdytuj,
    aZapisz,
    aGeneruj,
    aGenerujWszystko,
    aGenerujAktualny,
    aEksport,
    aDopasujSzerKol,
    aPrzeladuj,
    aKopiuj,
    aDodajEtapGrupe,
    aDodajGrupeAEtapu,
    aUsunGrupe,
};

inline constexpr int LiczbaAkcjiKosztorysu = int(AkcjaKosztorysu::aUsunGrupe) + 1;

using OpisAkcjiKosztorysu = OpisAkcjiOkna<AkcjaKosztorysu>;

// In the order of the enumeration.
const std::array<OpisAkcjiKosztorysu, LiczbaAkcjiKosztorysu> &OpisyAkcjiKosztorysu();

// What the enabled rules look at.
struct StanKosztorysu {
    bool edytowalny = false;
    bool zmieniony = false;
    // The row kind ("E", "G", ...) of the current row of the merged-cost sheet.
    char16_t rodzajWiersza3 = 0;
};

bool AkcjaKosztorysuWlaczona(AkcjaKosztorysu akcja, const StanKosztorysu &stan);
