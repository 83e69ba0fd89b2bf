#pragma once

struct Skoroszyt;

// Recalculates everything that depends on sheet n (0 or 3 for all), in the chain's order:
// merged costs (3), fixed costs (4) and the group rates of the estimate, the estimate's
// amounts (5) and the copy into the summary of stages, its totals (6) and the copy into the
// cost breakdown, the breakdown's amounts (7). A text that does not read as a number counts
// as 0; a row without its counterpart gets "???". An amount beyond Kwota's range is shown
// as TekstPozaZakresem, and so is everything computed from it; Skoroszyt::pozaZakresem
// then tells the window.
void PrzeliczArkusze(Skoroszyt &skoroszyt, int n);
