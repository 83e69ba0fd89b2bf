/*
 * Builds the benchmark database with a synthetic catalogue, one client and one estimate, and keeps
 * one such database per catalogue size for the whole run.
 */
#include "baza_kosztorysu.h"

#include "db/zapytanie.h"
#include "tools/baza_poczatkowa.h"

#include <map>
#include <memory>

namespace {

Katalogi KatalogiTymczasowe(const QTemporaryDir &katalog)
{
    const QString sciezka = katalog.path() + u'/';
    return {sciezka, sciezka, sciezka + QStringLiteral("KOSZTORYS.FDB")};
}

} // namespace

// The initializer reads `katalog`, which the header declares before `srodowisko`, so the temporary
// folder already exists.
BazaKosztorysu::BazaKosztorysu(int pozycji) : srodowisko(KatalogiTymczasowe(katalog))
{
    ParametryPolaczenia p;
    p.sciezka = srodowisko.katalogi.domyslnaBaza;
    UtworzBazePoczatkowa(baza, p, {QStringLiteral("admin"), QStringLiteral("x")});
    DodajKatalogSyntetyczny(baza, pozycji);
    Wykonaj(baza, "insert into KLIENCI (ID, NAZWA) values (1, 'Klient')");
    // Client and estimate both take ID 1, matching `BazaKosztorysu::Zlecenie`.
    Wykonaj(baza, "insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, NAZWA, STATUS) values (1, 1, 1, 'Kosztorys', 'N')");
    baza.zatwierdzZachowujac();
    WyrownajGeneratory(baza);
    OdswiezStatystykiIndeksow(baza);
}

void BazaKosztorysu::usunArkusze()
{
    Wykonaj(baza, "delete from ARKUSZE");
    baza.zatwierdzZachowujac();
}

BazaKosztorysu &BazaZKatalogiem(int pozycji)
{
    static std::map<int, std::unique_ptr<BazaKosztorysu>> bazy;
    // `operator[]` adds an empty pointer the first time a size is asked for, so each size's
    // database is built once.
    auto &b = bazy[pozycji];
    if (!b)
        b = std::make_unique<BazaKosztorysu>(pozycji);
    return *b;
}
