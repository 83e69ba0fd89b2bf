/*
 * Builds the SQL texts for the three-level merged-cost tree (stages, groups, positions) and for
 * the fixed-cost list, and reads tree rows into structs. Reading goes through one reader per
 * level. A Czytnik specialization finds its columns' indexes once from a result's field list, then
 * builds each row by calling a value source with those indexes. The same reader therefore serves a
 * whole query (the Czytaj functions) and a dataset's current row (the Biezacy functions).
 * Positions are always selected joined to DB_USLUGI, so their rows carry the service's name, unit
 * and type. The Instrukcje functions fill a dataset's insert, update, delete and refresh texts and
 * its ID generator.
 */
#include "zapytania_kosztow.h"

#include "db/dataset.h"
#include "db/zapytanie.h"

namespace {

// The joined service columns get USLUGA_ aliases so they do not clash with K's own NAZWA and JM.
// The text ends in its where clause, so each user appends "and" conditions and, where needed, an
// order by line.
const QStringList SelectPozycji = {"select",
                                   "  K.*,",
                                   "  U.NAZWA as USLUGA_NAZWA, U.JM as USLUGA_JM, U.TYPMR as USLUGA_TYPMR",
                                   "from",
                                   "  DB_KSCALONE2 K,",
                                   "  DB_USLUGI U",
                                   "where U.ID = K.USLUGA_ID"};

// Gives the table of each level; the delete texts and the generator names are derived from it. An
// out-of-range value gives an empty name.
QString tabela(RodzajWezla rodzaj)
{
    switch (rodzaj) {
    case RodzajWezla::Etap: return QStringLiteral("DB_ETAPY");
    case RodzajWezla::Grupa: return QStringLiteral("DB_KSCALONE1");
    case RodzajWezla::Pozycja: return QStringLiteral("DB_KSCALONE2");
    }
    return {};
}

// Where each wanted column stands in a result, found once for all rows.
class Kolumny {
public:
    // Holds only a reference to the field list, so a Kolumny must not outlive that list. Below,
    // each one is a temporary used only while a reader's constructor runs.
    explicit Kolumny(const std::vector<OpisPola> &pola) : m_pola(pola) {}
    // Matches names exactly and case-sensitively. A missing column gives -1, which both value
    // sources turn into a null QVariant, so that field gets 0 or an empty text.
    int operator()(const char *nazwa) const
    {
        for (size_t i = 0; i < m_pola.size(); ++i)
            if (m_pola[i].nazwa == QLatin1String(nazwa))
                return int(i);
        return -1;
    }

private:
    const std::vector<OpisPola> &m_pola;
};

// The rows of one level read from any source of values by column index.
template <typename Wiersz>
struct Czytnik;

template <>
struct Czytnik<WierszEtapu> {
    // Each member is a column index into the result, or -1 when the result lacks that column.
    int id, nazwa, kolej;
    explicit Czytnik(const Kolumny &k) : id(k("ID")), nazwa(k("NAZWA")), kolej(k("KOLEJ")) {}
    template <typename Wartosc>
    WierszEtapu operator()(const Wartosc &v) const
    {
        return {v(id).toInt(), v(nazwa).toString(), v(kolej).toInt()};
    }
};

template <>
struct Czytnik<WierszGrupy> {
    int id, etapId, nazwa, jm, autoDodawanie, kolej;
    explicit Czytnik(const Kolumny &k)
        : id(k("ID")), etapId(k("ETAP_ID")), nazwa(k("NAZWA")), jm(k("JM")), autoDodawanie(k("AUTO")), kolej(k("KOLEJ"))
    {}
    template <typename Wartosc>
    WierszGrupy operator()(const Wartosc &v) const
    {
        // AUTO counts as on only when it is exactly "T"; NULL, "N" or any other value reads as
        // off.
        return {v(id).toInt(),   v(etapId).toInt(), v(nazwa).toString(), v(jm).toString(), v(autoDodawanie).toString() == u"T",
                v(kolej).toInt()};
    }
};

template <>
struct Czytnik<WierszPozycji> {
    int id, grupaId, uslugaId, nazwa, mnoznik, kolej, usluga, uslugaJm, typMR;
    explicit Czytnik(const Kolumny &k)
        : id(k("ID")), grupaId(k("DB_KSCALONE1_ID")), uslugaId(k("USLUGA_ID")), nazwa(k("NAZWA")), mnoznik(k("MNOZNIK")), kolej(k("KOLEJ")),
          usluga(k("USLUGA_NAZWA")), uslugaJm(k("USLUGA_JM")), typMR(k("USLUGA_TYPMR"))
    {}
    template <typename Wartosc>
    WierszPozycji operator()(const Wartosc &v) const
    {
        // The multiplier is read once so it can be checked for NULL before it is converted; a NULL
        // gives a default Kwota.
        const QVariant m = v(mnoznik);
        return {
            v(id).toInt(),    v(grupaId).toInt(),   v(uslugaId).toInt(),    v(nazwa).toString(), m.isNull() ? Kwota() : m.value<Kwota>(),
            v(kolej).toInt(), v(usluga).toString(), v(uslugaJm).toString(), v(typMR).toString()};
    }
};

template <typename Wiersz>
std::vector<Wiersz> czytajWszystkie(Baza &baza, RodzajWezla rodzaj)
{
    // The lines are joined with newlines, so the leading "--" line stays a comment of its own and
    // does not swallow the select that follows it.
    Zapytanie z(baza, SqlWszystkich(rodzaj).join(u'\n'));
    z.wykonaj();
    // Column indexes are looked up after the query runs, from its result fields, and before the
    // first row is fetched.
    const Czytnik<Wiersz> czytnik{Kolumny(z.pola())};
    const auto wartosc = [&z](int i) { return i < 0 ? QVariant() : z.wartosc(i); };
    std::vector<Wiersz> wynik;
    // Rows arrive in the order the SqlWszystkich text sorts them.
    while (z.nastepny())
        wynik.push_back(czytnik(wartosc));
    return wynik;
}

template <typename Wiersz>
Wiersz biezacy(const Dataset &zbior)
{
    // The dataset is read by field name: the index the reader found is turned back into that
    // field's name.
    const Czytnik<Wiersz> czytnik{Kolumny(zbior.pola())};
    return czytnik([&zbior](int i) { return i < 0 ? QVariant() : zbior.wartosc(zbior.pola()[size_t(i)].nazwa); });
}

} // namespace

