#pragma once

#include "util/kwota.h"

#include <QString>

#include <vector>

struct Skoroszyt;

// One material or work as the firm orders it: every position of the cost breakdown that
// takes this service from this supplier at this price, over all groups.
struct PozycjaZestawienia {
    QString nazwa;    // the service (USŁUGA of sheet 3)
    QString jm;
    Kwota cena;
    Kwota ilosc;      // sum of the positions' quantities (OBMIAR of sheet 7)
    Kwota kwota;      // price × quantity, rounded to two places
    QString dostawca;
};

struct CzescZestawienia {
    std::vector<PozycjaZestawienia> pozycje; // by supplier, then by name
    Kwota suma;
};

// "Zestawienie materiałów i robocizny": materials and works apart, each with its subtotal.
struct ZestawienieMaterialow {
    CzescZestawienia materialy;
    CzescZestawienia robocizna;
    Kwota razem;
};

// Sums the positions of sheet 7 (their quantities and prices as the sheet shows them), taking the
// service, its type, unit and supplier from the matching position of sheet 3. Positions
// whose quantity comes to zero are left out (nothing to order), and so are positions sheet
// 3 no longer holds. A position whose type is not a work counts as a material.
ZestawienieMaterialow ZestawMaterialy(const Skoroszyt &skoroszyt);
