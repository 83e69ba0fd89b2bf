/*
 * Connection parameters and environment lookup for an external test server.
 */
#include "serwer_testowy.h"

ParametryPolaczenia SerwerTestowy::parametry(const QString &plik) const
{
    ParametryPolaczenia p;
    p.sciezka = adres() + u':' + plik;
    p.uzytkownik = QStringLiteral("SYSDBA");
    p.haslo = haslo;
    return p;
}

std::optional<SerwerTestowy> SerwerZOtoczenia()
{
    const QString port = qEnvironmentVariable("TRAMBEL_TEST_FB_PORT");
    // The port alone decides whether a server is configured.
    if (port.isEmpty())
        return std::nullopt;
    return SerwerTestowy{qEnvironmentVariable("TRAMBEL_TEST_FB_HOST", QStringLiteral("127.0.0.1")), port,
                         qEnvironmentVariable("TRAMBEL_TEST_FB_PASSWORD")};
}
