/*
 * Tests of the database layer against a test database that BazaTestowa holds open for the whole
 * class: parameter rewriting and script splitting, round trips of texts, amounts, dates and blobs,
 * server and local errors with their SQLSTATE, ownership of Firebird handles, transaction guards
 * and retaining commits, and connection failures. Most tests that write end with wycofajZachowujac
 * or delete their rows and commit, so later tests start from the same data. Some tests open a
 * second connection through polaczDrugie to act as another workstation.
 */
#include "db/firebird_wewn.h"
#include "db/schemat.h"
#include "db/straz_transakcji.h"
#include "db/zapytanie.h"
#include "tests/support/baza_testowa.h"
#include "util/kwota.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

using namespace Firebird;

namespace {
// Thrown by a test to leave a block the way a failure would.
struct Przerwanie {};

// How a block that wrote ends: committed, left without a commit, or left by an exception,
// with the rows that stay.
enum class Koniec { Zatwierdzona, Porzucona, Wyjatek };
// Fills the data table shared by ownedTransactionsEndOnce and transactionGuard: each row pairs a
// way of leaving the block with the count of rows with the test's ID left afterwards.
void sposobyZakonczenia()
{
    QTest::addColumn<Koniec>("koniec");
    QTest::addColumn<int>("zostaje");
    // Only a commit keeps the inserted row, so only this row expects 1.
    QTest::newRow("committed") << Koniec::Zatwierdzona << 1;
    QTest::newRow("left without a commit") << Koniec::Porzucona << 0;
    QTest::newRow("left by an exception") << Koniec::Wyjatek << 0;
}
} // namespace

// Registers Koniec with Qt's meta-type system, which addColumn and QFETCH need for a custom enum
// column.
Q_DECLARE_METATYPE(Koniec)

class TestBaza : public QObject {
    Q_OBJECT

