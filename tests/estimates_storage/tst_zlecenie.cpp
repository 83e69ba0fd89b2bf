/*
 * Checks the single-estimate storage calls against the demo data: reading a header, the rule for
 * who may edit, the row lock kept in BLOKUSER and taken or freed from two connections, the
 * rounding of the cost total and the catalogue queries that feed an estimate. A second connection
 * from polaczDrugie stands for another workstation, so lock results are checked from the side that
 * did not take them. Each lock a test takes is freed before it returns, because the other lock
 * tests use the same lowest-ID estimate.
 */
#include "db/zapytanie.h"
#include "estimates/storage/zapytania_katalogu.h"
#include "estimates/storage/zlecenie.h"
#include "tests/support/baza_testowa.h"

#include <QTest>
#include <QThread>

#include <thread>

class TestZlecenie : public QObject {
    Q_OBJECT

    BazaTestowa db;
    Baza &baza() { return db.baza(); }

private slots:
    void initTestCase() { db.wypelnijDemo(); }

    void headerOfAnEstimate()
    {
        // The lowest ID of the demo data is a new, unlocked estimate with a name, client and
        // employee.
        const int id = JednaWartosc(baza(), "select min(ID) from ZLECENIA").toInt();
        const DaneZlecenia d = CzytajDaneZlecenia(baza(), id);
        QCOMPARE(d.id, id);
        QVERIFY(!d.nazwa.isEmpty());
        QVERIFY(!d.klient.isEmpty());
        QVERIFY(!d.pracownik.isEmpty());
        QCOMPARE(d.status, QString("N"));
        QVERIFY(!d.koszt.has_value());
        QCOMPARE(d.blokuser, 0);
        // An ID that does not exist throws instead of returning an empty header.
        QVERIFY_THROWS_EXCEPTION(BladBazy, CzytajDaneZlecenia(baza(), 999999));
    }

    void editability_data()
    {
        QTest::addColumn<int>("blokuser");
        QTest::addColumn<int>("uzytkownik");
        QTest::addColumn<bool>("szef");
        QTest::addColumn<bool>("manager");
        QTest::addColumn<bool>("edycja");
        // The estimate belongs to employee 7: its owner, the boss and the manager may edit it
        // while it is free, another worker may not, and any lock blocks everybody, even a lock
        // left by the user himself.
        QTest::newRow("owner") << 0 << 7 << false << false << true;
        QTest::newRow("other worker") << 0 << 8 << false << false << false;
        QTest::newRow("boss") << 0 << 8 << true << false << true;
        QTest::newRow("manager") << 0 << 8 << false << true << true;
        QTest::newRow("locked by another") << 9 << 7 << true << true << false;
        QTest::newRow("left locked by oneself") << 7 << 7 << false << false << false;
    }
    void editability()
    {
        QFETCH(int, blokuser);
        QFETCH(int, uzytkownik);
        QFETCH(bool, szef);
        QFETCH(bool, manager);
        QFETCH(bool, edycja);
        DaneZlecenia d;
        d.pracownikId = 7;
        d.blokuser = blokuser;
        QCOMPARE(MoznaEdytowacZlecenie(d, uzytkownik, szef, manager), edycja);
    }

    void onlyOneWorkstationTakesTheLock()
    {
        const int id = JednaWartosc(baza(), "select min(ID) from ZLECENIA").toInt();
        Baza druga;
        db.polaczDrugie(druga);
        // The first workstation to ask wins the lock; the second is refused and reads the first
        // one's ID and name as the holder.
        QVERIFY(ZablokujZlecenie(baza(), id, 2));
        QVERIFY(!ZablokujZlecenie(druga, id, 3));
        QCOMPARE(CzytajDaneZlecenia(druga, id).blokuser, 2);
        QCOMPARE(CzytajDaneZlecenia(druga, id).blokuserNazwisko, QString::fromUtf8("Zieliński Tomasz"));
        // the one who does not hold it cannot free it
        OdblokujZlecenie(druga, id, 3);
        QCOMPARE(CzytajDaneZlecenia(baza(), id).blokuser, 2);
        OdblokujZlecenie(baza(), id, 2);
        QCOMPARE(CzytajDaneZlecenia(druga, id).blokuser, 0);
        // Once freed, the lock can be taken from the other workstation.
        QVERIFY(ZablokujZlecenie(druga, id, 3));
        // a lock left by oneself is not taken again either
        QVERIFY(!ZablokujZlecenie(druga, id, 3));
        OdblokujZlecenie(druga, id, 3);
    }

