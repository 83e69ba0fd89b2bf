#pragma once

#include "catalogues/core/drzewo_kosztow.h"

#include <QList>
#include <QString>

class Arkusz;

// The (stage, group) pairs of the group rows of the merged-cost sheet, top to bottom; with
// `eid`, only those of that stage. What the merged-cost picker is told the estimate holds.
QList<TEleEG> GrupyArkusza(const Arkusz &a3, const QString &eid = {});
