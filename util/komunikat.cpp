/*
 * Routes every message through one global service pointer that starts at a built-in console
 * service. That service prints the heading and text to stderr and answers at once without asking.
 */
#include "komunikat.h"

#include <cstdio>

namespace {

class KomunikatyKonsoli : public UslugaKomunikatow {
public:
    int pokaz(const ParametryKomunikatu &p) override
    {
        const QString tekst = p.naglowek.isEmpty() ? p.tresc : p.naglowek + QStringLiteral(": ") + p.tresc;
        std::fprintf(stderr, "%s\n", qUtf8Printable(tekst));
        if (p.przyciski & PrzyciskAnuluj)
            return WynikAnuluj;
        if (p.przyciski & PrzyciskNie)
            return WynikNie;
        return WynikOK;
    }
};

KomunikatyKonsoli konsola;
// The pointer is never null: it starts at the console object, and UstawUslugeKomunikatow falls
// back to it for nullptr.
UslugaKomunikatow *usluga = &konsola;

} // namespace

void UstawUslugeKomunikatow(UslugaKomunikatow *nowa)
{
    usluga = nowa ? nowa : &konsola;
}

int Komunikat(const ParametryKomunikatu &parametry)
{
    return usluga->pokaz(parametry);
}

// The arguments are packed in the field order of ParametryKomunikatu.
int Komunikat(const QString &tresc, int ikona, int przyciski, const QString &naglowek, const QString &tekstWeryfikacji,
              const QString &przyciskiWlasne, const QString &tekstRozwiniety)
{
    return Komunikat(ParametryKomunikatu{tresc, ikona, przyciski, naglowek, tekstWeryfikacji, przyciskiWlasne, tekstRozwiniety});
}

int ZapytajOZapisZmian(const QString &naglowek)
{
    return Komunikat(QStringLiteral("Czy zapisać zmiany?"), IkonaPytania, PrzyciskTak | PrzyciskNie | PrzyciskAnuluj, naglowek);
}
