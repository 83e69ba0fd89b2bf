/*
 * Binds the data services to the connection, then reads the options file.
 */
#include "srodowisko.h"

Srodowisko::Srodowisko(const Katalogi &katalogi) : katalogi(katalogi), plikOpcji(SciezkaPlikuOpcji(katalogi)), dm(baza)
{
    plikOpcji.wczytaj();
}
