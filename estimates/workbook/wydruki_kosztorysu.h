#pragma once

#include "db/uprawnienia.h"
#include "util/sesja.h"

#include <functional>

class QToolBar;
class Srodowisko;
class QWidget;
struct DaneZlecenia;
struct Skoroszyt;

// The offer shows the client's net prices, which only a boss sees in the estimate sheet.
bool OfertaDozwolona(const Sesja &sesja);
// The summary shows the positions' services, suppliers, prices and quantities: the merged
// costs and the cost breakdown must both be visible to the user.
bool ZestawienieDozwolone(const Sesja &sesja, const Uprawnienia &uprawnienia);

// What the workbook's printouts read: the estimate as it stands on the screen.
struct ZrodloWydrukow {
    Srodowisko &srodowisko;
    std::function<const Skoroszyt &()> skoroszyt;
    std::function<const DaneZlecenia &()> dane;
};

// Adds "Oferta" and "Zestawienie materiałów" to the workbook's tool bar, each enabled by
// the rules above, each opening its window over `okno`.
void DodajWydruki(QToolBar *pasek, QWidget *okno, ZrodloWydrukow zrodlo);
