/*
 * Turns an estimate's stored header into the strip's texts, its status colour and the lock flags.
 */
#include "pasek_zlecenia.h"

#include "estimates/storage/zlecenie.h"
#include "util/formaty.h"
#include "util/kody.h"

namespace {

std::uint32_t KolorStatusu(const QString &status)
{
    // Three status codes have their own colour; any other code, an empty one too, falls to the
    // last.
    if (status == u"N")
        return 0xFFFFFF;
    if (status == u"W")
        return 0xB0EEB0;
    if (status == u"A")
        return 0xD7D7D7;
    return 0xFF0000;
}

} // namespace

PasekZlecenia OpiszPasek(const DaneZlecenia &d, bool edytowalny)
{
    PasekZlecenia p;
    p.klient = d.klient;
    p.utworzono = DataNaTekst(d.dataU);
    p.zakonczono = DataNaTekst(d.dataZ);
    p.termin = DataNaTekst(d.termin);
    p.kategoria = d.kategoria;
    p.status = StatusNaTekst(d.status);
    p.kolorStatusu = KolorStatusu(d.status);
    p.pracownik = d.pracownik;
    p.tylkoDoOdczytu = !edytowalny;
    // Any nonzero holder counts as locked.
    p.blokowane = d.blokuser != 0;
    p.blokujacy = d.blokuserNazwisko;
    return p;
}
