#pragma once

#include "baza.h"
#include "uprawnienia.h"
#include "uslugi_danych.h"
#include "wybor.h"

#include "util/opcje.h"
#include "util/plik_ini.h"
#include "util/sesja.h"

#include <functional>

// What the frame offers to the windows it hosts from lower layers, which cannot reach the
// frame themselves. Each hook stays empty until the frame (or a test) installs it.
struct UslugiRamy {
    // Shows the estimate's page: brings it forward, or adds it and loads the estimate.
    std::function<void(int ZlecID)> OtworzKosztorys;
    // An open workbook of the estimate reloads its header (nothing when none is open).
    std::function<void(int ZlecID)> OdswiezKosztorys;
    // The estimate list reads one of its rows again.
    std::function<void(int ZlecID)> OdswiezWierszListy;
    // The catalogue windows in pick mode.
    DostawcaWyboru *wybor = nullptr;
};

// The program's run-time context: the folders, this computer's options file and options,
// who is logged in, the shared parameters, the one connection and the data services.
// main() owns it and it outlives every window, so a window's statements always end before
// the connection does; windows receive it by reference.
//
//     TForm_Klienci klienci(srodowisko);      // a window
//     srodowisko.sesja.ZalogowanyID           // who is logged in
//     Zapytanie z(srodowisko.baza, sql);      // the connection
class Srodowisko {
public:
    // Reads the options file of the data folder; nothing is connected yet.
    explicit Srodowisko(const Katalogi &katalogi);
    Srodowisko(const Srodowisko &) = delete;
    Srodowisko &operator=(const Srodowisko &) = delete;

    const Katalogi katalogi;
    PlikIni plikOpcji;
    OpcjeProgramu opcje;
    Sesja sesja;
    Uprawnienia uprawnienia;
    Baza baza;
    TDM dm;
    UslugiRamy rama;
};
