#pragma once

class Arkusz;
struct Skoroszyt;

// Brings the sheets after sheet n (0 for all) into line with the ones they follow: the
// estimate (5) with the merged costs (3), the summary of stages (6) with the estimate, the
// cost breakdown (7) with the merged costs. Rows are matched by their keys, so values typed
// into a row travel with it; rows that match nothing stay, below the matched ones. New
// stage rows take the estimate's margin and VAT (UjednolicStawki). Then refreshes the two
// spreadsheet references and numbers the rows of all seven sheets.
void UzgodnijArkusze(Skoroszyt &skoroszyt, int n);

// Column 0 of every row, the header included, gets the row's spreadsheet row number.
void NumerujWiersze(Arkusz &arkusz);
