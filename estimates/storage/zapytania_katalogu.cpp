/*
 * Reads catalogue data for sheet generation: price lists by type, merged costs and fixed costs.
 * The merged-cost select joins positions, groups, stages, services, prices and suppliers. Callers
 * complete it with either the automatic-group condition or a list of chosen group IDs, followed by
 * the shared order. Rows are read by column position, so the select's column order and the reading
 * code must stay in step. CzytajDaneKatalogu reads only the parts the requested sheet numbers
 * need.
 */
#include "zapytania_katalogu.h"

#include "db/zapytanie.h"
#include "estimates/engine/uklad.h"

namespace {

const QStringList SqlKosztowScalonych = {
    "-- Dane do arkusza 'Koszty scalone'",
    "select",
    "  E.ID as EID, E.NAZWA as ETAP, E.KOLEJ as NRETAPU,",
    "  G.ID as GID, G.NAZWA as GRUPA, G.JM as GJM,",
    "  P.ID as PID, P.NAZWA as POZYCJA, P.MNOZNIK,",
    "  U.ID as UID, U.NAZWA as USLUGA, U.JM, U.TYPMR,",
    "  C.ID as CID, C.CENA,",
    "  D.ID as DID, D.NAZWA as DOSTAWCA",
    "from",
    "  DB_KSCALONE2 P,           -- Pozycje",
    "  DB_KSCALONE1 G,           -- Grupy",
    "  DB_ETAPY E,               -- Etapy",
    "  DB_USLUGI U,              -- Uslugi",
    "  DB_CENNIK C,              -- Cennik",
    "  DB_DOSTAWCY D             -- Dostawcy",
    "where G.ID = P.DB_KSCALONE1_ID",
    "  and E.ID = G.ETAP_ID",
    "  and U.ID = P.USLUGA_ID",
    "  and C.USLUGA_ID = U.ID",
    "  and C.DOSTAWCA_ID = (select first 1 DOSTAWCA_ID from DB_CENNIK where USLUGA_ID = U.ID order by CENA desc)",
};
// Stage, then group, then position order.
const QStringList SqlKolejnosci = {"order by", "  E.KOLEJ, G.KOLEJ, P.KOLEJ"};

QString tekst(const Zapytanie &z, int kolumna)
{
    return z.wartosc(kolumna).toString();
}

Kwota kwota(const Zapytanie &z, int kolumna)
{
    const QVariant v = z.wartosc(kolumna);
    // A null column gives a default Kwota rather than a conversion of null.
    return v.isNull() ? Kwota() : v.value<Kwota>();
}

// Columns 0 to 16 are read in the order SqlKosztowScalonych selects them.
QList<WierszKosztuScalonego> czytajKosztyScalone(Baza &baza, const QString &sql)
{
    Zapytanie z(baza, sql);
    z.wykonaj();
    QList<WierszKosztuScalonego> wynik;
    while (z.nastepny()) {
        WierszKosztuScalonego w;
        w.eid = z.wartosc(0).toInt();
        w.etap = tekst(z, 1);
        w.nrEtapu = z.wartosc(2).toInt();
        w.gid = z.wartosc(3).toInt();
        w.grupa = tekst(z, 4);
        w.gjm = tekst(z, 5);
        w.pid = z.wartosc(6).toInt();
        w.pozycja = tekst(z, 7);
        w.mnoznik = kwota(z, 8);
        w.uid = z.wartosc(9).toInt();
        w.usluga = tekst(z, 10);
        w.jm = tekst(z, 11);
        w.typMR = tekst(z, 12);
        w.cid = z.wartosc(13).toInt();
        w.cena = kwota(z, 14);
        w.did = z.wartosc(15).toInt();
        w.dostawca = tekst(z, 16);
        wynik << w;
    }
    return wynik;
}

} // namespace

