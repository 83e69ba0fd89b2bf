#pragma once

#include "util/opcje.h"

class QWidget;

// A top-level window's placement as the options file keeps it: the frame's position, the
// size, and the state 0 normal, 1 minimised, 2 maximised.
PolozenieOkna PolozenieZOkna(const QWidget *okno);
void UstawPolozenieOkna(QWidget *okno, const PolozenieOkna &polozenie, bool pozycja, bool stan);
