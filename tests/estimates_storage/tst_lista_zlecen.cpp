/*
 * Checks the storage side of the estimates list against a test database seeded with nine
 * estimates: how a set of filters becomes the condition lines of the list query and which rows
 * that query returns, what the login defaults reset, how sort texts are applied, and how adding,
 * saving and deleting an estimate behave. Each row of filters_data is checked twice, once on the
 * built query text and once by opening a Dataset through otworzListe, so a wrong condition and a
 * wrong binding fail separately. The slots share one table, so a test that adds or changes rows
 * deletes or restores them before it returns.
 */
#include "db/dataset.h"
#include "db/zapytanie.h"
#include "estimates/storage/lista_zlecen.h"
#include "estimates/storage/zlecenie.h"
#include "tests/support/baza_testowa.h"

#include <QTest>

// Registering FiltryListy as a metatype is what lets filters_data use it as a QTest data column
// and QFETCH copy it back out.
Q_DECLARE_METATYPE(FiltryListy)

namespace {

// The filters of a case: by default anybody's estimates of any status.
FiltryListy wszystkie()
{
    FiltryListy f;
    // With all three status boxes off no STATUS condition is built at all; the "every status up"
    // row expects an empty list of lines from exactly this.
    f.statusN = f.statusW = f.statusA = false;
    return f;
}

// Each helper starts from wszystkie(), so the only condition line in the query is the one for the
// field it sets.
FiltryListy zNazwa(const QString &nazwa)
{
    FiltryListy f = wszystkie();
    f.nazwa = nazwa;
    return f;
}

FiltryListy zKategoriami(const QStringList &kategorie)
{
    FiltryListy f = wszystkie();
    f.kategorie = kategorie;
    return f;
}

// odWlaczona alone makes a one-day equality on the chosen column, both flags make an inclusive
// range, and doWlaczona without odWlaczona adds nothing, as the date rows of filters_data show.
FiltryListy zDatami(RodzajDaty rodzaj, const QDate &od, const QDate &doDaty, bool odWlaczona, bool doWlaczona)
{
    FiltryListy f = wszystkie();
    f.rodzajDaty = rodzaj;
    f.dataOd = od;
    f.dataDo = doDaty;
    f.dataOdWlaczona = odWlaczona;
    f.dataDoWlaczona = doWlaczona;
    return f;
}

// Every non-blank name filter yields this one line: the typed text is bound as :FiltrNazwa and
// compared with the lowercased column using like with a backslash escape, so a typed percent sign
// or underscore is matched literally instead of acting as a wildcard.
const QStringList LiniaNazwy{"  and lower(Z.NAZWA) like cast(:FiltrNazwa as varchar(2002)) escape '\\'"};

} // namespace

class TestListaZlecen : public QObject {
    Q_OBJECT

    BazaTestowa db;
    Baza &baza() { return db.baza(); }

    // Commits after every statement so the seeded rows are visible to the second connection that
    // some tests open.
    void sql(const QString &tekst, const std::vector<std::pair<QString, QVariant>> &parametry = {})
    {
        Wykonaj(baza(), tekst, parametry);
        baza().zatwierdzZachowujac();
    }

    // The list as the window holds it, read with these filters.
    void otworzListe(Dataset &lista, const FiltryListy &filtry, const QString &sortowanie = QStringLiteral("ID"))
    {
        // The dataset is prepared as the list window prepares it, then given the select built from
        // the filters, and only then opened, so the rows come from the same query text that
        // filters() checks.
        InstrukcjeListyZlecen(lista);
        ZbudujZapytanieListy(filtry, sortowanie).ustaw(lista);
        lista.otworz();
    }

