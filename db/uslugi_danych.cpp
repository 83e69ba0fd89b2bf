/*
 * Gathers the data services of TDM and free helpers for datasets. TDM keeps one dataset on
 * PARAMETRY, reused by every parameter read and write. Its typed wrappers store booleans as
 * "true"/"false" and amounts as text with two decimals. Before a delete it counts references found
 * through the foreign keys in the system tables, and it fills string lists for pickers. The free
 * functions move a row by changing KOLEJ with its neighbour, reopen a dataset while keeping its
 * row by ID, and check, toggle and apply an order by clause.
 */
#include "uslugi_danych.h"

#include "straz_transakcji.h"
#include "util/formaty.h"
#include "util/komunikat.h"
#include "util/raport_bledu.h"

#include <QRegularExpression>

#include <map>
#include <optional>

TDM::TDM(Baza &baza) : m_baza(baza), m_sqlParametry(baza)
{
    // Rows are looked up by group and name, but updated, deleted and refreshed by ID.
    m_sqlParametry.selectSql = {"select *", "from PARAMETRY", "where GRUPA = :Grupa", "  and NAZWA = :Nazwa"};
    m_sqlParametry.insertSql = {"insert into PARAMETRY", "  (ID, GRUPA, NAZWA, WARTOSC)", "values", "  (:ID, :GRUPA, :NAZWA, :WARTOSC)"};
    m_sqlParametry.updateSql = {"update PARAMETRY",     "set",   "  ID = :ID,",   "  GRUPA = :GRUPA,", "  NAZWA = :NAZWA,",
                                "  WARTOSC = :WARTOSC", "where", "  ID = :OLD_ID"};
    m_sqlParametry.deleteSql = {"delete from PARAMETRY", "where", "  ID = :OLD_ID"};
    m_sqlParametry.refreshSql = {"Select ", "  ID,", "  GRUPA,", "  NAZWA,", "  WARTOSC", "from PARAMETRY ", "where", "  ID = :ID"};
    m_sqlParametry.ustawGenerator(QStringLiteral("GEN_PARAMETRY_ID"), true);
}

QString TDM::GetParametr(const QString &grupa, const QString &nazwa, const QString &domyslna)
{
    QString wynik = domyslna;
    try {
        // The dataset is shared by every call, so it is closed before its parameters are rebound.
        m_sqlParametry.zamknij();
        m_sqlParametry.ustawParametr(QStringLiteral("Grupa"), grupa);
        m_sqlParametry.ustawParametr(QStringLiteral("Nazwa"), nazwa);
        m_sqlParametry.otworz();
        // No row keeps the default, but a row with an empty WARTOSC returns an empty string.
        if (!m_sqlParametry.pusty())
            wynik = m_sqlParametry.wartosc(QStringLiteral("WARTOSC")).toString();
    } catch (const BladBazy &e) {
        // On a database error the failure is reported and the default is returned.
        RaportBledu(QStringLiteral("UDM.GP.201"), e.tekst());
    }
    m_sqlParametry.zamknij();
    return wynik;
}

bool TDM::SetParametr(const QString &grupa, const QString &nazwa, const QString &wartosc)
{
    bool zapisano = false;
    try {
        // The guard lives inside the try, so an exception rolls back during unwinding, before the
        // catch reports it.
        StrazTransakcji transakcja(m_baza);
        m_sqlParametry.zamknij();
        m_sqlParametry.ustawParametr(QStringLiteral("Grupa"), grupa);
        m_sqlParametry.ustawParametr(QStringLiteral("Nazwa"), nazwa);
        m_sqlParametry.otworz();
        // An existing row is edited in place. Otherwise a new row is appended with its group and
        // name.
        if (!m_sqlParametry.pusty()) {
            m_sqlParametry.edytuj();
        } else {
            m_sqlParametry.dolacz();
            m_sqlParametry.ustawWartosc(QStringLiteral("GRUPA"), grupa);
            m_sqlParametry.ustawWartosc(QStringLiteral("NAZWA"), nazwa);
        }
        m_sqlParametry.ustawWartosc(QStringLiteral("WARTOSC"), wartosc);
        m_sqlParametry.zapisz();
        transakcja.zatwierdz();
        zapisano = true;
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("UDM.SP.232"), e.tekst());
    }
    m_sqlParametry.zamknij();
    return zapisano;
}

