#pragma once

#include "uprawnienia.h"

class TDM;

// The fifteen shared parameters, read at every connection and written after the
// parameters dialog, in the same order; a missing or unreadable row gives the default.
Uprawnienia CzytajUprawnienia(TDM &dm);
// Each value is its own insert-or-update with commit; a failed one is reported
// ("UDM.SP.232") and keeps its old value. False when any write failed.
bool ZapiszUprawnienia(TDM &dm, const Uprawnienia &uprawnienia);
