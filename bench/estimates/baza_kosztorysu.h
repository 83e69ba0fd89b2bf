#pragma once

#include "db/srodowisko.h"

#include <QTemporaryDir>

// An embedded database made like trambel-initdb --scale, with a synthetic catalogue of about
// `pozycji` merged-cost positions and one estimate (ID 1) of the administrator (ID 1), in a
// program context whose data folder is a temporary one.
struct BazaKosztorysu {
    QTemporaryDir katalog;
    Srodowisko srodowisko;
    Baza &baza = srodowisko.baza;
    static constexpr int Zlecenie = 1;

    explicit BazaKosztorysu(int pozycji);
    // The estimate without sheets, as a new one is.
    void usunArkusze();
};

// One database per size, made once: building the catalogue takes longer than the runs.
BazaKosztorysu &BazaZKatalogiem(int pozycji);
