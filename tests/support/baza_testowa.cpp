#include "baza_testowa.h"

#include "db/schemat.h"
#include "db/zapytanie.h"
#include "tools/baza_poczatkowa.h"
#include "util/haslo.h"

BazaTestowa::BazaTestowa()
{
    UtworzBazeZeSchematem(m_baza, parametry());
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

void BazaTestowa::wypelnijDemo()
{
    Wykonaj(m_baza, "insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, UPRAW, AKTYW) values (1, 'Administrator', 'admin', :H, 'A', 'T')",
            {{"H", SkrotHasla("x")}});
    m_baza.zatwierdzZachowujac();
    WyrownajGeneratory(m_baza);
    DodajDaneDemo(m_baza, "x");
}