    // IDs are collected in dataset order; with the default sort on ID the expected lists are
    // ascending.
    QList<int> idListy(const FiltryListy &filtry, const QString &sortowanie = QStringLiteral("ID"))
    {
        Dataset lista(baza());
        otworzListe(lista, filtry, sortowanie);
        QList<int> id;
        for (int w = 0; w < lista.liczbaWierszy(); ++w)
            id << lista.wartosc(w, lista.indeksPola("ID")).toInt();
        return id;
    }

private slots:
    void initTestCase()
    {
        // Two employees and two clients are enough for the employee and client filters; client 2
        // gets the name that sorts first, which the sorting test relies on.
        sql("insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, AKTYW) values (1, 'Nowak Jan', 'jan', 'x', 'T')");
        sql("insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, AKTYW) values (2, 'Kowal Ewa', 'ewa', 'x', 'T')");
        sql("insert into KLIENCI (ID, NAZWA) values (1, 'Zenit')");
        sql("insert into KLIENCI (ID, NAZWA) values (2, 'Alfa')");
        // The nine estimates each hit a filter edge: a name that differs only in case, Polish
        // capitals, a percent sign beside a name that a wildcard would also match, an underscore
        // beside a name where any character stands in its place, apostrophes in a name and in a
        // category, a category containing a comma, and rows with no completion date or category.
        const struct {
            int id, klient, pracownik;
            const char *nazwa, *datau, *dataz, *termin, *kategoria, *status;
        } zlecenia[] = {
            {1, 1, 1, "Beton fundamentów", "2022-01-10", nullptr, "2022-01-24", "Dom", "N"},
            {2, 2, 1, "Zbrojenie i BETON", "2022-01-12", nullptr, "2022-02-10", "Dom, garaż", "N"},
            {3, 1, 2, "Dach", "2022-01-15", "2022-03-01", "2022-03-24", "garaż", "W"},
            {4, 1, 1, "Rabat 50% na tynk", "2022-02-01", nullptr, "2022-03-24", "O'Brien", "A"},
            {5, 2, 1, "Rabat 500 zł", "2022-02-02", nullptr, "2022-04-01", nullptr, "N"},
            {6, 1, 1, "Dom O'Reilly", "2022-02-03", "2022-02-20", "2022-04-02", "Dom", "W"},
            {7, 1, 2, "a_b", "2022-02-04", nullptr, "2022-04-03", nullptr, "N"},
            {8, 1, 2, "axb", "2022-02-05", nullptr, "2022-04-04", nullptr, "N"},
            {9, 1, 1, "Łazienka ŻÓŁTA", "2022-02-06", nullptr, "2022-04-05", nullptr, "N"},
        };
        // A null field becomes an invalid QVariant, so DATAZ and KATEGORIA are stored as NULL
        // rather than as empty text.
        for (const auto &z : zlecenia)
            sql("insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, NAZWA, DATAU, DATAZ, TERMIN, KATEGORIA, STATUS)"
                " values (:ID, :K, :P, :N, :DU, :DZ, :T, :KAT, :S)",
                {{"ID", z.id},
                 {"K", z.klient},
                 {"P", z.pracownik},
                 {"N", QString::fromUtf8(z.nazwa)},
                 {"DU", QDate::fromString(z.datau, Qt::ISODate)},
                 {"DZ", z.dataz ? QVariant(QDate::fromString(z.dataz, Qt::ISODate)) : QVariant()},
                 {"T", QDate::fromString(z.termin, Qt::ISODate)},
                 {"KAT", z.kategoria ? QVariant(QString::fromUtf8(z.kategoria)) : QVariant()},
                 {"S", z.status}});
        // Moving the generator past the seeded IDs keeps the IDs handed out by DodajZlecenie above
        // 100, which newEstimateIsTheUsersAndNew checks.
        sql("set generator GEN_ZLECENIA_ID to 100");
    }

