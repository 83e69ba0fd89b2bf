/*
 * Carries out the estimate list's database work. It builds the filtered select with bound
 * parameters and sets the dataset's insert and refresh statements. It also adds, copies, updates
 * and deletes estimates. ZbudujZapytanieListy appends one "and" clause per active filter to
 * WyborZlecen's select and collects the values in ZapytanieWykazu.parametry. The write functions
 * run their statements through Zatwierdzone on the list's database. Adding and copying share
 * WstawZlecenie, which appends to the open dataset, so the new estimate appears in the list
 * straight away.
 */
#include "lista_zlecen.h"

#include "zlecenie.h"

#include "db/dataset.h"
#include "db/zapytanie.h"
#include "db/straz_transakcji.h"
#include "db/uslugi_danych.h"

namespace {

// A "like" pattern that finds the text itself: its wildcards and the escape character
// are escaped.
QString WzorzecZawiera(const QString &tekst)
{
    // Example: "50%_x" becomes "%50\%\_x%". The query declares '\' as the escape character, so
    // only the text itself matches, anywhere in the name.
    QString wzorzec = QStringLiteral("%");
    for (const QChar z : tekst) {
        if (z == u'\\' || z == u'%' || z == u'_')
            wzorzec += u'\\';
        wzorzec += z;
    }
    return wzorzec + u'%';
}

// " in (:X1,:X2)" with the values bound as X1, X2, ...
QString WarunekIn(ZapytanieWykazu &z, const QString &przedrostek, const QStringList &wartosci)
{
    QStringList nazwy;
    for (const QString &w : wartosci) {
        // Names are numbered from 1 in value order: prefix "Status" with {"N","W"} gives " in
        // (:Status1,:Status2)". Both callers pass a non-empty list.
        const QString nazwa = przedrostek + QString::number(nazwy.size() + 1);
        nazwy << u':' + nazwa;
        z.parametry.emplace_back(nazwa, w);
    }
    return QStringLiteral(" in (") + nazwy.join(u',') + u')';
}

// An invalid date, such as a default QDate, is stored as SQL null.
QVariant DataLubNull(const QDate &data)
{
    return data.isValid() ? QVariant(data) : QVariant();
}

} // namespace

QString KolumnaDaty(RodzajDaty rodzaj)
{
    switch (rodzaj) {
    case RodzajDaty::Utworzono: return QStringLiteral("DATAU");
    case RodzajDaty::Zakonczono: return QStringLiteral("DATAZ");
    case RodzajDaty::Termin: return QStringLiteral("TERMIN");
    }
    // Reached only by a value outside the enum.
    return QStringLiteral("DATAU");
}

void DomyslneFiltry(FiltryListy &f, const Sesja &sesja, const QDate &dzis)
{
    f.klientId = 0;
    f.klientNazwa.clear();
    f.pracownikId = sesja.ZalogowanyID;
    f.pracownikNazwisko = sesja.ZalogowanyNazwisko;
    f.dataOdWlaczona = f.dataDoWlaczona = false;
    f.dataOd = f.dataDo = dzis;
    f.kategorie.clear();
    f.statusN = true;
    f.statusW = f.statusA = false;
}

