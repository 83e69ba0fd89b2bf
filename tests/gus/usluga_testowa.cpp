/*
 * Runs a local BIR server over TLS with a certificate generated into a temporary folder, and hands
 * out client settings aimed at it. It also formats registry result documents, one for a known
 * entity and one for an unknown number.
 */
#include "usluga_testowa.h"

// katalog.path() can be used here only because katalog is declared before certyfikat, so it is
// constructed first.
UslugaTestowa::UslugaTestowa() : certyfikat(UtworzCertyfikatTestowy(katalog.path(), QStringLiteral("usluga")))
{
}

bool UslugaTestowa::uruchom()
{
    if (!certyfikat.poprawny())
        return false;
    // The server is created only after the certificate check, so serwer stays null when generation
    // failed.
    serwer = std::make_unique<SerwerBIR>(certyfikat.certyfikat, certyfikat.klucz);
    return serwer->uruchom();
}

UstawieniaBIR UslugaTestowa::ustawienia() const
{
    UstawieniaBIR u;
    // Until uruchom has succeeded, serwer is null and the address is empty.
    u.adresProdukcyjny = serwer ? serwer->adres() : QString();
    u.zaufaneCertyfikaty = certyfikat.plikPem;
    u.limitCzasu = 1;
    return u;
}

QString DanePodmiotu(const QString &nip, const QString &nazwa, const QString &ulica, const QString &nr, const QString &lokal,
                     const QString &kod, const QString &miejscowosc)
{
    // Regon is filled with the first nine characters of the NIP. Text fields are escaped and
    // numeric fields go in raw. A multi-argument arg() fills every placeholder in one pass, so a
    // "%" inside a name is not expanded again.
    return QStringLiteral("<root>\r\n  <dane>\r\n    <Regon>%1</Regon>\r\n    <Nip>%2</Nip>\r\n    <StatusNip />\r\n    <Nazwa>%3</Nazwa>\r\n"
                          "    <Wojewodztwo>MAZOWIECKIE</Wojewodztwo>\r\n    <Miejscowosc>%4</Miejscowosc>\r\n    <KodPocztowy>%5</KodPocztowy>\r\n"
                          "    <Ulica>%6</Ulica>\r\n    <NrNieruchomosci>%7</NrNieruchomosci>\r\n    <NrLokalu>%8</NrLokalu>\r\n"
                          "    <Typ>P</Typ>\r\n  </dane>\r\n</root>")
        .arg(nip.left(9), nip, nazwa.toHtmlEscaped(), miejscowosc.toHtmlEscaped(), kod, ulica.toHtmlEscaped(), nr, lokal);
}

QString DaneNieznalezionego()
{
    return QStringLiteral("<root>\r\n  <dane>\r\n    <ErrorCode>4</ErrorCode>\r\n    <ErrorMessagePl>Nie znaleziono podmiotu dla "
                          "podanych kryteriów wyszukiwania.</ErrorMessagePl>\r\n  </dane>\r\n</root>");
}