    BazaTestowa db;
    // Every test goes through this accessor, so all of them share the one connection and
    // transaction of the test database.
    Baza &baza() { return db.baza(); }

private slots:
    // Each row gives a statement with named parameters, the text expected with each replaced by a
    // question mark, and the names in order of appearance.
    void namedParameters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("pozycyjny");
        QTest::addColumn<QStringList>("nazwy");
        QTest::newRow("plain") << "where ID = :ID and A = :Nazwa"
                               << "where ID = ? and A = ?" << QStringList{"ID", "Nazwa"};
        // A name that repeats in another case is listed twice, each time as written, because each
        // occurrence becomes its own positional marker.
        QTest::newRow("repeated") << ":a + :A"
                                  << "? + ?" << QStringList{"a", "A"};
        // A colon inside a string literal, a comment or a double-quoted identifier is left as it
        // is and adds no name.
        QTest::newRow("inside a string") << "where X = ':nie' and Y = :tak"
                                         << "where X = ':nie' and Y = ?" << QStringList{"tak"};
        QTest::newRow("inside a comment") << "-- :nie\nwhere Y = :tak /* :nie */"
                                          << "-- :nie\nwhere Y = ? /* :nie */" << QStringList{"tak"};
        QTest::newRow("quoted name") << "select \":nie\" from T where A=:OLD_ID"
                                     << "select \":nie\" from T where A=?" << QStringList{"OLD_ID"};
        // A double colon is not a parameter, so the text comes back unchanged with no names.
        QTest::newRow("not a parameter") << "select 1 :: x"
                                         << "select 1 :: x" << QStringList{};
    }
    void namedParameters()
    {
        QFETCH(QString, sql);
        QFETCH(QString, pozycyjny);
        QFETCH(QStringList, nazwy);
        QStringList znalezione;
        // ZamienParametry returns the positional text and fills its second argument with the names
        // found.
        QCOMPARE(ZamienParametry(sql, znalezione), pozycyjny);
        QCOMPARE(znalezione, nazwy);
    }

    // Semicolons inside a line comment, a string literal or a block comment do not split; the
    // comments are dropped, each statement loses its closing semicolon, and the empty statement
    // from ";;" yields nothing.
    void scriptSplitting()
    {
        const QStringList i =
            InstrukcjeSkryptu("-- a; comment\ncreate table T (A varchar(5) default ';');\n/* x; */ select 1 from RDB$DATABASE;;\n");
        QCOMPARE(i, (QStringList{"create table T (A varchar(5) default ';')", "select 1 from RDB$DATABASE"}));
    }

    void valuesRoundTrip()
    {
        const QString polski = QString::fromUtf8("Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
        // A null QVariant is bound as SQL NULL; the address carries a quote and CR LF to check
        // they are stored as given.
        Wykonaj(baza(), "insert into KLIENCI (ID, NAZWA, ADRES, OPIS) values (:ID, :NAZWA, :ADRES, :OPIS)",
                {{"ID", 1}, {"NAZWA", polski}, {"ADRES", "ul. O'Hary 1\r\n00-001 Warszawa"}, {"OPIS", QVariant()}});
        Zapytanie z(baza(), "select NAZWA, ADRES, OPIS, EMAIL from KLIENCI where ID = :ID");
        // The name is written in lower case while the statement says :ID, so parameter names are
        // matched regardless of case.
        z.ustaw("id", 1);
        z.wykonaj();
        QVERIFY(z.nastepny());
        QCOMPARE(z.wartosc("NAZWA").toString(), polski);
        // A column can be read by index as well as by name; index 1 is ADRES in the select list.
        QCOMPARE(z.wartosc(1).toString(), QString("ul. O'Hary 1\r\n00-001 Warszawa"));
        QVERIFY(z.wartosc("OPIS").isNull());
        QVERIFY(!z.nastepny());
        // metadata: sizes in characters, NOT NULL
        QCOMPARE(z.pola()[0].rozmiar, 64);
        QCOMPARE(z.pola()[1].rozmiar, 256);
        QCOMPARE(z.pola()[0].tabela, QString("KLIENCI"));
    }

    // The connection's character set holds no character beyond the BMP: a write refuses a
    // text with one instead of storing another character; a search with it runs.
    void charactersBeyondTheBmp()
    {
        // Returns the text of the BladBazy the insert throws, or an empty string when it succeeds.
        const auto bladZapisu = [&](const QString &tekst) {
            try {
                Wykonaj(baza(), "insert into KLIENCI (ID, NAZWA) values (5, :N)", {{"N", tekst}});
            } catch (const BladBazy &b) {
                return b.tekst();
            }
            return QString();
        };
        const QString emoji = QString::fromUtf8("Dom 🏠 Kowalskich");
        QCOMPARE(bladZapisu(emoji), QString::fromUtf8("Tekst „Dom 🏠 Kowalskich” zawiera znak, którego baza danych nie "
                                                      "przechowuje (np. emoji). Usuń go i zapisz ponownie."));
        // a long text is named by its beginning, never cut inside a character
        QVERIFY(bladZapisu(QString(39, u'a') + QString::fromUtf8("🏠") + QString(100, u'b'))
                    .contains(QString(39, u'a') + QStringLiteral("…”")));
        // The refused insert left no row with ID 5.
        QCOMPARE(JednaWartosc(baza(), "select count(*) from KLIENCI where ID = 5").toInt(), 0);
        // The search with the same text runs without an error and finds nothing.
        QCOMPARE(JednaWartosc(baza(), "select count(*) from KLIENCI where NAZWA = :N", {{"N", emoji}}).toInt(), 0);
        baza().wycofajZachowujac();
    }

    // ZLECENIA needs a client and an employee, so those rows are inserted first; HASLO gets 32
    // characters.
    void numbersDatesAndBlobs()
    {
        Wykonaj(baza(), "insert into KLIENCI (ID) values (2)");
        Wykonaj(baza(), "insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO) values (1, 'A', 'a', :H)", {{"H", QString(32, 'f')}});
        Wykonaj(baza(), "insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, STATUS, KOSZT, DATAU) values (1, 2, 1, 'N', :K, :D)",
                {{"K", QVariant::fromValue(TekstNaKwote("1234,565"))}, {"D", QDate(2024, 2, 29)}});
        Zapytanie z(baza(), "select KOSZT, DATAU, BLOKUSER, STATUS from ZLECENIA where ID = 1");
        z.wykonaj();
        QVERIFY(z.nastepny());
        QCOMPARE(z.pola()[0].rodzaj, OpisPola::Kwotowe);
        // stored with two decimals, the half-cent going to the even digit
        QCOMPARE(z.wartosc(0).value<Kwota>().jednostki(), qint64(12345600));
        // 2024-02-29 checks that a leap day survives the date conversion.
        QCOMPARE(z.wartosc(1).toDate(), QDate(2024, 2, 29));
        QVERIFY(z.wartosc(2).isNull());
        QCOMPARE(z.wartosc(3).toString(), QString("N"));
        // wymagane mirrors NOT NULL: STATUS has it, BLOKUSER does not.
        QVERIFY(z.pola()[3].wymagane);
        QVERIFY(!z.pola()[2].wymagane);

        // a text the server converts; a large binary blob
        Wykonaj(baza(), "update ZLECENIA set KOSZT = :K where ID = 1", {{"K", "12.5"}});
        // The server converts the text "12.5"; read back it is 12.5 times 10 000 = 125000 units.
        QCOMPARE(JednaWartosc(baza(), "select KOSZT from ZLECENIA where ID = 1").value<Kwota>(), Kwota::zJednostek(125000));
        // 200 000 bytes with a repeating pattern from i*7 truncated to a char, so a blob written
        // in segments is compared byte for byte.
        QByteArray blob(200000, '\0');
        for (int i = 0; i < blob.size(); ++i)
            blob[i] = char(i * 7);
        Wykonaj(baza(), "insert into ARKUSZE (ID, ZLECENIE_ID, A1_MATERIALY, A2_ROBOTA) values (1, 1, :B, :P)",
                {{"B", blob}, {"P", QByteArray()}});
        QCOMPARE(JednaWartosc(baza(), "select A1_MATERIALY from ARKUSZE where ID = 1").toByteArray(), blob);
        // An empty QByteArray is read back as an empty array.
        QCOMPARE(JednaWartosc(baza(), "select A2_ROBOTA from ARKUSZE where ID = 1").toByteArray(), QByteArray());
        baza().wycofajZachowujac();
    }

    // An amount out of range is never stored as another number, and a stored value beyond
    // what an amount holds reads back as out of range, not wrapped.
    void amountsOutOfRange()
    {
        Wykonaj(baza(), "insert into KLIENCI (ID) values (4)");
        Wykonaj(baza(), "insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO) values (2, 'B', 'b', :H)", {{"H", QString(32, 'f')}});
        Wykonaj(baza(), "insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, STATUS, KOSZT) values (2, 4, 2, 'N', 7)");
        // PozaZakresem is an amount marked as out of range; binding it throws instead of writing a
        // number, and the next line shows KOSZT still holds 7.
        QVERIFY_THROWS_EXCEPTION(BladBazy, Wykonaj(baza(), "update ZLECENIA set KOSZT = :K where ID = 2",
                                                   {{"K", QVariant::fromValue(Kwota::PozaZakresem())}}));
        QCOMPARE(JednaWartosc(baza(), "select KOSZT from ZLECENIA where ID = 2").value<Kwota>(), Kwota::zCalkowitej(7));
        // NUMERIC(18,2) holds up to 9.2e16; an amount of four decimals only 9.2e14
        const Kwota duza = JednaWartosc(baza(), "select cast(9000000000000000.00 as numeric(18,2)) from RDB$DATABASE").value<Kwota>();
        QVERIFY(duza.pozaZakresem());
        baza().wycofajZachowujac();
    }

    void injectionStaysAValue()
    {
        // The quote, delete and comment marker are bound as one value, so the statement stays a
        // single insert and the row is found by the same text.
        const QString zlosliwy = "x'; delete from KLIENCI; --";
        Wykonaj(baza(), "insert into KLIENCI (ID, NAZWA) values (3, :N)", {{"N", zlosliwy}});
        QCOMPARE(JednaWartosc(baza(), "select count(*) from KLIENCI where NAZWA = :N", {{"N", zlosliwy}}).toInt(), 1);
        baza().wycofajZachowujac();
    }

    void serverErrorsCarryTheServersText()
    {
        // The first insert of login 'jan' succeeds; the second collides with the unique constraint
        // on LOGIN.
        Wykonaj(baza(), "insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO) values (5, 'A', 'jan', 'x')");
        try {
            Wykonaj(baza(), "insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO) values (6, 'B', 'jan', 'x')");
            QFAIL("duplicate login accepted");
        } catch (const BladBazy &e) {
            // The server's message is kept whole: the constraint kind, its name and the key value
            // line all appear, and the numeric code is set.
            QVERIFY2(e.tekst().contains("UNIQUE KEY"), qPrintable(e.tekst()));
            QVERIFY(e.tekst().contains("UNQ_PRACOWNICY_LOGIN"));
            QVERIFY(e.tekst().contains("Problematic key value is"));
            QVERIFY(e.kod() != 0);
        }
        try {
            // An e-mail longer than the column gives the server's truncation error.
            Wykonaj(baza(), "insert into KLIENCI (ID, EMAIL) values (20, :E)", {{"E", QString(33, 'a')}});
            QFAIL("over-long text accepted");
        } catch (const BladBazy &e) {
            QVERIFY2(e.tekst().contains("truncation"), qPrintable(e.tekst()));
        }
        QVERIFY_THROWS_EXCEPTION(BladBazy, Wykonaj(baza(), "select * from NIE_MA_TAKIEJ"));
        // Binding a name the statement does not use throws before anything reaches the server.
        QVERIFY_THROWS_EXCEPTION(BladBazy, Wykonaj(baza(), "select 1 from RDB$DATABASE where 1 = :A", {{"B", 1}}));
        baza().wycofajZachowujac();
        // None of the errors above dropped the connection.
        QVERIFY(baza().polaczona());
    }

    // Each row is a failing statement and the standard SQLSTATE it must carry: 42S02 for an
    // unknown table, 22001 for truncation, 23000 for a NOT NULL or foreign key violation.
    void serverErrorsCarryTheirSqlstate_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sqlstate");
        QTest::newRow("unknown table") << "select * from NIE_MA_TAKIEJ"
                                       << "42S02";
        QTest::newRow("too long") << "insert into KLIENCI (ID, EMAIL) values (21, '" + QString(33, 'a') + "')"
                                  << "22001";
        QTest::newRow("missing required") << "insert into PRACOWNICY (ID) values (8)"
                                          << "23000";
        QTest::newRow("no such client") << "insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, STATUS) values (99, 999, 999, 'N')"
                                        << "23000";
    }
    void serverErrorsCarryTheirSqlstate()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sqlstate);
        try {
            Wykonaj(baza(), sql);
            QFAIL("accepted");
        } catch (const BladBazy &e) {
            QCOMPARE(e.sqlstate(), sqlstate);
        }
        baza().wycofajZachowujac();
    }

    // Errors raised by this layer itself, such as an unknown parameter, carry an empty SQLSTATE
    // and name the offending parameter.
    void ownErrorsHaveNoSqlstate()
    {
        try {
            Wykonaj(baza(), "select 1 from RDB$DATABASE where 1 = :A", {{"B", 1}});
            QFAIL("unknown parameter accepted");
        } catch (const BladBazy &e) {
            QVERIFY(e.sqlstate().isEmpty());
            QVERIFY(e.tekst().contains("B"));
        }
    }

    void longStatusTextsStayWhole()
    {
        // Three messages of 3 000 characters: more than Firebird's formatter is first given.
        const std::string a(3000, 'a'), b(3000, 'b'), c(3000, 'c');
        // A status vector of three isc_random errors, each with one string argument; the pointers
        // into a, b and c stay valid because the strings live to the end of the test.
        const intptr_t wektor[] = {isc_arg_gds,    isc_random,          isc_arg_string,      intptr_t(a.c_str()), isc_arg_gds,
                                   isc_random,     isc_arg_string,      intptr_t(b.c_str()), isc_arg_gds,         isc_random,
                                   isc_arg_string, intptr_t(c.c_str()), isc_arg_end};
        const Uchwyt<IStatus> status(fbw::master()->getStatus());
        status->setErrors(wektor);
        // bladZeStatusu must keep all three 3 000 character texts whole, and reports HY000, the
        // general error state, for isc_random.
        const BladBazy blad = fbw::bladZeStatusu(status.get());
        for (const std::string *tekst : {&a, &b, &c})
            QVERIFY(blad.tekst().contains(QString::fromStdString(*tekst)));
        QCOMPARE(blad.sqlstate(), QString("HY000"));
    }

    // An owned transaction nobody commits is rolled back when its owner goes, also when an
    // exception passes; moving hands it on, and one committed through its owner is not
    // ended again.
    void ownedTransactionsEndOnce_data() { sposobyZakonczenia(); }
    // The transaction and insert go straight through the Firebird interfaces, so only Uchwyt
    // decides how the transaction ends.
    void ownedTransactionsEndOnce()
    {
        QFETCH(Koniec, koniec);
        QFETCH(int, zostaje);
        bool przeniesiona = false;
        try {
            // fbw::wywolaj supplies the throwing status wrapper to the lambda; Przerwanie passes
            // through it and is caught outside.
            fbw::wywolaj([&](ThrowStatusWrapper *s) {
                Uchwyt<ITransaction> t(baza().polaczenie()->startTransaction(s, 0, nullptr));
                baza().polaczenie()->execute(s, t.get(), 0, "insert into KLIENCI (ID) values (40)", fbw::Dialekt, nullptr, nullptr, nullptr,
                                             nullptr);
                Uchwyt<ITransaction> wlasciciel = std::move(t);
                // After the move the source handle is empty and the new owner holds the
                // transaction.
                przeniesiona = !t && wlasciciel;
                // zakoncz commits through the owner and marks it ended, so its destructor does not
                // roll back again; the other two paths leave the rollback to the destructor.
                if (koniec == Koniec::Zatwierdzona)
                    wlasciciel.zakoncz([&](ITransaction *x) { x->commit(s); });
                else if (koniec == Koniec::Wyjatek)
                    throw Przerwanie{};
            });
        } catch (const Przerwanie &) {
        }
        QVERIFY(przeniesiona);
        QCOMPARE(JednaWartosc(baza(), "select count(*) from KLIENCI where ID = 40").toInt(), zostaje);
        // The delete removes the committed row, if any, and the commit makes the next data row
        // start without it.
        Wykonaj(baza(), "delete from KLIENCI where ID = 40");
        baza().zatwierdzZachowujac();
    }

    void ownedHandlesOutliveTheirConnection()
    {
        Baza druga;
        db.polaczDrugie(druga);
        Uchwyt<IStatement> instrukcja;
        Uchwyt<IResultSet> kursor;
        Uchwyt<IBlob> blob;
        // A statement, an open cursor and a blob with three bytes written are all created on the
        // second connection and left open.
        fbw::wywolaj([&](ThrowStatusWrapper *s) {
            instrukcja = Uchwyt(druga.polaczenie()->prepare(s, druga.transakcja(), 0, "select 1 from RDB$DATABASE", fbw::Dialekt, 0));
            kursor = Uchwyt(instrukcja->openCursor(s, druga.transakcja(), nullptr, nullptr, nullptr, 0));
            ISC_QUAD id{};
            blob = Uchwyt(druga.polaczenie()->createBlob(s, druga.transakcja(), &id, 0, nullptr));
            blob->putSegment(s, 3, "abc");
        });
        druga.rozlacz();
        // Ending them now fails on the server's side; they are released all the same. An
        // open cursor of a detached attachment is only let go.
        kursor.porzucPoRozlaczeniu();
        // porzuc releases the statement and blob without a server call succeeding; afterwards all
        // three handles test as empty.
        instrukcja.porzuc();
        blob.porzuc();
        QVERIFY(!kursor && !instrukcja && !blob);
    }

    void transactionGuard_data() { sposobyZakonczenia(); }
    void transactionGuard()
    {
        QFETCH(Koniec, koniec);
        QFETCH(int, zostaje);
        try {
            // The guard wraps the connection's transaction: zatwierdz commits, and leaving the
            // block without it rolls back, exception or not.
            StrazTransakcji transakcja(baza());
            Wykonaj(baza(), "insert into KLIENCI (ID) values (41)");
            if (koniec == Koniec::Zatwierdzona)
                transakcja.zatwierdz();
            else if (koniec == Koniec::Wyjatek)
                throw Przerwanie{};
        } catch (const Przerwanie &) {
        }
        // What the guard did is final: a rollback now changes nothing.
        baza().wycofajZachowujac();
        // The count after the rollback must still match the table row.
        QCOMPARE(JednaWartosc(baza(), "select count(*) from KLIENCI where ID = 41").toInt(), zostaje);
        Wykonaj(baza(), "delete from KLIENCI where ID = 41");
        baza().zatwierdzZachowujac();
    }

    void retainingKeepsTheTransaction()
    {
        // zatwierdzZachowujac commits row 10 and wycofajZachowujac undoes row 11, both keeping the
        // transaction open, so exactly one row remains.
        Wykonaj(baza(), "insert into KLIENCI (ID, NAZWA) values (10, 'zatwierdzony')");
        baza().zatwierdzZachowujac();
        Wykonaj(baza(), "insert into KLIENCI (ID, NAZWA) values (11, 'wycofany')");
        baza().wycofajZachowujac();
        QCOMPARE(JednaWartosc(baza(), "select count(*) from KLIENCI where ID in (10, 11)").toInt(), 1);
        // what one workstation committed, another sees at once (read committed)
        Baza druga;
        db.polaczDrugie(druga);
        QCOMPARE(JednaWartosc(druga, "select NAZWA from KLIENCI where ID = 10").toString(), QString("zatwierdzony"));
        Wykonaj(druga, "update KLIENCI set NAZWA = 'z drugiej' where ID = 10");
        druga.zatwierdzZachowujac();
        QCOMPARE(JednaWartosc(baza(), "select NAZWA from KLIENCI where ID = 10").toString(), QString("z drugiej"));
        // no wait: a row another transaction holds fails at once
        Wykonaj(druga, "update KLIENCI set NAZWA = 'trzymany' where ID = 10");
        // The first connection's update on the same row throws at once instead of waiting for that
        // lock.
        QVERIFY_THROWS_EXCEPTION(BladBazy, Wykonaj(baza(), "update KLIENCI set NAZWA = 'konflikt' where ID = 10"));
        baza().wycofajZachowujac();
        druga.wycofajZachowujac();
    }

    void generators()
    {
        // Two draws from the same generator give consecutive values.
        const int a = baza().nastepnyId("GEN_KLIENCI_ID");
        const int b = baza().nastepnyId("GEN_KLIENCI_ID");
        QCOMPARE(b, a + 1);
    }

    void statementsSurviveAReconnect()
    {
        Baza druga;
        db.polaczDrugie(druga);
        Zapytanie z(druga, "select count(*) from RDB$DATABASE");
        z.wykonaj();
        QVERIFY(z.nastepny());
        // After disconnecting, the query's statement is unusable and wykonaj throws.
        druga.rozlacz();
        QVERIFY(!druga.polaczona());
        QVERIFY_THROWS_EXCEPTION(BladBazy, z.wykonaj());
        // Reconnecting the same Baza lets the same Zapytanie run again and return the row.
        db.polaczDrugie(druga);
        z.wykonaj();
        QVERIFY(z.nastepny());
        QCOMPARE(z.wartosc(0).toInt(), 1);

        // a statement that outlives its connection fails cleanly
        auto trzecia = std::make_unique<Baza>();
        db.polaczDrugie(*trzecia);
        Zapytanie osierocone(*trzecia, "select 1 from RDB$DATABASE");
        osierocone.wykonaj();
        // The Baza the query was built on is destroyed here, and the next run is expected to throw
        // BladBazy.
        trzecia.reset();
        QVERIFY_THROWS_EXCEPTION(BladBazy, osierocone.wykonaj());
    }

    // Each row is a path that cannot be opened and a fragment the error must contain; an empty
    // fragment only requires a non-empty message.
    void connectionFailures_data()
    {
        QTest::addColumn<QString>("sciezka");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("missing file") << "/nie/ma/takiej/BAZA.FDB"
                                      << "BAZA.FDB";
        QTest::newRow("not a database") << "/etc/hostname"
                                        << "";
        QTest::newRow("no server") << "127.0.0.1/1:/tmp/x.fdb"
                                   << "";
    }
    void connectionFailures()
    {
        QFETCH(QString, sciezka);
        QFETCH(QString, fragment);
        Baza b;
        ParametryPolaczenia p;
        p.sciezka = sciezka;
        try {
            b.polacz(p);
            QFAIL("connected");
        } catch (const BladBazy &e) {
            QVERIFY(!e.tekst().isEmpty());
            QVERIFY2(e.tekst().contains(fragment), qPrintable(e.tekst()));
        }
        // A failed connect leaves the Baza disconnected, and committing on it throws rather than
        // passing silently.
        QVERIFY(!b.polaczona());
        QVERIFY_THROWS_EXCEPTION(BladBazy, b.zatwierdzZachowujac());
    }

    // A prefix naming a host, with an optional port after a slash, marks a remote path; a drive
    // letter before a colon does not.
    void remotePathsAreRecognised_data()
    {
        QTest::addColumn<QString>("sciezka");
        QTest::addColumn<bool>("zdalna");
        QTest::newRow("local") << "/dane/TRAMBEL.FDB" << false;
        QTest::newRow("windows drive") << "C:\\Dane\\TRAMBEL.FDB" << false;
        QTest::newRow("host") << "serwer:/dane/TRAMBEL.FDB" << true;
        QTest::newRow("host and port") << "127.0.0.1/3050:C:\\Dane\\T.FDB" << true;
    }
    void remotePathsAreRecognised()
    {
        QFETCH(QString, sciezka);
        QFETCH(bool, zdalna);
        QCOMPARE(SciezkaZdalna(sciezka), zdalna);
    }

    void refusesToOverwriteADatabase()
    {
        Baza b;
        // The test database's own parameters point at an existing file, so creating a database
        // there must throw and leave b disconnected.
        QVERIFY_THROWS_EXCEPTION(BladBazy, UtworzBazeZeSchematem(b, db.parametry()));
        QVERIFY(!b.polaczona());
    }
};

QTEST_GUILESS_MAIN(TestBaza)
#include "tst_baza.moc"