ZapytanieWykazu ZbudujZapytanieListy(const FiltryListy &f, const QString &sortowanie)
{
    ZapytanieWykazu z;
    z.linie << QStringLiteral("-- Lista zlecen") << WyborZlecen();
    // 0 means any client, so no clause is added; the employee filter below works the same way.
    if (f.klientId != 0) {
        z.linie << QStringLiteral("  and Z.KLIENT_ID = :KlientID");
        z.parametry.emplace_back(QStringLiteral("KlientID"), f.klientId);
    }
    if (f.pracownikId != 0) {
        z.linie << QStringLiteral("  and Z.PRACOWNIK_ID = :PracownikID");
        z.parametry.emplace_back(QStringLiteral("PracownikID"), f.pracownikId);
    }
    if (!f.kategorie.isEmpty())
        z.linie << QStringLiteral("  and Z.KATEGORIA") + WarunekIn(z, QStringLiteral("Kategoria"), f.kategorie);
    QStringList statusy;
    // Each checked status adds its one-letter code. With none checked there is no status
    // condition, and every status shows.
    for (const auto &[wcisniety, kod] : {std::pair{f.statusN, "N"}, {f.statusW, "W"}, {f.statusA, "A"}})
        if (wcisniety)
            statusy << QString::fromLatin1(kod);
    if (!statusy.isEmpty())
        z.linie << QStringLiteral("  and Z.STATUS") + WarunekIn(z, QStringLiteral("Status"), statusy);
    // The date filter counts only while "from" is on. With "to" also on it is an inclusive range
    // on the chosen column; otherwise it matches dataOd exactly.
    if (f.dataOdWlaczona) {
        const QString kolumna = QStringLiteral("Z.") + KolumnaDaty(f.rodzajDaty);
        z.parametry.emplace_back(QStringLiteral("DataOd"), f.dataOd);
        if (f.dataDoWlaczona) {
            z.linie << QStringLiteral("  and %1 >= :DataOd and %1 <= :DataDo").arg(kolumna);
            z.parametry.emplace_back(QStringLiteral("DataDo"), f.dataDo);
        } else {
            z.linie << QStringLiteral("  and %1 = :DataOd").arg(kolumna);
        }
    }
    // Case-insensitive: the text is trimmed and lowered here, and the column is lowered in SQL.
    const QString nazwa = f.nazwa.trimmed().toLower();
    if (!nazwa.isEmpty()) {
        z.linie << QStringLiteral("  and lower(Z.NAZWA) like :FiltrNazwa escape '\\'");
        z.parametry.emplace_back(QStringLiteral("FiltrNazwa"), WzorzecZawiera(nazwa));
    }
    // The sort text is spliced into the SQL only when PoprawneSortowanie accepts it; anything else
    // sorts by ID.
    z.linie << QStringLiteral("order by ") + (PoprawneSortowanie(sortowanie) ? sortowanie : QStringLiteral("ID"));
    return z;
}

void InstrukcjeListyZlecen(Dataset &d)
{
    d.insertSql = {"insert into ZLECENIA",
                   "  (ID, KLIENT_ID, PRACOWNIK_ID, NAZWA, DATAU, DATAZ, TERMIN, KATEGORIA,",
                   "   STATUS, KOSZT, BLOKUSER)",
                   "values",
                   "  (:ID, :KLIENT_ID, :PRACOWNIK_ID, :NAZWA, :DATAU, :DATAZ, :TERMIN, :KATEGORIA,",
                   "   :STATUS, :KOSZT, :BLOKUSER)"};
    // The refresh reuses the list's select narrowed to one ID, so a refreshed row carries the same
    // columns as the list.
    d.refreshSql = WyborZlecen();
    d.refreshSql << QStringLiteral("  and Z.ID = :ID");
    d.ustawGenerator(QStringLiteral("GEN_ZLECENIA_ID"));
}

namespace {

// Appends and posts the row; the caller commits.
int WstawZlecenie(Dataset &lista, const DaneZlecenia &dane, const Sesja &sesja)
{
    try {
        // The owner comes from the session, not from dane, and the status is always "N".
        lista.dolacz();
        lista.ustawWartosc(QStringLiteral("KLIENT_ID"), dane.klientId);
        lista.ustawWartosc(QStringLiteral("PRACOWNIK_ID"), sesja.ZalogowanyID);
        lista.ustawWartosc(QStringLiteral("NAZWA"), dane.nazwa);
        lista.ustawWartosc(QStringLiteral("DATAU"), DataLubNull(dane.dataU));
        lista.ustawWartosc(QStringLiteral("DATAZ"), DataLubNull(dane.dataZ));
        lista.ustawWartosc(QStringLiteral("TERMIN"), DataLubNull(dane.termin));
        // An empty category is stored as null.
        lista.ustawWartosc(QStringLiteral("KATEGORIA"), dane.kategoria.isEmpty() ? QVariant() : QVariant(dane.kategoria));
        lista.ustawWartosc(QStringLiteral("STATUS"), QStringLiteral("N"));
        lista.zapisz();
    } catch (const BladBazy &) {
        // The unposted append is cancelled so the dataset does not keep it, and the error is
        // rethrown for the caller's rollback.
        lista.anuluj();
        throw;
    }
    // After zapisz the current row is the posted one, so its ID is the generated one.
    return lista.wartosc(QStringLiteral("ID")).toInt();
}

} // namespace

