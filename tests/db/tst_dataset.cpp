#include "db/dataset.h"
#include "tests/support/baza_testowa.h"

#include <QTest>

namespace {
// The clients' dataset the way a catalogue window sets it up.
void ustawKlientow(Dataset &d)
{
    d.selectSql = {"select *", "from KLIENCI", "where NAZWA like :Wzor", "order by ID"};
    d.insertSql = {"insert into KLIENCI", "  (ID, NAZWA, EMAIL)", "values", "  (:ID, :NAZWA, :EMAIL)"};
    d.updateSql = {"update KLIENCI", "set", "  ID = :ID,", "  NAZWA = :NAZWA,", "  EMAIL = :EMAIL", "where", "  ID = :OLD_ID"};
    d.deleteSql = {"delete from KLIENCI", "where", "  ID = :OLD_ID"};
    d.refreshSql = {"select *", "from KLIENCI", "where", "  ID = :ID"};
    d.ustawGenerator("GEN_KLIENCI_ID");
    d.ustawParametr("Wzor", "%");
}
} // namespace

class TestDataset : public QObject {
    Q_OBJECT

    BazaTestowa db;

private slots:
    void insertEditDeleteThroughTheTexts()
    {
        Dataset d(db.baza());
        ustawKlientow(d);
        d.otworz();
        QVERIFY(d.pusty());
        QCOMPARE(d.biezacy(), -1);
        QCOMPARE(d.pole("NAZWA")->rozmiar, 64);
        QCOMPARE(d.pole("ID")->wymagane, true);

        d.dolacz();
        QCOMPARE(d.stan(), Dataset::Wstawianie);
        QVERIFY(d.wartosc("ID").isNull()); // drawn on post
        d.ustawWartosc("NAZWA", QString::fromUtf8("Bożena O'Neil"));
        d.zapisz();
        db.baza().zatwierdzZachowujac();
        QCOMPARE(d.stan(), Dataset::Przegladanie);
        const int id = d.wartosc("ID").toInt();
        QVERIFY(id > 0);
        QCOMPARE(d.liczbaWierszy(), 1);

        d.edytuj();
        d.ustawWartosc("EMAIL", "b@example.pl");
        QCOMPARE(d.wartosc("EMAIL").toString(), QString("b@example.pl"));
        d.zapisz();
        db.baza().zatwierdzZachowujac();
        QCOMPARE(JednaWartosc(db.baza(), "select EMAIL from KLIENCI where ID = :ID", {{"ID", id}}).toString(), QString("b@example.pl"));

        // a change of the key goes through :OLD_ID
        d.edytuj();
        d.ustawWartosc("ID", id + 100);
        d.zapisz();
        QCOMPARE(JednaWartosc(db.baza(), "select count(*) from KLIENCI where ID = :ID", {{"ID", id + 100}}).toInt(), 1);

        d.usun();
        QVERIFY(d.pusty());
        db.baza().zatwierdzZachowujac();
    }

    void failedPostKeepsWhatWasTyped()
    {
        Dataset d(db.baza());
        ustawKlientow(d);
        d.otworz();
        d.dolacz();
        d.ustawWartosc("NAZWA", "Za długi e-mail");
        d.ustawWartosc("EMAIL", QString(40, 'x'));
        const int przed = db.baza().nastepnyId("GEN_KLIENCI_ID");
        QVERIFY_THROWS_EXCEPTION(BladBazy, d.zapisz());
        db.baza().wycofajZachowujac();
        QCOMPARE(d.stan(), Dataset::Wstawianie);
        QCOMPARE(d.wartosc("NAZWA").toString(), QString::fromUtf8("Za długi e-mail"));
        // the generator's value was used up: IDs have gaps
        QCOMPARE(d.wartosc("ID").toInt(), przed + 1);
        d.ustawWartosc("EMAIL", "ok@example.pl");
        d.zapisz();
        db.baza().zatwierdzZachowujac();
        QCOMPARE(d.liczbaWierszy(), 1);
        d.anuluj();
    }

    void rowDeletedByAnotherWorkstation()
    {
        Wykonaj(db.baza(), "insert into KLIENCI (ID, NAZWA) values (500, 'znika')");
        db.baza().zatwierdzZachowujac();
        Dataset d(db.baza());
        ustawKlientow(d);
        d.otworz();
        QVERIFY(d.znajdz("ID", 500));
        Baza druga;
        db.polaczDrugie(druga);
        Wykonaj(druga, "delete from KLIENCI where ID = 500");
        druga.zatwierdzZachowujac();

        d.edytuj();
        d.ustawWartosc("NAZWA", "po zmianie");
        QVERIFY_THROWS_EXCEPTION(BladBazy, d.zapisz());
        d.anuluj();
        QVERIFY_THROWS_EXCEPTION(BladBazy, d.usun());
        const int wierszy = d.liczbaWierszy();
        d.odswiezWiersz(); // gone: dropped here too
        QCOMPARE(d.liczbaWierszy(), wierszy - 1);
        QVERIFY(!d.znajdz("ID", 500));
        db.baza().wycofajZachowujac();
    }

    void navigationLocateAndAfterScroll()
    {
        for (int i = 1; i <= 3; ++i)
            Wykonaj(db.baza(), "insert into KLIENCI (ID, NAZWA) values (:ID, :N)", {{"ID", 900 + i}, {"N", QString("K%1").arg(i)}});
        db.baza().zatwierdzZachowujac();
        Dataset d(db.baza());
        ustawKlientow(d);
        d.ustawParametr("Wzor", "K%");
        int wywolan = 0;
        d.poPrzewinieciu = [&] { ++wywolan; };
        d.otworz();
        QCOMPARE(d.liczbaWierszy(), 3);
        QCOMPARE(wywolan, 1);
        QCOMPARE(d.przesun(5), 2);
        QCOMPARE(d.wartosc("NAZWA").toString(), QString("K3"));
        QCOMPARE(d.przesun(1), 0);
        QCOMPARE(wywolan, 2);
        {
            Dataset::PrzewijanieWstrzymane wstrzymane(d);
            QVERIFY(d.znajdz("NAZWA", "K1"));
            QVERIFY(d.znajdz("ID", "902")); // a text finds an integer key
        }
        QCOMPARE(wywolan, 2);
        QCOMPARE(d.wartosc("ID").toInt(), 902);
        QVERIFY(!d.znajdz("NAZWA", "K9"));
        QCOMPARE(d.wartosc("ID").toInt(), 902);
        d.poPrzewinieciu = nullptr;

        // parameters survive a change of the text
        d.selectSql[3] = "order by NAZWA desc";
        d.otworz();
        QCOMPARE(d.wartosc("NAZWA").toString(), QString("K3"));
        QCOMPARE(d.nazwyParametrow(), QStringList{"Wzor"});
    }

    void generatorOnAppend()
    {
        Dataset d(db.baza());
        d.selectSql = {"select * from PARAMETRY where GRUPA = :Grupa"};
        d.insertSql = {"insert into PARAMETRY (ID, GRUPA, NAZWA, WARTOSC) values (:ID, :GRUPA, :NAZWA, :WARTOSC)"};
        d.ustawGenerator("GEN_PARAMETRY_ID", true);
        d.ustawParametr("Grupa", "G");
        d.otworz();
        d.dolacz();
        QVERIFY(d.wartosc("ID").toInt() > 0);
        d.anuluj();
        QCOMPARE(d.stan(), Dataset::Przegladanie);
        QVERIFY_THROWS_EXCEPTION(BladBazy, d.ustawWartosc("WARTOSC", "x"));
    }
};

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
