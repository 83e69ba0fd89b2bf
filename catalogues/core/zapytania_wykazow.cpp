/*
 * Builds the select texts of the catalogue lists (price list, suppliers, services, clients,
 * employees) together with the values they bind, and the statements their editable datasets need.
 * A list builder starts from a fixed select whose where line is already in place. It appends one
 * "and" line per non-empty filter through FiltrZawiera or FiltrRowny, and ends with the order by
 * line, so filters must be added between the where line and orderBy. ZapytanieWykazu::ustaw then
 * hands the text and its parameters to a dataset together.
 */
#include "zapytania_wykazow.h"

#include "db/dataset.h"
#include "util/kody.h"

namespace {

// The half of a TYPMR-split table; the code is bound like every other value.
QString warunekKodu(const QString &kolumna)
{
    // The TYPMR code is bound as :KodTypMR, so every caller also adds a KodTypMR parameter.
    return QStringLiteral("where %1 = :KodTypMR").arg(kolumna);
}

// The filter text as the statement takes it, and the cast that lets it be longer than
// the column.
QString tekstFiltra(const QString &tekst)
{
    // The text is trimmed first, so a filter of spaces alone becomes empty and adds no condition.
    return tekst.trimmed().left(DlugoscFiltra);
}

QString rzutFiltra(const QString &parametr, int znakow)
{
    // For example ("FiltrJM", 1000) gives "cast(:FiltrJM as varchar(1000))".
    return QStringLiteral("cast(:%1 as varchar(%2))").arg(parametr).arg(znakow);
}

// The price list with the names of its material or work and supplier, up to its "where".
QStringList wyborCennika()
{
    // Stops before any where line: the price list adds its TYPMR condition there, the refresh adds
    // C.ID, and each is followed by the two join conditions.
    return {"select",
            "  C.*,",
            "  U.NAZWA as USLUGA_NAZWA, U.JM as USLUGA_JM,",
            "  D.NAZWA as DOSTAWCA_NAZWA",
            "from",
            "  DB_CENNIK C,",
            "  DB_USLUGI U,",
            "  DB_DOSTAWCY D"};
}

QString orderBy(const QString &sortowanie)
{
    // The sort text is pasted as it is, unchecked.
    return QStringLiteral("order by ") + sortowanie;
}

} // namespace

void FiltrZawiera(ZapytanieWykazu &z, const QString &kolumna, const QString &parametr, const QString &tekst)
{
    // This text is lower-cased and lower() is applied to the column, so letter case does not
    // matter.
    const QString t = tekstFiltra(tekst).toLower();
    if (t.isEmpty())
        return;
    QString wzorzec = QStringLiteral("%");
    // A backslash, percent sign or underscore gets a backslash before it, so under escape '\' it
    // matches only itself. For example "5%_a" becomes "%5\%\_a%".
    for (const QChar znak : t) {
        if (znak == u'\\' || znak == u'%' || znak == u'_')
            wzorzec += u'\\';
        wzorzec += znak;
    }
    wzorzec += u'%';
    // Escaping can double every character and two percent signs are added, so this cast allows 2 *
    // 1000 + 2 = 2002 characters.
    z.linie << QStringLiteral("  and lower(%1) like %2 escape '\\'").arg(kolumna, rzutFiltra(parametr, 2 * DlugoscFiltra + 2));
    z.parametry.emplace_back(parametr, wzorzec);
}

void FiltrRowny(ZapytanieWykazu &z, const QString &kolumna, const QString &parametr, const QString &tekst)
{
    // Not lower-cased: equality compares the trimmed text exactly as typed.
    const QString t = tekstFiltra(tekst);
    if (t.isEmpty())
        return;
    z.linie << QStringLiteral("  and %1 = %2").arg(kolumna, rzutFiltra(parametr, DlugoscFiltra));
    z.parametry.emplace_back(parametr, t);
}

void ZapytanieWykazu::ustaw(Dataset &zbior) const
{
    zbior.selectSql = linie;
    for (const auto &[nazwa, wartosc] : parametry)
        zbior.ustawParametr(nazwa, wartosc);
}