    // Another workstation's update of the row, not yet committed, is what a take or a
    // release meets at the same moment: the take finds the estimate held, the release waits
    // for it and goes through.
    void concurrentChangesAreNoErrors()
    {
        const int id = JednaWartosc(baza(), "select min(ID) from ZLECENIA").toInt();
        Baza druga;
        db.polaczDrugie(druga);
        // An uncommitted update of the row from the second connection, so the first one meets the
        // conflict rather than a committed lock.
        Wykonaj(druga, "update ZLECENIA set BLOKUSER = 3 where ID = :Z", {{"Z", id}});
        // The take reports the estimate as held instead of raising the conflict as an error.
        QVERIFY(!ZablokujZlecenie(baza(), id, 2));
        // After the rollback nothing holds the row and the take succeeds.
        druga.wycofajZachowujac();
        QVERIFY(ZablokujZlecenie(baza(), id, 2));

        Wykonaj(druga, "update ZLECENIA set KOSZT = 1 where ID = :Z", {{"Z", id}});
        std::thread zatwierdz([&] {
            // The commit comes ten pauses of PrzerwaZwolnienia after the update, so the release
            // passes only if it waits or retries past that point rather than giving up at the
            // first conflict.
            QThread::msleep(10 * PrzerwaZwolnienia);
            druga.zatwierdzZachowujac();
        });
        const bool zwolnione = OdblokujZlecenie(baza(), id, 2);
        zatwierdz.join();
        QVERIFY(zwolnione);
        // Read on the second connection, so the release was committed.
        QCOMPARE(CzytajDaneZlecenia(druga, id).blokuser, 0);
    }

    void costTotal()
    {
        const int id = JednaWartosc(baza(), "select min(ID) from ZLECENIA").toInt();
        // The total is kept to two decimals: 1234,565 reads back as 1234,56.
        AktualizujKoszt(baza(), id, TekstNaKwote("1234,565"));
        QCOMPARE(*CzytajDaneZlecenia(baza(), id).koszt, TekstNaKwote("1234,56"));
    }

    void catalogueQueries()
    {
        // Price lists are read by kind; a kind with no rows gives an empty list rather than an
        // error.
        const QList<WierszCennika> materialy = CzytajCennik(baza(), "M");
        QVERIFY(!materialy.isEmpty());
        QCOMPARE(CzytajCennik(baza(), "X").size(), 0);
        const QList<WierszKosztuScalonego> pozycje = CzytajKosztyScalone(baza());
        // a service priced at two suppliers comes once, at the higher price, with that supplier
        const QList<WierszKosztuScalonego> beton = [&] {
            QList<WierszKosztuScalonego> w;
            for (const auto &p : pozycje)
                if (p.usluga == "Beton towarowy C20/25")
                    w << p;
            return w;
        }();
        QCOMPARE(beton.size(), 1); // only the automatic group "Fundamenty" uses it
        // The higher of the two supplier prices is the one kept.
        QCOMPARE(beton[0].cena, TekstNaKwote("412,00"));
        QCOMPARE(beton[0].dostawca, QString::fromUtf8("Skład Opału i Materiałów Żuraw"));
        for (const auto &p : pozycje) {
            QVERIFY(p.etap != "Instalacje");       // its only group is not automatic
            QVERIFY(p.usluga != "Fuga cementowa"); // not priced anywhere
            QVERIFY(p.grupa != "Strop monolityczny");
        }
        // in KOLEJ order of stage, group, position
        QCOMPARE(pozycje.first().etap, QString("Stan zerowy"));
        QCOMPARE(pozycje.first().pozycja, QString("Wykop fundamentowy"));

        const int strop = JednaWartosc(baza(), "select ID from DB_KSCALONE1 where NAZWA = 'Strop monolityczny'").toInt();
        // The group is read by ID even though it is absent from the merged costs, and all four of
        // its positions come back.
        const QList<WierszKosztuScalonego> wybrane = CzytajWybraneGrupy(baza(), {strop});
        QCOMPARE(wybrane.size(), 4);
        // The chosen IDs go into an in list placed just before the order by clause.
        QVERIFY(SqlWybranychGrup({strop, 5}).contains(QString("  and G.ID in (%1,5)\norder by").arg(strop)));
        // The five fixed costs come in their stored order, with transport of materials first.
        QCOMPARE(CzytajKosztyStale(baza()).size(), 5);
        QCOMPARE(CzytajKosztyStale(baza()).first().nazwa, QString::fromUtf8("Transport materiałów"));
    }
};

QTEST_GUILESS_MAIN(TestZlecenie)
#include "tst_zlecenie.moc"
