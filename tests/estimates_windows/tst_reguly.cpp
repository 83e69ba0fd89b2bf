/*
 * Checks the pure rules behind the estimates windows: which list actions are enabled for a given
 * user, row and lock; when an estimate's required fields are complete; what a status change does
 * to the completion date; and which values a copied estimate takes. Each rule is a free function
 * called with a Sesja built in the test, so no window or database is needed. The data-driven tests
 * pair a `_data` slot that fills a QTest table with a slot that fetches each row and compares.
 */
#include "estimates/windows/akcje_listy.h"
#include "estimates/windows/dane_kosztorysu.h"

#include <QTest>

// These declarations let the enums be stored as QTest table columns and read back with QFETCH.
Q_DECLARE_METATYPE(AkcjaListy)
Q_DECLARE_METATYPE(SkutekZmianyStatusu)

class TestReguly : public QObject {
    Q_OBJECT

private slots:
    // User 7 on a row of owner 7 (own) or 8 (another's), with the lock holder given.
    void listActions_data()
    {
        QTest::addColumn<AkcjaListy>("akcja");
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("wlasciciel");
        QTest::addColumn<int>("blokuser");
        QTest::addColumn<bool>("otworzObce");
        QTest::addColumn<bool>("wlaczona");
        using A = AkcjaListy;
        // A blokuser of 0 marks an unlocked row, which is why the "nothing to free" row below
        // expects false even for the boss.
        QTest::newRow("worker opens own") << A::aOtworz << "" << 7 << 0 << false << true;
        QTest::newRow("worker opens another's") << A::aOtworz << "" << 8 << 0 << false << false;
        QTest::newRow("worker opens another's, allowed") << A::aOtworz << "" << 8 << 0 << true << true;
        QTest::newRow("manager opens another's") << A::aOtworz << "M" << 8 << 0 << false << true;
        QTest::newRow("worker edits own") << A::aEdytuj << "" << 7 << 0 << false << true;
        // The open-others permission does not extend to editing: with role "A" and otworzObce set,
        // editing another's row stays off.
        QTest::newRow("worker edits another's, allowed to open") << A::aEdytuj << "A" << 8 << 0 << true << false;
        QTest::newRow("boss edits another's") << A::aEdytuj << "S" << 8 << 0 << false << true;
        QTest::newRow("worker deletes own") << A::aUsun << "A" << 7 << 0 << false << false;
        QTest::newRow("manager deletes") << A::aUsun << "M" << 8 << 0 << false << true;
        // Printing another's row stays off even when otworzObce would let the worker open it.
        QTest::newRow("worker prints another's") << A::aDrukuj << "" << 8 << 0 << true << false;
        // A worker may free a lock only when he holds it on his own row; the next two rows break
        // one of those conditions each.
        QTest::newRow("worker frees his own lock") << A::aOdblokuj << "" << 7 << 7 << false << true;
        QTest::newRow("worker frees another's lock on own") << A::aOdblokuj << "" << 7 << 9 << false << false;
        QTest::newRow("worker frees a lock on another's") << A::aOdblokuj << "" << 8 << 8 << true << false;
        QTest::newRow("boss frees any lock") << A::aOdblokuj << "S" << 8 << 9 << false << true;
        QTest::newRow("nothing to free") << A::aOdblokuj << "S" << 8 << 0 << false << false;
        QTest::newRow("worker copies own") << A::aKopiujKosztorys << "" << 7 << 0 << false << true;
        QTest::newRow("worker copies another's") << A::aKopiujKosztorys << "" << 8 << 0 << false << false;
        QTest::newRow("worker copies another's, allowed to open") << A::aKopiujKosztorys << "" << 8 << 0 << true << true;
        // A lock held by someone else does not stop the manager from copying.
        QTest::newRow("manager copies another's locked") << A::aKopiujKosztorys << "M" << 8 << 9 << false << true;
    }
    void listActions()
    {
        QFETCH(AkcjaListy, akcja);
        QFETCH(QString, role);
        QFETCH(int, wlasciciel);
        QFETCH(int, blokuser);
        QFETCH(bool, otworzObce);
        QFETCH(bool, wlaczona);
        Sesja s;
        s.ZalogowanyID = 7;
        UstawRole(s, role);
        // The second argument says the list is open; the row always carries 42 with the owner and
        // lock holder from the table.
        QCOMPARE(AkcjaListyWlaczona(akcja, true, WierszListy{42, wlasciciel, blokuser}, s, otworzObce), wlaczona);
    }

    // An empty or closed list leaves only what needs no row.
    void listActionsWithoutARow()
    {
        Sesja szef;
        szef.ZalogowanyID = 7;
        szef.RolaSzef = true;
        // Casting every integer below LiczbaAkcjiListy to AkcjaListy relies on the actions being
        // numbered from 0 without gaps.
        for (int a = 0; a < LiczbaAkcjiListy; ++a) {
            const auto akcja = AkcjaListy(a);
            const bool bezWiersza = akcja == AkcjaListy::aDodaj || akcja == AkcjaListy::aSzukaj || akcja == AkcjaListy::aSzukaj2 ||
                                    akcja == AkcjaListy::aPrzeladuj || akcja == AkcjaListy::aKopiuj;
            // An empty WierszListy disables every row action even for the boss with otworzObce
            // set.
            QCOMPARE(AkcjaListyWlaczona(akcja, true, WierszListy{}, szef, true), bezWiersza);
            // With the list closed, even a full own row leaves only search, reload and copy
            // enabled; adding is switched off too.
            QCOMPARE(AkcjaListyWlaczona(akcja, false, WierszListy{42, 7, 7}, szef, true), bezWiersza && akcja != AkcjaListy::aDodaj);
        }
    }

