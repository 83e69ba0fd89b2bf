#pragma once

#include "util/opis_akcji.h"

#include <QStringList>

#include <array>

// The actions of every catalogue browser: declared once here, with the rules that enable
// them and give them their keys; the window binds each to its handler.
enum class AkcjaPrzegladarki {
    aDodaj,
    aEdytuj,
    aUsun,
    aSzukaj,
    aSzukaj2,
    aDrukuj,
    aPrzeladuj,
    aWybor,
    aKopiuj,
    aKlawiszEsc,
};

inline constexpr int LiczbaAkcjiPrzegladarki = int(AkcjaPrzegladarki::aKlawiszEsc) + 1;

// Their keys depend on the state (SkrotyAkcjiPrzegladarki), so none is fixed here.
using OpisAkcjiPrzegladarki = OpisAkcjiOkna<AkcjaPrzegladarki>;

// In the order of the enumeration.
const std::array<OpisAkcjiPrzegladarki, LiczbaAkcjiPrzegladarki> &OpisyAkcjiPrzegladarki();

// What the rules look at.
struct StanPrzegladarki {
    bool otwarty = false;     // the dataset is open
    bool wiersz = false;      // the current row has an ID
    bool moznaUsunac = false; // the window lets the current row be deleted
    bool wybor = false;       // pick mode
    bool fokus = false;       // the grid itself has the focus
    bool skrotyZawsze = false;
    bool kopiowanie = true;
};

bool AkcjaPrzegladarkiWlaczona(AkcjaPrzegladarki akcja, const StanPrzegladarki &stan);
// Portable key texts. Away from the grid, Ins, Enter and Ctrl+Del belong to the focused
// field, unless the window keeps its keys whatever has the focus.
QStringList SkrotyAkcjiPrzegladarki(AkcjaPrzegladarki akcja, const StanPrzegladarki &stan);