    // Each filter's line between the fixed joins and the sort, and the rows it finds.
    // Typed texts are bound, so quotes, wildcards and SQL find exactly what they say.
    void filters_data()
    {
        QTest::addColumn<FiltryListy>("filtry");
        QTest::addColumn<QStringList>("linie");
        QTest::addColumn<QList<int>>("znalezione");

        FiltryListy logowanie = wszystkie();
        // The login defaults limit the list to the session's employee and to new estimates:
        // employee 1 owns estimates 1, 2, 4, 5, 6 and 9, and of these 4 is A and 6 is W, leaving
        // 1, 2, 5 and 9.
        DomyslneFiltry(logowanie, Sesja{1, "Nowak Jan"}, QDate(2022, 5, 1));
        QTest::newRow("at login: own new ones")
            << logowanie << QStringList{"  and Z.PRACOWNIK_ID = :PracownikID", "  and Z.STATUS in (:Status1)"} << QList<int>{1, 2, 5, 9};

        QTest::newRow("every status up") << wszystkie() << QStringList{} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        FiltryListy wa = wszystkie();
        wa.statusW = wa.statusA = true;
        // Each checked status gets its own bound parameter, numbered in N, W, A order among those
        // checked; W gives 3 and 6, A gives 4.
        QTest::newRow("W and A down") << wa << QStringList{"  and Z.STATUS in (:Status1,:Status2)"} << QList<int>{3, 4, 6};
        FiltryListy klient = wszystkie();
        klient.klientId = 2;
        // Client 2 owns estimates 2 and 5 only.
        QTest::newRow("client") << klient << QStringList{"  and Z.KLIENT_ID = :KlientID"} << QList<int>{2, 5};

        const QDate d2401(2022, 1, 24), d2403(2022, 3, 24);
        // With only the "from" date on, the deadline must fall on that very day, which only
        // estimate 1 does.
        QTest::newRow("deadline on a day") << zDatami(RodzajDaty::Termin, d2401, d2403, true, false)
                                           << QStringList{"  and Z.TERMIN = :DataOd"} << QList<int>{1};
        // Both ends are inclusive: estimate 1 falls on the first day and estimates 3 and 4 on the
        // last, while 5 onwards come later.
        QTest::newRow("deadline between") << zDatami(RodzajDaty::Termin, d2401, d2403, true, true)
                                          << QStringList{"  and Z.TERMIN >= :DataOd and Z.TERMIN <= :DataDo"} << QList<int>{1, 2, 3, 4};
        // The "to" date without the "from" date adds no condition, so all nine rows return.
        QTest::newRow("date to without date from")
            << zDatami(RodzajDaty::Termin, d2401, d2403, false, true) << QStringList{} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        // DATAZ is set only on 3 and 6, so the rows with a NULL completion date never match; 3 is
        // the one on the chosen day.
        QTest::newRow("completed on a day") << zDatami(RodzajDaty::Zakonczono, QDate(2022, 3, 1), {}, true, false)
                                            << QStringList{"  and Z.DATAZ = :DataOd"} << QList<int>{3};
        // Estimates 4, 5 and 6 were created on three consecutive days, and the range spanning
        // those days includes both of its ends.
        QTest::newRow("created between") << zDatami(RodzajDaty::Utworzono, QDate(2022, 2, 1), QDate(2022, 2, 3), true, true)
                                         << QStringList{"  and Z.DATAU >= :DataOd and Z.DATAU <= :DataDo"} << QList<int>{4, 5, 6};

        // The surrounding spaces are dropped and the case is ignored, and the text may sit
        // anywhere in the name, as in estimate 2 where it comes last.
        QTest::newRow("name in any case") << zNazwa(" Beton ") << LiniaNazwy << QList<int>{1, 2};
        // Lowercasing on the database side also folds Polish capitals, so the lowercase text finds
        // estimate 9.
        QTest::newRow("Polish capitals") << zNazwa(QString::fromUtf8("żółta")) << LiniaNazwy << QList<int>{9};
        // Only estimate 4 contains the literal "50%"; if the percent sign acted as a wildcard,
        // estimate 5 would match as well.
        QTest::newRow("percent sign") << zNazwa("50%") << LiniaNazwy << QList<int>{4};
        // Estimate 8 differs from 7 only where the underscore stands, so finding 7 alone shows the
        // underscore is escaped.
        QTest::newRow("underscore") << zNazwa("a_b") << LiniaNazwy << QList<int>{7};
        // The apostrophe is bound as plain text and matched after lowercasing.
        QTest::newRow("apostrophe") << zNazwa("o'reilly") << LiniaNazwy << QList<int>{6};
        // The fragment is compared as a name and matches nothing, so it never widens the
        // condition.
        QTest::newRow("SQL fragment") << zNazwa("' or '1'='1") << LiniaNazwy << QList<int>{};
        // A name of only spaces counts as no filter and adds no line.
        QTest::newRow("blank name") << zNazwa("   ") << QStringList{} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};