bool TDM::GetParametrBool(const QString &grupa, const QString &nazwa, bool domyslna)
{
    // Only the exact text "true" counts as true, so a stored "True" or "1" reads as false.
    return GetParametr(grupa, nazwa, domyslna ? QStringLiteral("true") : QStringLiteral("false")) == u"true";
}

bool TDM::SetParametrBool(const QString &grupa, const QString &nazwa, bool wartosc)
{
    return SetParametr(grupa, nazwa, wartosc ? QStringLiteral("true") : QStringLiteral("false"));
}

Kwota TDM::GetParametrKwota(const QString &grupa, const QString &nazwa, Kwota domyslna)
{
    // The default is formatted with two decimals and parsed back, so it goes through the same
    // conversion as a stored value.
    return TekstNaKwote(GetParametr(grupa, nazwa, KwotaNaTekst(domyslna, 2)));
}

bool TDM::SetParametrKwota(const QString &grupa, const QString &nazwa, Kwota wartosc)
{
    return SetParametr(grupa, nazwa, KwotaNaTekst(wartosc, 2));
}

int TDM::LiczbaPowiazan(const QString &tabela, const QString &pole, const QVariant &wartosc)
{
    Zapytanie klucze(m_baza,
                     QStringList{
                         "-- Klucze obce wskazujace tabele",
                         "select",
                         "  A.RDB$RELATION_NAME as TABELA2,",
                         "  E.RDB$FIELD_NAME as POLE2",
                         "from",
                         "  RDB$RELATION_CONSTRAINTS A,",
                         "  RDB$REF_CONSTRAINTS B,",
                         "  RDB$RELATION_CONSTRAINTS C,",
                         "  RDB$INDEX_SEGMENTS D,",
                         "  RDB$INDEX_SEGMENTS E",
                         "where",
                         "  A.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'",
                         "  and A.RDB$CONSTRAINT_NAME = B.RDB$CONSTRAINT_NAME",
                         "  and B.RDB$CONST_NAME_UQ = C.RDB$CONSTRAINT_NAME",
                         "  and C.RDB$INDEX_NAME = D.RDB$INDEX_NAME",
                         "  and A.RDB$INDEX_NAME = E.RDB$INDEX_NAME",
                         "  and C.RDB$RELATION_NAME = :Tabela",
                         "  and D.RDB$FIELD_NAME = :Pole",
                     }
                         .join(u'\n'));
    klucze.ustaw(QStringLiteral("Tabela"), tabela);
    klucze.ustaw(QStringLiteral("Pole"), pole);
    // For each foreign key whose referenced unique index contains pole of tabela, the query gives
    // the referencing table and its column.
    klucze.wykonaj();
    // A table that refers through several columns counts through the last one.
    std::map<QString, QString> powiazania;
    while (klucze.nastepny())
        powiazania[klucze.wartosc(0).toString().trimmed()] = klucze.wartosc(1).toString().trimmed();

    // The names come from the system tables; quoted, they name exactly that object.
    auto nazwa = [](QString n) { return u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    int suma = 0;
    // One count per referencing table, summed: 2 rows in one table and 1 in another give 3.
    for (const auto &[tabela2, pole2] : powiazania) {
        const QVariant ile =
            JednaWartosc(m_baza, QStringLiteral("select Count(*)\nfrom %1\nwhere %2 = :Wartosc").arg(nazwa(tabela2), nazwa(pole2)),
                         {{QStringLiteral("Wartosc"), wartosc}});
        suma += ile.toInt();
    }
    return suma;
}

bool TDM::UsunRekord(const QString &tabela, Dataset &dataset, const QString &poleNazwy, bool zatwierdz)
{
    const QVariant id = dataset.wartosc(QStringLiteral("ID"));
    // Any reference blocks the delete before the user is asked anything.
    if (LiczbaPowiazan(tabela, QStringLiteral("ID"), id) != 0) {
        Komunikat(QStringLiteral("Nie można usunąć wpisu ponieważ posiada powiązania w bazie danych."), IkonaInformacji);
        return false;
    }
    // The named field's value is shown as the detail of the question.
    const QString nazwa = poleNazwy.isEmpty() ? QString() : WartoscNaTekst(dataset.wartosc(poleNazwy));
    if (Komunikat(QStringLiteral("Czy na pewno usunąć wybrany wpis?"), IkonaPytania, PrzyciskTak | PrzyciskNie, nazwa) != WynikTak)
        return false;
    try {
        // Without its own commit the delete is part of the caller's operation, which
        // commits or rolls back as a whole.
        std::optional<StrazTransakcji> transakcja;
        // The guard exists only when this call commits by itself.
        if (zatwierdz)
            transakcja.emplace(m_baza);
        dataset.usun();
        if (transakcja)
            transakcja->zatwierdz();
        return true;
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("UDM.UR.224"), QStringLiteral("Błąd usunięcia rekordu tabeli '%1':\n%2").arg(tabela, e.tekst()));
        return false;
    }
}

