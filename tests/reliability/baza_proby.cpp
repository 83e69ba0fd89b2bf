/*
 * Prepares databases for the reliability programs: a file for the embedded engine or the same file
 * on the test server, created with the administrator and synthetic data. It also supplies the
 * connection parameters and workbook rates both programs share. SerwerZOtoczenia is read on
 * demand, so callers check JestSerwerTestowy before asking for a server database.
 */
#include "baza_proby.h"

#include "db/zapytanie.h"
#include "tests/support/serwer_testowy.h"
#include "tools/baza_poczatkowa.h"

bool JestSerwerTestowy()
{
    return SerwerZOtoczenia().has_value();
}

ParametryPolaczenia PolaczenieProby(const QString &sciezka)
{
    ParametryPolaczenia p;
    p.sciezka = sciezka;
    // Only a remote path gets a password. value() on an empty optional throws
    // std::bad_optional_access, so a remote path needs the environment's server.
    if (SciezkaZdalna(sciezka))
        p.haslo = SerwerZOtoczenia().value().haslo;
    return p;
}

std::unique_ptr<BazaProby> UtworzBazeProby(bool naSerwerze, int pozycji, int zlecen)
{
    auto b = std::make_unique<BazaProby>();
    const QString plik = b->katalog.filePath(QStringLiteral("PROBA.FDB"));
    // The same file in the temporary folder, turned into the server's path form through parametry.
    b->sciezka = naSerwerze ? SerwerZOtoczenia().value().parametry(plik).sciezka : plik;
    Baza baza;
    UtworzBazePoczatkowa(baza, PolaczenieProby(b->sciezka), Administrator{QStringLiteral("admin"), QStringLiteral("x")});
    DodajKatalogSyntetyczny(baza, pozycji);
    DodajZleceniaSyntetyczne(baza, zlecen);
    // Every estimate starts free; the synthetic office leaves some locked.
    Wykonaj(baza, QStringLiteral("update ZLECENIA set BLOKUSER = null"));
    WyrownajGeneratory(baza);
    // Disconnects so that later processes open their own connections; the returned BazaProby keeps
    // the temporary folder alive.
    baza.rozlacz();
    return b;
}

Skoroszyt NowySkoroszytProby()
{
    Skoroszyt s;
    DomyslneProcenty(s, Kwota::zCalkowitej(5), Kwota::zCalkowitej(23));
    return s;
}
