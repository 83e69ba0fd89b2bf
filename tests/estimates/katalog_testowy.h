#pragma once

#include "estimates/engine/skoroszyt.h"
#include "estimates/engine/wierszekatalogu.h"

#include <QString>

// A small catalogue for the engine's tests, and the workbook opened from it the way the
// workbook opens a fresh estimate: generated, stored as streams, read back, aligned and
// recalculated.

// Position pid of group gid of stage eid, with its stage and group named after their IDs
// ("Etap 1", "Grupa 10") and ordered by them.
WierszKosztuScalonego Pozycja(int eid, int gid, int pid, const QString &cena, const QString &mnoznik);

WierszKosztuStalego KosztStaly(int id, const QString &stawka);

// Opens with a margin of 5 and a VAT of 23 percent.
Skoroszyt OtworzSkoroszyt(const DaneKatalogu &dane);

// The row of sheet 5 (or 7) with these keys; gid 0 for the stage row. -1 when missing.
int WierszKosztorysu(const Skoroszyt &s, int eid, int gid = 0);
int WierszRozbicia(const Skoroszyt &s, const QString &rodzaj, int eid, int gid = 0, int pid = 0);

// Types a text into a cell of sheet 5 or 4 as the user would, with the recalculation that
// follows an accepted edit.
void Wpisz(Skoroszyt &s, int nr, int kolumna, int wiersz, const QString &tekst);
