#pragma once

#include "util/opcje.h"

#include <QString>

#include <optional>

// The first start on a computer: the options point at the default embedded database and
// its file is not there yet.
bool BrakBazyDomyslnej(const Katalogi &katalogi, const OpcjeProgramu &opcje);

struct NowaBazaDomyslna {
    QString sciezka;
    QString login;
    QString haslo; // shown to the user once, kept nowhere
};

// Makes the default database with the demo catalogues and a fresh random password for the
// administrator and the demo employees. Throws BladBazy (and leaves no file then).
NowaBazaDomyslna UtworzBazeDomyslna(const Katalogi &katalogi);

// A password of letters and digits from the system's random source.
QString LosoweHaslo(int dlugosc);
