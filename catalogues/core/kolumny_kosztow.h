#pragma once

#include "opis_kolumny.h"
#include "zapytania_kosztow.h"

#include <QList>
#include <QString>

// The record editor's rows of a merged-cost level, the first being the editor's header row.
// A position's material or work row is named and limited by the position's kind ("M" or
// "R"), so the pick offers only that kind and fills the unit.
QList<OpisKolumny> KolumnyWezla(RodzajWezla rodzaj, const QString &kodTypMR = {});
QString TytulEdycjiWezla(RodzajWezla rodzaj, const QString &kodTypMR = {});

// The fixed costs' grid, which is also their editor's rows.
QList<OpisKolumny> KolumnyWykazuKosztowStalych();
