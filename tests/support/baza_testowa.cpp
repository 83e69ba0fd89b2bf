/*
 * Test database fixture: one temporary folder serves as program, data and database folder, the
 * schema is created on construction, and helpers reconnect, read a session by login or add demo
 * data.
 */
#include "baza_testowa.h"

#include "db/schemat.h"
#include "db/zapytanie.h"
#include "tools/baza_poczatkowa.h"
#include "util/haslo.h"

namespace {
Katalogi katalogiTestowe(const QTemporaryDir &katalog)
{
    const QString sciezka = katalog.path() + u'/';
    // All three folders are the same path; the file name matches sciezka().
    return {sciezka, sciezka, sciezka + QStringLiteral("TEST.FDB")};
}
} // namespace

// m_katalog is declared before m_srodowisko, so the folder exists when the environment is built
// from its path.
BazaTestowa::BazaTestowa() : m_srodowisko(katalogiTestowe(m_katalog))
{
    UtworzBazeZeSchematem(baza(), parametry());
}

QString BazaTestowa::sciezka() const
{
    return m_katalog.filePath(QStringLiteral("TEST.FDB"));
}

ParametryPolaczenia BazaTestowa::parametry() const
{
    ParametryPolaczenia p;
    p.sciezka = sciezka();
    return p;
}

void BazaTestowa::polaczDrugie(Baza &druga) const
{
    druga.polacz(parametry());
}

Sesja BazaTestowa::sesja(const QString &login)
{
    Zapytanie z(baza(), "select ID, NAZWISKO, UPRAW from PRACOWNICY where LOGIN = :L");
    z.ustaw("L", login);
    z.wykonaj();
    z.nastepny();
    Sesja s{z.wartosc(0).toInt(), z.wartosc(1).toString()};
    UstawRole(s, z.wartosc(2).toString());
    return s;
}

void BazaTestowa::wypelnijDemo()
{
    // The administrator gets ID 1 and password "x" by a direct insert, committed before
    // WyrownajGeneratory and DodajDaneDemo run.
    Wykonaj(baza(), "insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, UPRAW, AKTYW) values (1, 'Administrator', 'admin', :H, 'A', 'T')",
            {{"H", SkrotHasla("x")}});
    baza().zatwierdzZachowujac();
    WyrownajGeneratory(baza());
    DodajDaneDemo(baza(), "x");
}