int DodajZlecenie(Dataset &lista, const DaneZlecenia &dane, const Sesja &sesja)
{
    return Zatwierdzone(lista.baza(), [&] { return WstawZlecenie(lista, dane, sesja); });
}

int KopiujZlecenie(Dataset &lista, const DaneZlecenia &dane, const Sesja &sesja, int zrodloId)
{
    // Tells the handler whether a row reached the dataset. After the rollback that row no longer
    // exists in the database but still shows in the list.
    bool wstawiony = false;
    try {
        return Zatwierdzone(lista.baza(), [&] {
            const int id = WstawZlecenie(lista, dane, sesja);
            wstawiony = true;
            // Inserts copies of the source's ARKUSZE row with new generator IDs, pointed at the
            // new estimate. A source without a row inserts nothing.
            Zapytanie kopia(lista.baza(), QStringList{
                                              "-- Kopiuj arkusze zlecenia",
                                              "insert into ARKUSZE",
                                              "  (ID, ZLECENIE_ID, A1_MATERIALY, A2_ROBOTA, A3_KSCALONE, A4_KOSZTYSTALE, ",
                                              "   A5_KOSZTORYS, A6_ZESTAWIENIE, A7_ROZBICIE)",
                                              "select",
                                              "  gen_id(GEN_ARKUSZE_ID, 1), :NoweID, A1_MATERIALY, A2_ROBOTA, A3_KSCALONE, A4_KOSZTYSTALE, ",
                                              "  A5_KOSZTORYS, A6_ZESTAWIENIE, A7_ROZBICIE",
                                              "from ARKUSZE",
                                              "where ZLECENIE_ID = :ZrodloID",
                                          }
                                              .join(u'\n'));
            kopia.ustaw(QStringLiteral("NoweID"), id);
            kopia.ustaw(QStringLiteral("ZrodloID"), zrodloId);
            kopia.wykonaj();
            return id;
        });
    } catch (const BladBazy &) {
        // The row rolled back leaves the list as well.
        if (wstawiony) {
            try {
                // A failed refresh is ignored, so the original error is the one that propagates.
                lista.odswiezWiersz();
            } catch (const BladBazy &) {
            }
        }
        throw;
    }
}

void ZapiszZlecenie(Baza &baza, const DaneZlecenia &d)
{
    Zatwierdzone(baza, [&] {
        // The estimate is addressed by d.id bound as OLD_ID.
        return Wykonaj(baza,
                       QStringList{"update ZLECENIA", "set", "  KLIENT_ID = :KLIENT_ID,", "  PRACOWNIK_ID = :PRACOWNIK_ID,",
                                   "  NAZWA = :NAZWA,", "  DATAU = :DATAU,", "  DATAZ = :DATAZ,", "  TERMIN = :TERMIN,",
                                   "  KATEGORIA = :KATEGORIA,", "  STATUS = :STATUS", "where", "  ID = :OLD_ID"}
                           .join(u'\n'),
                       {{QStringLiteral("KLIENT_ID"), d.klientId},
                        {QStringLiteral("PRACOWNIK_ID"), d.pracownikId},
                        {QStringLiteral("NAZWA"), d.nazwa},
                        {QStringLiteral("DATAU"), DataLubNull(d.dataU)},
                        {QStringLiteral("DATAZ"), DataLubNull(d.dataZ)},
                        {QStringLiteral("TERMIN"), DataLubNull(d.termin)},
                        {QStringLiteral("KATEGORIA"), d.kategoria.isEmpty() ? QVariant() : QVariant(d.kategoria)},
                        {QStringLiteral("STATUS"), d.status},
                        {QStringLiteral("OLD_ID"), d.id}});
    });
}

bool UsunZlecenie(Dataset &lista)
{
    // The ID is read before the delete. The delete matches only an estimate whose BLOKUSER is null
    // or 0, so a held one deletes zero rows and gives false.
    const int id = lista.wartosc(QStringLiteral("ID")).toInt();
    const bool usuniete = Zatwierdzone(lista.baza(), [&] {
        return Wykonaj(
                   lista.baza(),
                   QStringList{"delete from ZLECENIA", "where", "  ID = :OLD_ID", "  and (BLOKUSER is null or BLOKUSER = 0)"}.join(u'\n'),
                   {{QStringLiteral("OLD_ID"), id}}) == 1;
    });
    // Runs after the commit and whatever the outcome.
    lista.odswiezWiersz();
    return usuniete;
}
