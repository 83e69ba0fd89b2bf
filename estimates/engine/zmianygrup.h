#pragma once

#include "wierszekatalogu.h"

#include <QList>
#include <QString>

struct Skoroszyt;

// Changes of the merged-cost sheet (3) asked for by the user. Each leaves the dependent
// sheets to UzgodnijArkusze (3) and PrzeliczArkusze (3).

// Adds the stages, groups and positions of the additions query's records. A stage already
// in the sheet is not added again and its new groups follow its existing ones; a group the
// stage already holds is skipped with its positions; a new stage
// goes before the first stage with an ID not smaller than its own. Answers the row of the
// last stage or group row added (the new current row), or -1.
int DodajEtapyGrupy(Skoroszyt &skoroszyt, const QList<WierszKosztuScalonego> &rekordy);

// Adds the groups of the records to the given stage, after its existing groups; a group the
// stage already holds is skipped.
int DodajGrupyDoEtapu(Skoroszyt &skoroszyt, const QList<WierszKosztuScalonego> &rekordy, int etap);

// Removes the group with its positions from sheets 3, 5 and 7, and with its last group the
// stage from sheets 3, 5, 6 and 7. The keys are the texts of the hidden key cells.
void UsunGrupe(Skoroszyt &skoroszyt, const QString &eid, const QString &gid);