    void okNeedsNameClientAndDeadline_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<int>("klient");
        QTest::addColumn<QDate>("termin");
        QTest::addColumn<bool>("ok");
        // Only the date's validity matters here; an invalid QDate() is what counts as no deadline.
        const QDate dzis(2024, 2, 29);
        QTest::newRow("all there") << "Dom" << 3 << dzis << true;
        // A name of spaces alone fails, so the name is judged after whitespace is ignored.
        QTest::newRow("blank name") << "   " << 3 << dzis << false;
        // A client id of 0 counts as no client.
        QTest::newRow("no client") << "Dom" << 0 << dzis << false;
        QTest::newRow("no deadline") << "Dom" << 3 << QDate() << false;
    }
    void okNeedsNameClientAndDeadline()
    {
        QFETCH(QString, nazwa);
        QFETCH(int, klient);
        QFETCH(QDate, termin);
        QFETCH(bool, ok);
        QCOMPARE(DaneKosztorysuKompletne(nazwa, klient, termin), ok);
    }

    void statusChange_data()
    {
        QTest::addColumn<QString>("stary");
        QTest::addColumn<QString>("nowy");
        QTest::addColumn<bool>("data");
        QTest::addColumn<SkutekZmianyStatusu>("skutek");
        using S = SkutekZmianyStatusu;
        // Moving to "W" fills today's date only when none is set; with a date already present
        // nothing changes.
        QTest::newRow("completed without a date") << "N"
                                                  << "W" << false << S::DataDzisiejsza;
        QTest::newRow("completed with a date") << "A"
                                               << "W" << true << S::BezZmian;
        // Leaving "W" for "N" or "A" while a date is set asks whether to clear it rather than
        // clearing it outright.
        QTest::newRow("back to new with a date") << "W"
                                                 << "N" << true << S::PytanieOWyzerowanie;
        QTest::newRow("cancelled with a date") << "W"
                                               << "A" << true << S::PytanieOWyzerowanie;
        QTest::newRow("cancelled without a date") << "N"
                                                  << "A" << false << S::BezZmian;
        QTest::newRow("same status") << "W"
                                     << "W" << false << S::BezZmian;
    }
    void statusChange()
    {
        QFETCH(QString, stary);
        QFETCH(QString, nowy);
        QFETCH(bool, data);
        QFETCH(SkutekZmianyStatusu, skutek);
        QCOMPARE(ZmianaStatusu(stary, nowy, data), skutek);
    }

    // A copy belongs to whoever copies it, starts today as new, and keeps the client, the
    // category and the deadline; its name is cut to what the column holds.
    void copyValues()
    {
        Sesja s;
        s.ZalogowanyID = 7;
        s.ZalogowanyNazwisko = "Kamiński Łukasz";
        DaneZlecenia zrodlo;
        zrodlo.id = 42;
        zrodlo.nazwa = "Dom Gąsieniców";
        zrodlo.klientId = 3;
        zrodlo.klient = "Jan Kowalski";
        zrodlo.pracownikId = 8;
        zrodlo.status = "W";
        zrodlo.kategoria = "Domy";
        zrodlo.dataU = QDate(2020, 1, 2);
        zrodlo.dataZ = QDate(2020, 5, 6);
        zrodlo.termin = QDate(2020, 4, 30);
        // dzis differs from every source date, so the dataU check proves the copy's start date
        // comes from this argument.
        const QDate dzis(2026, 12, 13);
        const DaneZlecenia k = KopiaZlecenia(zrodlo, s, dzis);
        // The copy's id is reset to 0 and its owner and owner name are taken from the session, not
        // from zrodlo.
        QCOMPARE(k.id, 0);
        QCOMPARE(k.nazwa, QString("Kopia – Dom Gąsieniców"));
        QCOMPARE(k.klientId, 3);
        QCOMPARE(k.klient, QString("Jan Kowalski"));
        QCOMPARE(k.pracownikId, 7);
        QCOMPARE(k.pracownik, QString("Kamiński Łukasz"));
        QCOMPARE(k.status, QString("N"));
        QCOMPARE(k.kategoria, QString("Domy"));
        QCOMPARE(k.dataU, dzis);
        // The completion date is not carried over.
        QVERIFY(!k.dataZ.isValid());
        QCOMPARE(k.termin, QDate(2020, 4, 30));

        zrodlo.nazwa = QString(64, u'x');
        // Worked case: the prefix "Kopia – " is 8 characters, so a 64-character source name keeps
        // 56 of its characters and the result is exactly 64 long.
        QCOMPARE(KopiaZlecenia(zrodlo, s, dzis).nazwa, "Kopia – " + QString(56, u'x'));
    }
};

// Runs the tests with a core application only, since no widgets are created.
QTEST_GUILESS_MAIN(TestReguly)
#include "tst_reguly.moc"