QStringList SqlWszystkich(RodzajWezla rodzaj)
{
    switch (rodzaj) {
    case RodzajWezla::Etap: return {"-- Koszty Scalone, Otworz Wszystkie Etapy", "select *", "from DB_ETAPY", "order by KOLEJ"};
    case RodzajWezla::Grupa: return {"-- Koszty Scalone, Otworz Wszystkie Grupy", "select *", "from DB_KSCALONE1", "order by KOLEJ"};
    case RodzajWezla::Pozycja:
        // Positions are sorted by group first, so each group's positions come together, and then
        // by KOLEJ within the group.
        return QStringList{"-- Koszty Scalone, Otworz Wszystkie Pozycje"} + SelectPozycji +
               QStringList{"order by K.DB_KSCALONE1_ID, K.KOLEJ"};
    }
    return {};
}

std::vector<WierszEtapu> CzytajEtapy(Baza &baza)
{
    return czytajWszystkie<WierszEtapu>(baza, RodzajWezla::Etap);
}

std::vector<WierszGrupy> CzytajGrupy(Baza &baza)
{
    return czytajWszystkie<WierszGrupy>(baza, RodzajWezla::Grupa);
}

std::vector<WierszPozycji> CzytajPozycje(Baza &baza)
{
    return czytajWszystkie<WierszPozycji>(baza, RodzajWezla::Pozycja);
}