        const QStringList kategorie{"  and Z.KATEGORIA in (:Kategoria1,:Kategoria2)"};
        // Each category is bound separately and compared with the whole stored value: 1 and 6 are
        // Dom and 3 is garaż, while 2, whose single value contains both words, is left out.
        QTest::newRow("two categories") << zKategoriami({"Dom", QString::fromUtf8("garaż")}) << kategorie << QList<int>{1, 3, 6};
        // A comma inside a category stays part of one value and yields one parameter, so it cannot
        // be split into two categories.
        QTest::newRow("a category with a comma")
            << zKategoriami({QString::fromUtf8("Dom, garaż")}) << QStringList{"  and Z.KATEGORIA in (:Kategoria1)"} << QList<int>{2};
        QTest::newRow("a category with an apostrophe")
            << zKategoriami({"O'Brien"}) << QStringList{"  and Z.KATEGORIA in (:Kategoria1)"} << QList<int>{4};
        // The text shaped like SQL is one bound value like any other, so the two parameters match
        // no row.
        QTest::newRow("a category like SQL") << zKategoriami({"Dom') or ('1'='1", "x"}) << kategorie << QList<int>{};
    }
    void filters()
    {
        QFETCH(FiltryListy, filtry);
        QFETCH(QStringList, linie);
        QFETCH(QList<int>, znalezione);
        const ZapytanieWykazu z = ZbudujZapytanieListy(filtry, "ID");
        // The filter lines begin right after the last join line; the length passed to mid also
        // drops the final order by line, leaving only the conditions.
        const qsizetype poZlaczeniach = z.linie.indexOf("  and P.ID = Z.PRACOWNIK_ID") + 1;
        QCOMPARE(z.linie.first(), QString("-- Lista zlecen"));
        QCOMPARE(z.linie.mid(poZlaczeniach, z.linie.size() - poZlaczeniach - 1), linie);
        QCOMPARE(z.linie.last(), QString("order by ID"));
        // The same filters are then run against the database to check the rows they find.
        QCOMPARE(idListy(filtry), znalezione);
    }

    void loginDefaultsKeepNameAndDateKind()
    {
        FiltryListy f;
        f.klientId = 5;
        f.klientNazwa = "Klient";
        f.nazwa = "dom";
        f.rodzajDaty = RodzajDaty::Zakonczono;
        f.dataOdWlaczona = f.dataDoWlaczona = true;
        f.kategorie = QStringList{"Dom"};
        f.statusN = false;
        f.statusA = true;
        // The login defaults keep the typed name and the date kind but drop the client, set the
        // session's employee, switch both dates off and set them to the given day, clear the
        // categories and leave only the N status on.
        DomyslneFiltry(f, Sesja{7, "Kowal Ewa"}, QDate(2022, 5, 1));
        QCOMPARE(f.nazwa, QString("dom"));
        QCOMPARE(f.rodzajDaty, RodzajDaty::Zakonczono);
        QCOMPARE(f.klientId, 0);
        QVERIFY(f.klientNazwa.isEmpty());
        QCOMPARE(f.pracownikId, 7);
        QCOMPARE(f.pracownikNazwisko, QString("Kowal Ewa"));
        QVERIFY(!f.dataOdWlaczona && !f.dataDoWlaczona);
        QCOMPARE(f.dataOd, QDate(2022, 5, 1));
        QCOMPARE(f.dataDo, QDate(2022, 5, 1));
        QVERIFY(f.kategorie.isEmpty());
        QVERIFY(f.statusN && !f.statusW && !f.statusA);
    }

    void sorting()
    {
        // Descending by NAZWA in the order the database compares the stored text.
        QCOMPARE(idListy(wszystkie(), "NAZWA desc"), (QList<int>{9, 8, 7, 2, 5, 4, 6, 3, 1}));
        const QList<int> wgKlienta = idListy(wszystkie(), "KLIENT_NAZWA");
        // Both estimates of the client whose name sorts first come first; their order between
        // themselves is not fixed, so they are compared as a set.
        QCOMPARE(QSet<int>(wgKlienta.begin(), wgKlienta.begin() + 2), (QSet<int>{2, 5}));
        // A sort text with a statement appended still gives the ID order and leaves all nine rows
        // in place, so the appended statement never runs.
        QCOMPARE(idListy(wszystkie(), "ID; delete from ZLECENIA"), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }

    void newEstimateIsTheUsersAndNew()
    {
        Dataset lista(baza());
        otworzListe(lista, wszystkie());
        DaneZlecenia dane;
        dane.klientId = 2;
        dane.klient = "Alfa";
        dane.nazwa = "Garaż";
        dane.pracownikId = 2; // what the dialog showed
        dane.status = "W";
        dane.dataU = QDate(2022, 6, 1);
        dane.dataZ = QDate(2022, 6, 2);
        dane.termin = QDate(2022, 7, 1);
        dane.kategoria = "Dom";
        // DodajZlecenie saves with the session's employee and the N status whatever the dialog
        // held, as the values read back below show.
        const int id = DodajZlecenie(lista, dane, Sesja{1, "Nowak Jan"});
        QVERIFY(id > 100);
        // appended to the list and current, with the joined names read back
        QCOMPARE(lista.liczbaWierszy(), 10);
        QCOMPARE(lista.wartosc("ID").toInt(), id);
        QCOMPARE(lista.wartosc("KLIENT_NAZWA").toString(), QString("Alfa"));
        QCOMPARE(lista.wartosc("PRACOWNIK_NAZWISKO").toString(), QString("Nowak Jan"));
        Baza druga;
        // Reading on a second connection shows the insert was committed, not merely visible inside
        // the first connection's transaction.
        db.polaczDrugie(druga);
        const DaneZlecenia zapisane = CzytajDaneZlecenia(druga, id);
        QCOMPARE(zapisane.status, QString("N"));
        QCOMPARE(zapisane.pracownikId, 1);
        QCOMPARE(zapisane.dataZ, QDate(2022, 6, 2));
        QCOMPARE(zapisane.termin, QDate(2022, 7, 1));
        // A new estimate has no cost and no lock, and an absent lock reads back as 0.
        QVERIFY(!zapisane.koszt.has_value());
        QCOMPARE(zapisane.blokuser, 0);
        sql("delete from ZLECENIA where ID = :ID", {{"ID", id}});
    }

    void failedInsertLeavesTheListAsItWas()
    {
        Dataset lista(baza());
        otworzListe(lista, wszystkie());
        DaneZlecenia dane;
        dane.klientId = 999; // no such client
        dane.nazwa = "X";
        // A client that does not exist breaks the insert, and the database error surfaces as
        // BladBazy.
        QVERIFY_THROWS_EXCEPTION(BladBazy, DodajZlecenie(lista, dane, Sesja{1, "Nowak Jan"}));
        // After the failure the dataset is back in browse mode with its nine rows, and nothing was
        // committed.
        QCOMPARE(lista.stan(), Dataset::Przegladanie);
        QCOMPARE(lista.liczbaWierszy(), 9);
        QCOMPARE(JednaWartosc(baza(), "select count(*) from ZLECENIA").toInt(), 9);
    }

    void headerSaveKeepsCostAndLock()
    {
        // Cost and lock are set directly because the header dialog edits neither, and the save
        // must leave both untouched.
        sql("update ZLECENIA set KOSZT = 12.5, BLOKUSER = 1 where ID = 8");
        DaneZlecenia d = CzytajDaneZlecenia(baza(), 8);
        d.klientId = 2;
        d.pracownikId = 1;
        d.nazwa = "axb nowa";
        // An invalid date is saved as NULL, like the cleared category checked below.
        d.dataZ = QDate();
        d.termin = QDate(2023, 1, 2);
        d.kategoria.clear();
        d.status = "A";
        ZapiszZlecenie(baza(), d);
        const DaneZlecenia zapisane = CzytajDaneZlecenia(baza(), 8);
        QCOMPARE(zapisane.klient, QString("Alfa"));
        QCOMPARE(zapisane.pracownikId, 1);
        QCOMPARE(zapisane.nazwa, QString("axb nowa"));
        QCOMPARE(zapisane.termin, QDate(2023, 1, 2));
        QVERIFY(JednaWartosc(baza(), "select KATEGORIA from ZLECENIA where ID = 8").isNull());
        QCOMPARE(zapisane.status, QString("A"));
        // TekstNaKwote takes a decimal comma, so "12,50" is the 12.5 written by the update above.
        QCOMPARE(*zapisane.koszt, TekstNaKwote("12,50"));
        QCOMPARE(zapisane.blokuser, 1);
        // Puts estimate 8 back as it was seeded, since the other slots still expect that row.
        sql("update ZLECENIA set KLIENT_ID = 1, PRACOWNIK_ID = 2, NAZWA = 'axb', TERMIN = '2022-04-04', STATUS = 'N', KOSZT = null,"
            " BLOKUSER = null where ID = 8");
    }

    // Another workstation takes the lock after this one read the list: the delete is
    // refused by the database and the row shows who holds it; once free it goes, and
    // its sheets with it.
    void deleteRefusedWhileAnotherHoldsIt()
    {
        sql("insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, NAZWA, STATUS) values (50, 1, 2, 'Do usunięcia', 'N')");
        // A sheet attached to the estimate, so that deleting the estimate must also take its
        // sheets.
        sql("insert into ARKUSZE (ID, ZLECENIE_ID) values (50, 50)");
        FiltryListy f = wszystkie();
        f.nazwa = QString::fromUtf8("do usunięcia");
        Dataset lista(baza());
        otworzListe(lista, f);
        QCOMPARE(lista.liczbaWierszy(), 1);

        Baza druga;
        db.polaczDrugie(druga);
        // The lock is taken on another connection after the list was read, so the list row still
        // shows the estimate as free.
        QVERIFY(ZablokujZlecenie(druga, 50, 2));
        // The delete is refused; the row stays and is read again, so it now shows the holder's ID
        // and name.
        QVERIFY(!UsunZlecenie(lista));
        QCOMPARE(lista.liczbaWierszy(), 1);
        QCOMPARE(lista.wartosc("BLOKUSER").toInt(), 2);
        QCOMPARE(lista.wartosc("BLOKUSER_NAZWISKO").toString(), QString("Kowal Ewa"));

        QVERIFY(OdblokujZlecenie(druga, 50, 2));
        // Once the lock is freed the same delete goes through, removing the row from the dataset
        // and the estimate and its sheet from the database.
        QVERIFY(UsunZlecenie(lista));
        QCOMPARE(lista.liczbaWierszy(), 0);
        QCOMPARE(JednaWartosc(druga, "select count(*) from ZLECENIA where ID = 50").toInt(), 0);
        QCOMPARE(JednaWartosc(druga, "select count(*) from ARKUSZE where ZLECENIE_ID = 50").toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestListaZlecen)
#include "tst_lista_zlecen.moc"
