/*
 * Checks the schema of the test database. It counts user tables, generators and constraints
 * through the system tables, checks the delete rules, and checks how a few tables behave when rows
 * are inserted and deleted. After each test, cleanup calls wycofajZachowujac, so rows inserted by
 * one test are rolled back before the next. wstawZlecenie builds the smallest employee, client and
 * estimate chain that the child-table tests attach rows to.
 */
#include "db/zapytanie.h"
#include "tests/support/baza_testowa.h"

#include <QTest>

class TestSchemat : public QObject {
    Q_OBJECT

    BazaTestowa db;
    Baza &baza() { return db.baza(); }
    // Runs a single-value query and returns it as an int; used for the count(*) checks.
    int liczba(const QString &sql) { return JednaWartosc(baza(), sql).toInt(); }

    // Inserts employee, client and estimate, each with ID 1; the estimate refers to both other
    // rows.
    void wstawZlecenie()
    {
        Wykonaj(baza(), "insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, AKTYW) values (1, 'A', 'a', 'x', 'T')");
        Wykonaj(baza(), "insert into KLIENCI (ID, NAZWA) values (1, 'K')");
        Wykonaj(baza(), "insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, STATUS) values (1, 1, 1, 'N')");
    }

private slots:
    void cleanup() { baza().wycofajZachowujac(); }

    void tablesGeneratorsAndConstraints()
    {
        // Limits constraint queries to non-system tables, those whose system flag is null or 0.
        const QString nasze = "RDB$RELATION_NAME in (select RDB$RELATION_NAME from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0)";
        // Twelve user tables, each with its own GEN_ generator and primary key.
        QCOMPARE(liczba("select count(*) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"), 12);
        QCOMPARE(
            liczba(
                "select count(*) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$GENERATOR_NAME starting with 'GEN_'"),
            12);
        QCOMPARE(liczba("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' and " + nasze), 12);
        // Every UNIQUE constraint on these tables must be named with the UNQ_ prefix, which
        // oneSheetsRowPerEstimate relies on, and there must be at least three of them.
        QCOMPARE(liczba("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_TYPE = 'UNIQUE' and RDB$CONSTRAINT_NAME not "
                        "starting with 'UNQ_' and " +
                        nasze),
                 0);
        QVERIFY(liczba("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_TYPE = 'UNIQUE' and " + nasze) >= 3);
        // Three foreign keys cascade on delete and five do not.
        QCOMPARE(liczba("select count(*) from RDB$REF_CONSTRAINTS where RDB$DELETE_RULE = 'CASCADE'"), 3);
        QCOMPARE(liczba("select count(*) from RDB$REF_CONSTRAINTS where RDB$DELETE_RULE <> 'CASCADE'"), 5);
        // The database default character set must be UTF8.
        QCOMPARE(JednaWartosc(baza(), "select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE").toString(), QString("UTF8"));
    }

    // A new estimate starts with no cost and no lock holder.
    void freshEstimateAndUnlocking()
    {
        wstawZlecenie();
        Zapytanie z(baza(), "select KOSZT, BLOKUSER from ZLECENIA where ID = 1");
        z.wykonaj();
        QVERIFY(z.nastepny());
        QVERIFY(z.wartosc(0).isNull());
        QVERIFY(z.wartosc(1).isNull());
        // no employee has ID 0, and unlocking must still succeed
        QCOMPARE(Wykonaj(baza(), "update ZLECENIA set BLOKUSER = 0 where ID = 1"), quint64(1));
    }

    // Deleting an estimate removes its sheets row. Deleting a stage removes its KSCALONE1 rows,
    // and through them the KSCALONE2 rows.
    void deletingAParentTakesItsChildren()
    {
        wstawZlecenie();
        Wykonaj(baza(), "insert into ARKUSZE (ID, ZLECENIE_ID) values (1, 1)");
        Wykonaj(baza(), "insert into DB_USLUGI (ID, NAZWA, TYPMR) values (1, 'U', 'M')");
        Wykonaj(baza(), "insert into DB_ETAPY (ID, NAZWA) values (1, 'E')");
        Wykonaj(baza(), "insert into DB_KSCALONE1 (ID, ETAP_ID, NAZWA) values (1, 1, 'G')");
        Wykonaj(baza(), "insert into DB_KSCALONE2 (ID, DB_KSCALONE1_ID, USLUGA_ID, NAZWA) values (1, 1, 1, 'P')");
        Wykonaj(baza(), "delete from ZLECENIA where ID = 1");
        QCOMPARE(liczba("select count(*) from ARKUSZE"), 0);
        Wykonaj(baza(), "delete from DB_ETAPY where ID = 1");
        QCOMPARE(liczba("select count(*) from DB_KSCALONE1"), 0);
        QCOMPARE(liczba("select count(*) from DB_KSCALONE2"), 0);
        // but a client with an estimate is protected
        Wykonaj(baza(), "insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, STATUS) values (2, 1, 1, 'N')");
        // The first estimate was deleted above, so a second one is inserted; the client delete
        // must then fail with BladBazy.
        QVERIFY_THROWS_EXCEPTION(BladBazy, Wykonaj(baza(), "delete from KLIENCI where ID = 1"));
    }

    // ARKUSZE accepts only one row per ZLECENIE_ID. The rejection must name a UNQ_ constraint.
    void oneSheetsRowPerEstimate()
    {
        wstawZlecenie();
        Wykonaj(baza(), "insert into ARKUSZE (ID, ZLECENIE_ID) values (1, 1)");
        try {
            Wykonaj(baza(), "insert into ARKUSZE (ID, ZLECENIE_ID) values (2, 1)");
            QFAIL("second sheets row accepted");
        } catch (const BladBazy &e) {
            QVERIFY(e.tekst().contains("UNQ_"));
        }
    }
};

QTEST_GUILESS_MAIN(TestSchemat)
#include "tst_schemat.moc"