void TDM::czytajListe(const QString &tag, const QString &tabela, const QString &pole, const QString &sql, QStringList &lista, bool zId)
{
    // The list is cleared first, so after an error it holds the rows read before the failure.
    lista.clear();
    try {
        Zapytanie z(m_baza, sql);
        z.wykonaj();
        while (z.nastepny()) {
            // With IDs, column 0 is the ID and column 1 the value: ID 7 with "Beton" gives
            // "7=Beton". Rows with an empty value are skipped only in this mode.
            const QString wartosc = WartoscNaTekst(z.wartosc(zId ? 1 : 0));
            if (!zId)
                lista << wartosc;
            else if (!wartosc.isEmpty())
                lista << WartoscNaTekst(z.wartosc(0)) + u'=' + wartosc;
        }
    } catch (const BladBazy &e) {
        RaportBledu(tag, FormatujOpis(QStringLiteral("Tabela '%s', Pole '%s'\n"), tabela, pole) + e.tekst(), sql);
    }
}

void TDM::BudujListeIdNazwa(const QString &tabela, const QString &pole, QStringList &lista, const QString &warunek)
{
    // The table, field and condition are inserted into the SQL text verbatim.
    QStringList sql{QStringLiteral("select ID, ") + pole, QStringLiteral("from ") + tabela};
    if (!warunek.isEmpty())
        sql << QStringLiteral("where ") + warunek;
    sql << QStringLiteral("order by ") + pole;
    czytajListe(QStringLiteral("UDM.BLIN.286"), tabela, pole, sql.join(u'\n'), lista, true);
}

void TDM::BudujListeNiepowtarzalnychWartosci(const QString &tabela, const QString &pole, QStringList &lista, const QString &warunek)
{
    // The first line is an SQL comment. Nulls are excluded, and any condition is added with "and".
    QStringList sql{QStringLiteral("-- Lista niepowtarzalnych wartosci ") + tabela + u'.' + pole, QStringLiteral("select distinct ") + pole,
                    QStringLiteral("from ") + tabela, QStringLiteral("where ") + pole + QStringLiteral(" is not null")};
    if (!warunek.isEmpty())
        sql << QStringLiteral("  and ") + warunek;
    sql << QStringLiteral("order by ") + pole;
    czytajListe(QStringLiteral("UDM.BLNPW.265"), tabela, pole, sql.join(u'\n'), lista, false);
}

bool PrzesunRekord(Dataset &dataset, int krok, bool odswiez)
{
    Dataset::PrzewijanieWstrzymane wstrzymane(dataset);
    const QVariant id = dataset.wartosc(QStringLiteral("ID"));
    const int biezacy = dataset.biezacy();
    const int sasiad = biezacy + krok;
    // At either end there is no neighbour to swap with: the row keeps its place.
    if (biezacy < 0 || sasiad < 0 || sasiad >= dataset.liczbaWierszy())
        return true;
    const QString kolej = QStringLiteral("KOLEJ");
    try {
        StrazTransakcji transakcja(dataset.baza());
        dataset.edytuj();
        // The pair swaps order only when their KOLEJ values differ by krok. With krok 1, values 3
        // and 4 become 4 and 3.
        dataset.ustawWartosc(kolej, dataset.wartosc(kolej).toInt() + krok);
        dataset.zapisz();
        dataset.przejdz(sasiad);
        dataset.edytuj();
        dataset.ustawWartosc(kolej, dataset.wartosc(kolej).toInt() - krok);
        dataset.zapisz();
        transakcja.zatwierdz();
    } catch (const BladBazy &e) {
        // Cancels the dataset's pending edit; the guard rolls back what was already written.
        dataset.anuluj();
        RaportBledu(QStringLiteral("DM.PR.257"), e.tekst());
        return false;
    }
    // Reopening re-reads rows in their new order, and the ID read before the move finds the same
    // row again.
    if (odswiez) {
        dataset.zamknij();
        dataset.otworz();
        dataset.znajdz(QStringLiteral("ID"), id);
    }
    return true;
}