QList<WierszCennika> CzytajCennik(Baza &baza, const QString &typMR)
{
    Zapytanie z(baza,
                QStringList{
                    "-- DB.Uslugi (Materialy/Roboty)",
                    "select",
                    "  U.NAZWA as USLUGA_NAZWA,      -- Material/Robota",
                    "  D.NAZWA as DOSTAWCA_NAZWA,    -- Hurtownia/Wykonawca",
                    "  C.CENA,",
                    "  U.JM",
                    "from",
                    "  DB_CENNIK C,",
                    "  DB_USLUGI U,",
                    "  DB_DOSTAWCY D",
                    "where C.TYPMR = :TypMR          -- M/R (Material/Robota)",
                    "  and U.ID = C.USLUGA_ID",
                    "  and D.ID = C.DOSTAWCA_ID",
                    "order by U.ID, D.ID",
                }
                    .join(u'\n'));
    // Called with "M" for materials and "R" for labour; the rows come sorted by service, then
    // supplier.
    z.ustaw(QStringLiteral("TypMR"), typMR);
    z.wykonaj();
    QList<WierszCennika> wynik;
    while (z.nastepny())
        wynik << WierszCennika{tekst(z, 0), tekst(z, 1), kwota(z, 2), tekst(z, 3)};
    return wynik;
}

QList<WierszKosztuScalonego> CzytajKosztyScalone(Baza &baza)
{
    // Only groups marked AUTO = 'T' are generated automatically.
    return czytajKosztyScalone(
        baza, (SqlKosztowScalonych + QStringList{"  and G.AUTO = 'T'", "  and D.ID = C.DOSTAWCA_ID"} + SqlKolejnosci).join(u'\n'));
}

QString SqlWybranychGrup(const QList<int> &grupy)
{
    // The IDs are integers handed over by the picker: nothing typed reaches this text.
    QStringList id;
    for (int g : grupy)
        id << QString::number(g);
    return (SqlKosztowScalonych + QStringList{"  and D.ID = C.DOSTAWCA_ID", "  and G.ID in (" + id.join(u',') + ")"} + SqlKolejnosci)
        .join(u'\n');
}

QList<WierszKosztuScalonego> CzytajWybraneGrupy(Baza &baza, const QList<int> &grupy)
{
    // No query is run for an empty list, which would otherwise produce an empty "in ()".
    if (grupy.isEmpty())
        return {};
    return czytajKosztyScalone(baza, SqlWybranychGrup(grupy));
}

QList<WierszKosztuStalego> CzytajKosztyStale(Baza &baza)
{
    Zapytanie z(baza, QStringList{"-- Dane do arkusza 'Koszty stale'", "select NAZWA, STAWKA, JM, ID, KOLEJ", "from DB_KOSZTYSTALE",
                                  "order by KOLEJ", ""}
                          .join(u'\n'));
    z.wykonaj();
    QList<WierszKosztuStalego> wynik;
    while (z.nastepny())
        wynik << WierszKosztuStalego{tekst(z, 0), kwota(z, 1), tekst(z, 2), z.wartosc(3).toInt(), z.wartosc(4).toInt()};
    return wynik;
}

// Sheet numbers outside the four catalogue-fed sheets are ignored, and the parts not asked for
// stay empty.
DaneKatalogu CzytajDaneKatalogu(Baza &baza, const QList<int> &arkusze)
{
    DaneKatalogu dane;
    if (arkusze.contains(ArkuszMaterialy))
        dane.materialy = CzytajCennik(baza, QStringLiteral("M"));
    if (arkusze.contains(ArkuszRobocizna))
        dane.roboty = CzytajCennik(baza, QStringLiteral("R"));
    if (arkusze.contains(ArkuszKosztyScalone))
        dane.kosztyScalone = CzytajKosztyScalone(baza);
    if (arkusze.contains(ArkuszKosztyStale))
        dane.kosztyStale = CzytajKosztyStale(baza);
    return dane;
}
