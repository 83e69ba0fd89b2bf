#pragma once

#include "arkusz.h"
#include "wierszekatalogu.h"

// Builds sheet `nr` afresh, with its captions, texts, row kinds, keys and column widths:
// sheets 1 to 4 from the catalogue records, sheets 5 to 7 with only their header and
// totals rows (UzgodnijArkusze creates the others).
Arkusz GenerujArkusz(int nr, const DaneKatalogu &dane);