WierszEtapu BiezacyEtap(const Dataset &zbior)
{
    return biezacy<WierszEtapu>(zbior);
}

WierszGrupy BiezacaGrupa(const Dataset &zbior)
{
    return biezacy<WierszGrupy>(zbior);
}

WierszPozycji BiezacaPozycja(const Dataset &zbior)
{
    return biezacy<WierszPozycji>(zbior);
}

ZapytanieDrzewa ZapytanieWezla(RodzajWezla rodzaj, int id)
{
    // The ID goes into the text as a decimal number, so these selects bind no parameters.
    const QString n = QString::number(id);
    switch (rodzaj) {
    case RodzajWezla::Etap:
        return {{"-- Koszty Scalone, Otworz Jeden Etap " + n, "select *", "from DB_ETAPY", "where ID = " + n}, "UDBKS.OJE.980"};
    case RodzajWezla::Grupa:
        return {{"-- Koszty Scalone, Otworz Jedna Grupe " + n, "select *", "from DB_KSCALONE1", "where ID = " + n}, "UDBKS.OJGK1.1055"};
    case RodzajWezla::Pozycja:
        // For a position, the ID condition extends SelectPozycji's where clause with "and". It
        // names K.ID because both joined tables have an ID.
        return {QStringList{"-- Koszty Scalone, Otworz Jedna Pozycje " + n} + SelectPozycji + QStringList{"  and K.ID = " + n},
                "UDBKS.OPK2.1145"};
    }
    return {};
}

ZapytanieDrzewa ZapytanieRodzenstwa(RodzajWezla rodzaj, int idRodzica)
{
    const QString n = QString::number(idRodzica);
    switch (rodzaj) {
    // Stages have no parent, so idRodzica is not used and the all-stages text is reused with its
    // own tag.
    case RodzajWezla::Etap: return {SqlWszystkich(RodzajWezla::Etap), "UDBKS.OWE.959"};
    case RodzajWezla::Grupa:
        return {{"-- Koszty Scalone, Otworz Grupe Etapu " + n, "select *", "from DB_KSCALONE1", "where ETAP_ID = " + n, "order by KOLEJ"},
                "UDBKS.OGEK1.1034"};
    case RodzajWezla::Pozycja:
        return {QStringList{"-- Koszty Scalone, Otworz Grupe Pozycji " + n} + SelectPozycji +
                    QStringList{"  and K.DB_KSCALONE1_ID = " + n, "order by K.KOLEJ"},
                "UDBKS.OGPK2.1119"};
    }
    return {};
}

