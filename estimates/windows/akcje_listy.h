#pragma once

#include "util/opis_akcji.h"
#include "util/sesja.h"

#include <array>

// The estimate list's actions: declared once here, shared by its tool bar and menu.
enum class AkcjaListy {
    aDodaj,
    aOtworz,
    aEdytuj,
    aUsun,
    aOdblokuj,
    aSzukaj,
    aSzukaj2,
    aDrukuj,
    aPrzeladuj,
    aKopiuj,
    aKopiujKosztorys,
};

inline constexpr int LiczbaAkcjiListy = int(AkcjaListy::aKopiujKosztorys) + 1;

using OpisAkcjiListy = OpisAkcjiOkna<AkcjaListy>;

// In the order of the enumeration.
const std::array<OpisAkcjiListy, LiczbaAkcjiListy> &OpisyAkcjiListy();

// The list's current row as the rules see it; id 0 when the list is empty.
struct WierszListy {
    int id = 0;
    int pracownikId = 0;
    int blokuser = 0; // 0 also for NULL
};

// Whether the action may run now. `otwarta`: the list's statement has been read;
// `otworzObce`: employees may open other employees' estimates read-only.
bool AkcjaListyWlaczona(AkcjaListy akcja, bool otwarta, const WierszListy &wiersz, const Sesja &sesja, bool otworzObce);
