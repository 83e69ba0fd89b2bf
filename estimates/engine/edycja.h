#pragma once

#include <QString>

class Arkusz;
struct Skoroszyt;

enum class Edytor {
    Brak,   // read-only
    Liczba, // a non-negative decimal number, or nothing
    Tekst,  // free text
};

// Which editor a cell of sheet nr opens, if any. Only an editable workbook edits; the last
// row of a sheet never is. Sheet 4: OBMIAR. Sheet 5: OBMIAR of group rows, UWAGI, and the
// MARŻA and VAT of the first stage row, which hold the rates of the whole estimate.
Edytor EdytorKomorki(const Arkusz &arkusz, int nr, int kolumna, int wiersz, bool edytowalny);

// Whether the editor may accept this text.
bool PoprawnaWartosc(Edytor edytor, const QString &tekst);

// After an accepted edit of sheet nr: a margin or VAT typed into the first stage row
// becomes the default and is written into every other stage row, then the chain is
// recalculated from the edited sheet.
void PoEdycji(Skoroszyt &skoroszyt, int nr, int kolumna);

// Row 1 of sheet 5 when it is a stage row (above the totals row, without a GID): the row
// whose MARŻA and VAT the estimate uses.
bool JestPierwszyWierszEtapu(const Arkusz &a5);
