#pragma once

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

struct OpisAkcjiListy {
    AkcjaListy akcja;
    const char *nazwa;      // the action's object name
    const char *tytul;      // caption, UTF-8
    const char *podpowiedz; // hint, UTF-8
    const char *skrot;      // portable key sequence text, empty for none
};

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
