#pragma once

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

struct OpisAkcjiKosztorysu {
    AkcjaKosztorysu akcja;
    const char *nazwa;      // the action's object name
    const char *tytul;      // caption, UTF-8
    const char *podpowiedz; // hint, UTF-8
    const char *skrot;      // portable key sequence text, empty for none
};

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
