/*
 * Reads section "GUS" of the options file into UstawieniaBIR; any missing key keeps the struct's
 * default value.
 */
#include "ustawienia_bir.h"

#include "util/plik_ini.h"

UstawieniaBIR CzytajUstawieniaBIR(const PlikIni &ini)
{
    const QString sekcja = QStringLiteral("GUS");
    UstawieniaBIR u;
    u.adresProdukcyjny = ini.czytajTekst(sekcja, QStringLiteral("AdresProdukcyjny"), u.adresProdukcyjny);
    u.adresTestowy = ini.czytajTekst(sekcja, QStringLiteral("AdresTestowy"), u.adresTestowy);
    u.kluczUzytkownika = ini.czytajTekst(sekcja, QStringLiteral("KluczUzytkownika"), u.kluczUzytkownika);
    u.limitCzasu = ini.czytajLiczbe(sekcja, QStringLiteral("LimitCzasu"), u.limitCzasu);
    // A zero or negative time-out falls back to the default: "LimitCzasu=0" gives 15 seconds.
    if (u.limitCzasu <= 0)
        u.limitCzasu = UstawieniaBIR().limitCzasu;
    // Empty by default, which adds no authorities.
    u.zaufaneCertyfikaty = ini.czytajTekst(sekcja, QStringLiteral("ZaufaneCertyfikaty"), {});
    return u;
}