void OtworzTabele(Dataset &dataset, int id)
{
    Dataset::PrzewijanieWstrzymane wstrzymane(dataset);
    try {
        // id 0 means the current row's ID, read before the dataset closes.
        const QVariant szukane = id != 0 ? QVariant(id) : dataset.wartosc(QStringLiteral("ID"));
        dataset.zamknij();
        dataset.otworz();
        dataset.znajdz(QStringLiteral("ID"), szukane);
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("UDM.OT.//"), e.tekst());
    }
}

bool ZnajdzRekord(Dataset &dataset, const QString &pole, const QVariant &wartosc, bool poPrzewinieciu)
{
    bool znaleziony;
    {
        Dataset::PrzewijanieWstrzymane wstrzymane(dataset);
        znaleziony = dataset.znajdz(pole, wartosc);
    }
    // The hook runs once, after the scope above has ended, and it runs even when nothing was
    // found.
    if (poPrzewinieciu && dataset.poPrzewinieciu)
        dataset.poPrzewinieciu();
    return znaleziony;
}

void ZapamietajParametrySQL(const Dataset &dataset, ParametrySQL &lista)
{
    lista.clear();
    // Records each parameter as a name/value pair. PrzywrocParametrySQL sets them back but does
    // not clear parameters added since.
    for (const QString &nazwa : dataset.nazwyParametrow())
        lista.emplace_back(nazwa, dataset.parametr(nazwa));
}

void PrzywrocParametrySQL(Dataset &dataset, const ParametrySQL &lista)
{
    for (const auto &[nazwa, wartosc] : lista)
        dataset.ustawParametr(nazwa, wartosc);
}

QString NoweSortowanie(const QString &biezace, const QString &pole)
{
    // Clicking the field sorted ascending gives "NAZWA desc". Any other state gives plain
    // ascending: "NAZWA desc" becomes "NAZWA".
    const KolumnaSortowania teraz = CzytajSortowanie(biezace);
    if (pole == teraz.pole && !teraz.malejaco)
        return pole + QStringLiteral(" desc");
    return pole;
}

KolumnaSortowania CzytajSortowanie(const QString &sortowanie)
{
    // "A desc" gives {"A", true}. A text without " desc" is taken whole as ascending.
    const qsizetype p = sortowanie.indexOf(QStringLiteral(" desc"));
    if (p >= 0)
        return {sortowanie.left(p).trimmed(), true};
    return {sortowanie.trimmed(), false};
}

bool PoprawneSortowanie(const QString &sortowanie)
{
    // One identifier, optionally qualified, optionally with " desc": "K.NAZWA desc" passes,
    // "NAZWA, ID" does not.
    static const QRegularExpression wzor(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?( desc)?\\s*$"));
    return wzor.match(sortowanie).hasMatch();
}

bool UstawSortowanie(Dataset &dataset, const QString &sortowanie)
{
    if (!PoprawneSortowanie(sortowanie))
        return false;
    const bool otwarty = dataset.otwarty();
    const QVariant id = dataset.wartosc(QStringLiteral("ID"));
    dataset.zamknij();
    // Every line containing "order by " is replaced whole. With no such line the order stays the
    // same, yet true is returned.
    for (QString &linia : dataset.selectSql)
        if (linia.contains(QStringLiteral("order by ")))
            linia = QStringLiteral("order by ") + sortowanie.trimmed();
    // A dataset that was closed stays closed and takes the new order when it is next opened.
    if (otwarty) {
        dataset.otworz();
        dataset.znajdz(QStringLiteral("ID"), id);
    }
    return true;
}
