#include "baza_testowa.h"

#include "db/schemat.h"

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
