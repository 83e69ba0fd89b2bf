#pragma once

#include "wpis_liczby.h"

#include <QString>

class Arkusz;
struct Skoroszyt;

enum class Edytor {
    Brak,    // read-only
    Ilosc,   // a quantity: a non-negative decimal number up to MaksIlosci, or nothing
    Procent, // a margin or VAT: a non-negative decimal number up to MaksProcentu
    Tekst,   // free text
};

// Which editor a cell of sheet nr opens, if any. Only an editable workbook edits; the last
// row of a sheet never is. Sheet 4: OBMIAR. Sheet 5: OBMIAR of group rows, UWAGI, and the
// MARŻA and VAT of the first stage row, which hold the rates of the whole estimate.
Edytor EdytorKomorki(const Arkusz &arkusz, int nr, int kolumna, int wiersz, bool edytowalny);

// What the editor stores for the typed text: a number in its canonical text
// (KanonicznaLiczba), free text as typed; a cell without an editor refuses everything.
Wpis PrzyjmijWpis(Edytor edytor, const QString &wpisany);

// After an accepted edit of sheet nr: a margin or VAT typed into the first stage row
// becomes the default and is written into every other stage row, then the chain is
// recalculated from the edited sheet.
void PoEdycji(Skoroszyt &skoroszyt, int nr, int kolumna);

struct WynikEdycji {
    bool przyjeta = false;
    bool zmiana = false; // the cell's text changed: the workbook holds unsaved changes
    QString powod;       // why the text was refused
};

// The whole edit of a cell as the workbook does it: the text checked and made canonical by
// the cell's editor, stored, and when it changed the chain recalculated (PoEdycji).
WynikEdycji Edytuj(Skoroszyt &skoroszyt, int nr, int kolumna, int wiersz, const QString &wpisany, bool edytowalny);

// The first stage row of sheet 5 (above its totals row), or -1: its MARŻA and VAT are the
// rates of the whole estimate.
int PierwszyWierszEtapu(const Arkusz &a5);
