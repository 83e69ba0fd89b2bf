/*
 * Creates a new database file: the schema, an administrator row, optional demo and synthetic data,
 * then upkeep of generators and index statistics. UtworzBaze runs the steps in order on one
 * connection. On a BladBazy it removes the file only if the connection shows this call made it,
 * then rethrows. WyrownajGeneratory runs after the administrator insert and again after all data,
 * since rows given explicit IDs, like the administrator's ID 1, leave generators behind.
 */
#include "baza_poczatkowa.h"

#include "db/schemat.h"
#include "db/zapytanie.h"
#include "util/haslo.h"
#include "util/kwota.h"

#include <QFile>

void UtworzBazePoczatkowa(Baza &baza, const ParametryPolaczenia &parametry, const Administrator &administrator)
{
    UtworzBazeZeSchematem(baza, parametry);
    // The administrator gets ID 1 directly, and the password is stored only as SkrotHasla's
    // result.
    Wykonaj(baza,
            "insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, UPRAW, AKTYW)\n"
            "values (1, :NAZWISKO, :LOGIN, :HASLO, 'A', 'T')",
            {{"NAZWISKO", administrator.nazwisko}, {"LOGIN", administrator.login}, {"HASLO", SkrotHasla(administrator.haslo)}});
    baza.zatwierdzZachowujac();
    WyrownajGeneratory(baza);
}

void UtworzBaze(const QString &sciezka, const Administrator &administrator, const ZawartoscBazy &zawartosc)
{
    Baza baza;
    ParametryPolaczenia parametry;
    parametry.sciezka = sciezka;
    try {
        UtworzBazePoczatkowa(baza, parametry, administrator);
        if (zawartosc.demo)
            DodajDaneDemo(baza, administrator.haslo);
        if (zawartosc.pozycji > 0) {
            DodajKatalogSyntetyczny(baza, zawartosc.pozycji);
            DodajZleceniaSyntetyczne(baza, zawartosc.pozycji);
        }
        WyrownajGeneratory(baza);
        OdswiezStatystykiIndeksow(baza);
        baza.rozlacz();
    } catch (const BladBazy &) {
        // Attached means this call made the file; one it could not make may be another's.
        const bool nasza = baza.polaczona();
        baza.rozlacz();
        if (nasza)
            QFile::remove(sciezka);
        throw;
    }
}

void OdswiezStatystykiIndeksow(Baza &baza)
{
    QStringList indeksy;
    // Only user indexes are listed; a null system flag counts as 0. Names are trimmed of the
    // fixed-width column's padding before being quoted, since trailing spaces inside quotes would
    // name another index.
    Zapytanie z(baza, QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    z.wykonaj();
    while (z.nastepny())
        indeksy << z.wartosc(0).toString();
    // The names come from the database itself; DDL takes no parameters.
    for (const QString &indeks : indeksy)
        Wykonaj(baza, QStringLiteral("set statistics index \"%1\"").arg(indeks));
    baza.zatwierdzZachowujac();
}

void WyrownajGeneratory(Baza &baza)
{
    static const char *const tabele[] = {"PRACOWNICY", "KLIENCI",  "ZLECENIA",     "ARKUSZE",      "DB_USLUGI",      "DB_DOSTAWCY",
                                         "DB_CENNIK",  "DB_ETAPY", "DB_KSCALONE1", "DB_KSCALONE2", "DB_KOSZTYSTALE", "PARAMETRY"};
    // Each generator is raised to its table's max(ID) when behind and never lowered. An empty
    // table counts as 0, and gen_id with step 0 reads the value without moving it. For example,
    // max ID 40 and generator 12 give set generator to 40.
    for (const char *tabela : tabele) {
        const QString generator = QStringLiteral("GEN_%1_ID").arg(tabela);
        const qint64 najwyzszy = JednaWartosc(baza, QStringLiteral("select coalesce(max(ID), 0) from %1").arg(tabela)).toLongLong();
        const qint64 biezacy = JednaWartosc(baza, QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(generator)).toLongLong();
        // Both numbers come from the database itself; DDL takes no parameters.
        if (biezacy < najwyzszy)
            Wykonaj(baza, QStringLiteral("set generator %1 to %2").arg(generator).arg(najwyzszy));
    }
    baza.zatwierdzZachowujac();
}