void InstrukcjeWezlow(RodzajWezla rodzaj, Dataset &d)
{
    const QString t = tabela(rodzaj);
    // Every where clause matches :OLD_ID while set writes :ID, so the row is found through a
    // different parameter from the one written to its ID column.
    d.deleteSql = {"delete from " + t, "where", "  ID = :OLD_ID"};
    // The generator name follows from the table; for a group it is "GEN_DB_KSCALONE1_ID".
    d.ustawGenerator("GEN_" + t + "_ID");
    switch (rodzaj) {
    case RodzajWezla::Etap:
        d.insertSql = {"insert into DB_ETAPY", "  (ID, NAZWA, KOLEJ)", "values", "  (:ID, :NAZWA, :KOLEJ)"};
        d.updateSql = {"update DB_ETAPY", "set", "  ID = :ID,", "  NAZWA = :NAZWA,", "  KOLEJ = :KOLEJ", "where", "  ID = :OLD_ID"};
        // Refresh reads the row back by :ID and lists only the table's own columns.
        d.refreshSql = {"Select ", "  ID,", "  NAZWA,", "  KOLEJ", "from DB_ETAPY ", "where", "  ID = :ID"};
        break;
    case RodzajWezla::Grupa:
        d.insertSql = {"insert into DB_KSCALONE1", "  (ID, ETAP_ID, NAZWA, JM, AUTO, KOLEJ)", "values",
                       "  (:ID, :ETAP_ID, :NAZWA, :JM, :AUTO, :KOLEJ)"};
        d.updateSql = {
            "update DB_KSCALONE1", "set",   "  ID = :ID,",   "  ETAP_ID = :ETAP_ID,", "  NAZWA = :NAZWA,", "  JM = :JM,", "  AUTO = :AUTO,",
            "  KOLEJ = :KOLEJ",    "where", "  ID = :OLD_ID"};
        d.refreshSql = {"Select ", "  ID,",   "  ETAP_ID,",         "  NAZWA,", "  JM,",
                        "  AUTO,", "  KOLEJ", "from DB_KSCALONE1 ", "where",    "  ID = :ID"};
        break;
    case RodzajWezla::Pozycja:
        d.insertSql = {"insert into DB_KSCALONE2", "  (ID, DB_KSCALONE1_ID, USLUGA_ID, NAZWA, MNOZNIK, KOLEJ)", "values",
                       "  (:ID, :DB_KSCALONE1_ID, :USLUGA_ID, :NAZWA, :MNOZNIK, :KOLEJ)"};
        d.updateSql = {"update DB_KSCALONE2",
                       "set",
                       "  ID = :ID,",
                       "  DB_KSCALONE1_ID = :DB_KSCALONE1_ID,",
                       "  USLUGA_ID = :USLUGA_ID,",
                       "  NAZWA = :NAZWA,",
                       "  MNOZNIK = :MNOZNIK,",
                       "  KOLEJ = :KOLEJ",
                       "where",
                       "  ID = :OLD_ID"};
        // A position's refresh reuses the joined select, so the refreshed row also carries
        // USLUGA_NAZWA, USLUGA_JM and USLUGA_TYPMR.
        d.refreshSql = SelectPozycji + QStringList{"  and K.ID = :ID"};
        break;
    }
}

QStringList SqlUsunieciaWezla(RodzajWezla rodzaj, int id)
{
    // Unlike a dataset's deleteSql, this text has the ID written into it and binds nothing.
    return {"-- Koszty scalone, Usun etpa/grupe/pozycje", "delete from " + tabela(rodzaj), "where ID = " + QString::number(id)};
}

QStringList SqlAutoDodawania(int idGrupy, bool wlaczone)
{
    // Writes 'T' or 'N'; only 'T' reads back as on in Czytnik<WierszGrupy>.
    return {"-- Ustaw Auto-Dodawanie Grupy", "update DB_KSCALONE1", QStringLiteral("set AUTO = '%1'").arg(wlaczone ? "T" : "N"),
            "where ID = " + QString::number(idGrupy)};
}

QStringList SqlKosztowStalych()
{
    return {"-- Otworz tabele DB_KOSZTYSTALE", "select *", "from DB_KOSZTYSTALE", "order by KOLEJ"};
}

void InstrukcjeKosztowStalych(Dataset &d)
{
    // Same pattern as the tree levels: where clauses on :OLD_ID, refresh by :ID, and a generator
    // named after the table.
    d.insertSql = {"insert into DB_KOSZTYSTALE", "  (ID, NAZWA, STAWKA, JM, KOLEJ)", "values", "  (:ID, :NAZWA, :STAWKA, :JM, :KOLEJ)"};
    d.updateSql = {"update DB_KOSZTYSTALE", "set",   "  ID = :ID,",   "  NAZWA = :NAZWA,", "  STAWKA = :STAWKA,", "  JM = :JM,",
                   "  KOLEJ = :KOLEJ",      "where", "  ID = :OLD_ID"};
    d.deleteSql = {"delete from DB_KOSZTYSTALE", "where", "  ID = :OLD_ID"};
    d.refreshSql = {"Select ", "  ID,", "  NAZWA,", "  STAWKA,", "  JM,", "  KOLEJ", "from DB_KOSZTYSTALE ", "where", "  ID = :ID"};
    d.ustawGenerator(QStringLiteral("GEN_DB_KOSZTYSTALE_ID"));
}
