#pragma once

#include "indeksy.h"

#include <optional>

struct Skoroszyt;

// The last step of PrzeliczArkusze: with the index of sheet 5 the copy into sheet 7 (group
// rows from sheet 5, position rows from sheet 3), and then, or without it alone, the
// amounts of sheet 7. Builds the index of sheet 3 into `indeks3` if it needs one. Answers
// whether the sheet holds an amount out of range.
bool PrzeliczRozbicie(Skoroszyt &skoroszyt, const IndeksKosztorysu *indeks5, std::optional<IndeksKosztowScalonych> &indeks3);
