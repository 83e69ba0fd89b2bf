#pragma once

#include "db/baza.h"
#include "estimates/engine/wierszekatalogu.h"

#include <QList>
#include <QString>

// The catalogue queries that estimate sheets are built from. Each throws BladBazy.

// Price-list entries of materials ("M", sheet 1) or works ("R", sheet 2).
QList<WierszCennika> CzytajCennik(Baza &baza, const QString &typMR);
// Positions of the automatic groups, each service at its most expensive supplier.
QList<WierszKosztuScalonego> CzytajKosztyScalone(Baza &baza);
// The same for the groups the user picked, automatic or not.
QList<WierszKosztuScalonego> CzytajWybraneGrupy(Baza &baza, const QList<int> &grupy);
// The text of the additions query; also the context of its failure report.
QString SqlWybranychGrup(const QList<int> &grupy);
QList<WierszKosztuStalego> CzytajKosztyStale(Baza &baza);

// What generating these sheets needs (only their lists are read).
DaneKatalogu CzytajDaneKatalogu(Baza &baza, const QList<int> &arkusze);