ZapytanieWykazu ZapytanieCennika(const QString &kod, const FiltryCennika &filtry, const QString &sortowanie)
{
    ZapytanieWykazu z;
    z.linie = QStringList{"-- Cennik Materialow/Robot"} + wyborCennika() +
              QStringList{warunekKodu("C.TYPMR") + "  -- " + TypMRNaTekst(kod), "  and U.ID = C.USLUGA_ID", "  and D.ID = C.DOSTAWCA_ID"};
    z.parametry.emplace_back(QStringLiteral("KodTypMR"), kod);
    // A supplier ID of 0 means no supplier filter; any other value is bound as an int.
    if (filtry.dostawcaId != 0) {
        z.linie << QStringLiteral("  and C.DOSTAWCA_ID = :FiltrDostawcaID");
        z.parametry.emplace_back(QStringLiteral("FiltrDostawcaID"), filtry.dostawcaId);
    }
    FiltrRowny(z, QStringLiteral("U.JM"), QStringLiteral("FiltrJM"), filtry.jm);
    FiltrZawiera(z, QStringLiteral("U.NAZWA"), QStringLiteral("FiltrNazwa"), filtry.nazwa);
    // The order by line is always appended last, after every filter.
    z.linie << orderBy(sortowanie);
    return z;
}

ZapytanieWykazu ZapytanieDostawcow(const QString &kod, const QString &nazwa, const QString &sortowanie)
{
    ZapytanieWykazu z;
    z.linie = QStringList{"-- Dostawcy (Hurtownie/Wykonawcy)", "select *", "from DB_DOSTAWCY",
                          warunekKodu("TYPMR") + "  -- " + TypMRNaTekst(kod)};
    z.parametry.emplace_back(QStringLiteral("KodTypMR"), kod);
    FiltrZawiera(z, QStringLiteral("NAZWA"), QStringLiteral("FiltrNazwa"), nazwa);
    z.linie << orderBy(sortowanie);
    return z;
}

ZapytanieWykazu ZapytanieUslug(const QString &kod, const QString &nazwa, const QString &jm, const QString &sortowanie)
{
    ZapytanieWykazu z;
    z.linie = QStringList{"-- Uslugi (Materialy/Roboty)", "select *", "from DB_USLUGI", warunekKodu("TYPMR") + "  -- " + TypMRNaTekst(kod)};
    z.parametry.emplace_back(QStringLiteral("KodTypMR"), kod);
    FiltrZawiera(z, QStringLiteral("NAZWA"), QStringLiteral("FiltrNazwa"), nazwa);
    FiltrRowny(z, QStringLiteral("JM"), QStringLiteral("FiltrJM"), jm);
    z.linie << orderBy(sortowanie);
    return z;
}

ZapytanieWykazu ZapytanieKlientow(const QString &sortowanie)
{
    // No filters, so the parameter list is empty.
    return {{"select *", "from KLIENCI", orderBy(sortowanie)}, {}};
}

ZapytanieWykazu ZapytanieKlienta(int id)
{
    return {{"select *", "from KLIENCI", "where ID = :ID"}, {{QStringLiteral("ID"), id}}};
}

ZapytanieWykazu ZapytaniePracownikow(bool nieaktywni, const QString &sortowanie)
{
    ZapytanieWykazu z;
    z.linie = QStringList{"select *", "from PRACOWNICY"};
    // By default only active employees (AKTYW = 'T') are listed; nieaktywni drops that condition.
    if (!nieaktywni)
        z.linie << QStringLiteral("where AKTYW = 'T'");
    z.linie << orderBy(sortowanie);
    return z;
}

void InstrukcjeCennika(Dataset &d)
{
    d.insertSql = {"insert into DB_CENNIK", "  (ID, USLUGA_ID, DOSTAWCA_ID, CENA, TYPMR)", "values",
                   "  (:ID, :USLUGA_ID, :DOSTAWCA_ID, :CENA, :TYPMR)"};
    d.updateSql = {
        "update DB_CENNIK", "set",   "  ID = :ID,",   "  USLUGA_ID = :USLUGA_ID,", "  DOSTAWCA_ID = :DOSTAWCA_ID,", "  CENA = :CENA,",
        "  TYPMR = :TYPMR", "where", "  ID = :OLD_ID"};
    d.deleteSql = {"delete from DB_CENNIK", "where", "  ID = :OLD_ID"};
    // The refresh uses the same joins, matched on C.ID, so a refreshed row keeps USLUGA_NAZWA,
    // USLUGA_JM and DOSTAWCA_NAZWA.
    d.refreshSql = wyborCennika() + QStringList{"where C.ID = :ID", "  and U.ID = C.USLUGA_ID", "  and D.ID = C.DOSTAWCA_ID"};
    d.ustawGenerator(QStringLiteral("GEN_DB_CENNIK_ID"));
}

