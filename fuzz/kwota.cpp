// Amounts typed or stored as text: TekstNaKwote and CzytajKwote on any text, and the
// arithmetic on what they read. An amount read must format to a text that reads back to it.

#include "util/kwota.h"

#include <cstdint>
#include <cstdlib>

namespace {
void wRoundTrip(Kwota k)
{
    Kwota z;
    if (!CzytajKwote(KwotaNaTekst(k, 4), &z) || z != k)
        std::abort();
    if (!CzytajKwote(KwotaNaKrotkiTekst(k), &z) || z != k)
        std::abort();
}

Kwota czytaj(const QString &tekst)
{
    Kwota k;
    const bool liczba = CzytajKwote(tekst, &k);
    const Kwota t = TekstNaKwote(tekst);
    if (liczba) {
        if (t != k)
            std::abort();
        wRoundTrip(k);
    } else if (!t.zero() && !t.pozaZakresem()) {
        std::abort(); // what is no number counts as 0, what is beyond the range as out of range
    }
    return t;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dane, size_t rozmiar)
{
    // Two texts split at the first byte 0x7C ('|'), read as UTF-8.
    const QByteArray bajty(reinterpret_cast<const char *>(dane), qsizetype(rozmiar));
    const qsizetype kreska = bajty.indexOf('|');
    const Kwota a = czytaj(QString::fromUtf8(kreska < 0 ? bajty : bajty.left(kreska)));
    const Kwota b = kreska < 0 ? a : czytaj(QString::fromUtf8(bajty.mid(kreska + 1)));
    for (const Kwota w : {a + b, a - b, -a, mul(a, b), div(a, b), pct(a)})
        for (int miejsca = 0; miejsca <= 4; ++miejsca)
            TekstNaKwote(KwotaNaTekst(w, miejsca));
    return 0;
}