void InstrukcjeDostawcow(Dataset &d)
{
    d.insertSql = {"insert into DB_DOSTAWCY", "  (ID, NAZWA, TYPMR)", "values", "  (:ID, :NAZWA, :TYPMR)"};
    d.updateSql = {"update DB_DOSTAWCY", "set", "  ID = :ID,", "  NAZWA = :NAZWA,", "  TYPMR = :TYPMR", "where", "  ID = :OLD_ID"};
    d.deleteSql = {"delete from DB_DOSTAWCY", "where", "  ID = :OLD_ID"};
    d.refreshSql = {"Select ", "  ID,", "  NAZWA,", "  TYPMR", "from DB_DOSTAWCY ", "where", "  ID = :ID"};
    d.ustawGenerator(QStringLiteral("GEN_DB_DOSTAWCY_ID"));
}

void InstrukcjeUslug(Dataset &d)
{
    d.insertSql = {"insert into DB_USLUGI", "  (ID, NAZWA, JM, TYPMR)", "values", "  (:ID, :NAZWA, :JM, :TYPMR)"};
    d.updateSql = {"update DB_USLUGI", "set",   "  ID = :ID,",   "  NAZWA = :NAZWA,", "  JM = :JM,",
                   "  TYPMR = :TYPMR", "where", "  ID = :OLD_ID"};
    d.deleteSql = {"delete from DB_USLUGI", "where", "  ID = :OLD_ID"};
    d.refreshSql = {"Select ", "  ID,", "  NAZWA,", "  JM,", "  TYPMR", "from DB_USLUGI", "where", "  ID = :ID"};
    d.ustawGenerator(QStringLiteral("GEN_DB_USLUGI_ID"));
}

void InstrukcjeKlientow(Dataset &d)
{
    d.insertSql = {"insert into KLIENCI", "  (ID, NAZWA, ADRES, EMAIL, KONTAKT, OPIS)", "values",
                   "  (:ID, :NAZWA, :ADRES, :EMAIL, :KONTAKT, :OPIS)"};
    d.updateSql = {
        "update KLIENCI", "set",   "  ID = :ID,",   "  NAZWA = :NAZWA,", "  ADRES = :ADRES,", "  EMAIL = :EMAIL,", "  KONTAKT = :KONTAKT,",
        "  OPIS = :OPIS", "where", "  ID = :OLD_ID"};
    d.deleteSql = {"delete from KLIENCI", "where", "  ID = :OLD_ID"};
    d.refreshSql = {"Select ", "  ID,", "  NAZWA,", "  ADRES,", "  EMAIL,", "  KONTAKT,", "  OPIS", "from KLIENCI ", "where", "  ID = :ID"};
    d.ustawGenerator(QStringLiteral("GEN_KLIENCI_ID"));
}

void InstrukcjePracownikow(Dataset &d)
{
    d.insertSql = {"insert into PRACOWNICY", "  (ID, NAZWISKO, LOGIN, HASLO, UPRAW, AKTYW)", "values",
                   "  (:ID, :NAZWISKO, :LOGIN, :HASLO, :UPRAW, :AKTYW)"};
    d.updateSql = {"update PRACOWNICY",
                   "set",
                   "  ID = :ID,",
                   "  NAZWISKO = :NAZWISKO,",
                   "  LOGIN = :LOGIN,",
                   "  HASLO = :HASLO,",
                   "  UPRAW = :UPRAW,",
                   "  AKTYW = :AKTYW",
                   "where",
                   "  ID = :OLD_ID"};
    d.deleteSql = {"delete from PRACOWNICY", "where", "  ID = :OLD_ID"};
    d.refreshSql = {"Select ",  "  ID,",   "  NAZWISKO,",      "  LOGIN,", "  HASLO,",
                    "  UPRAW,", "  AKTYW", "from PRACOWNICY ", "where",    "  ID = :ID"};
    d.ustawGenerator(QStringLiteral("GEN_PRACOWNICY_ID"));
}
