/*
 * Checks TDM and the Dataset helpers. It covers parameters in PARAMETRY, reference counting and
 * confirmed deletion, moving rows by KOLEJ, reopening, finding and sorting a Dataset, and building
 * lists from a table. wstaw and etapy commit the rows they insert. kolejnosci reads KOLEJ back in
 * ID order to show what a move stored. SkryptKomunikatow records the dialogs shown and answers
 * them from its odpowiedzi list.
 */
#include "db/uslugi_danych.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/skrypt_komunikatow.h"
#include "util/raport_bledu.h"

#include <QTest>

class TestUslugiDanych : public QObject {
    Q_OBJECT

    BazaTestowa db;
    Baza &baza() { return db.baza(); }

    // Runs one statement with optional named parameters and commits it.
    void wstaw(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametry = {})
    {
        Wykonaj(baza(), sql, parametry);
        baza().zatwierdzZachowujac();
    }

    // Stages with these KOLEJ values, in KOLEJ order, as the catalogue lists them.
    void etapy(Dataset &d, const QList<int> &kolejnosc)
    {
        // Replaces all stages: the i-th list value becomes the KOLEJ of stage ID i+1, named Ei+1.
        // The Dataset lists them by KOLEJ, then ID, and its update writes only KOLEJ, keyed on the
        // old ID.
        Wykonaj(baza(), "delete from DB_ETAPY");
        for (int i = 0; i < kolejnosc.size(); ++i)
            Wykonaj(baza(), "insert into DB_ETAPY (ID, NAZWA, KOLEJ) values (:ID, :N, :K)",
                    {{"ID", i + 1}, {"N", QString("E%1").arg(i + 1)}, {"K", kolejnosc[i]}});
        baza().zatwierdzZachowujac();
        d.selectSql = {"select *", "from DB_ETAPY", "order by KOLEJ, ID"};
        d.updateSql = {"update DB_ETAPY", "set", "  KOLEJ = :KOLEJ", "where", "  ID = :OLD_ID"};
        d.otworz();
    }
    // Returns KOLEJ in ID order, matching the order of the list given to etapy.
    QList<int> kolejnosci()
    {
        QList<int> wynik;
        Zapytanie z(baza(), "select KOLEJ from DB_ETAPY order by ID");
        z.wykonaj();
        while (z.nastepny())
            wynik << z.wartosc(0).toInt();
        return wynik;
    }

private slots:
    void parameters()
    {
        SkryptKomunikatow dialogi;
        TDM dm(baza());
        // A missing parameter returns the given default.
        QCOMPARE(dm.GetParametr("G", "N", "domyślna"), QString::fromUtf8("domyślna"));
        QVERIFY(dm.SetParametr("G", "N", "pierwsza"));
        QVERIFY(dm.SetParametr("G", "N", "druga"));
        QCOMPARE(dm.GetParametr("G", "N", ""), QString("druga"));
        // Writing the same group and name twice keeps one row holding the last value.
        QCOMPARE(JednaWartosc(baza(), "select count(*) from PARAMETRY where GRUPA = 'G'").toInt(), 1);

        QVERIFY(dm.SetParametr("B", "x", "True"));
        // Stored "True" reads as false even with true as the default, so only the lowercase text
        // that SetParametrBool writes counts as true. The default is used only when the parameter
        // is missing.
        QCOMPARE(dm.GetParametrBool("B", "x", true), false);
        QVERIFY(dm.SetParametrBool("B", "x", true));
        QCOMPARE(dm.GetParametr("B", "x", ""), QString("true"));
        QCOMPARE(dm.GetParametrBool("B", "x", false), true);
        QCOMPARE(dm.GetParametrBool("B", "brak", true), true);

        QVERIFY(dm.SetParametrKwota("K", "kwota", TekstNaKwote("1234,5")));
        // Amounts are stored with a non-breaking space between thousands and two decimals: 1234,5
        // becomes "1 234,50".
        QCOMPARE(dm.GetParametr("K", "kwota", ""), QString("1") + QChar(0x00A0) + "234,50");
        QCOMPARE(dm.GetParametrKwota("K", "kwota", Kwota()), TekstNaKwote("1234,5"));
        QVERIFY(dm.SetParametr("K", "kropka", "12.5"));
        // Reading also accepts a dot as the decimal mark, so "12.5" reads as 12,5.
        QCOMPARE(dm.GetParametrKwota("K", "kropka", Kwota()), TekstNaKwote("12,5"));
        QCOMPARE(dm.GetParametrKwota("K", "brak", Kwota::zCalkowitej(5)), Kwota::zCalkowitej(5));
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    void failedParameterWriteKeepsTheOldValue()
    {
        SkryptKomunikatow dialogi;
        TDM dm(baza());
        QVERIFY(dm.SetParametr("F", "N", "stara"));
        // A 65-character value is rejected. The write shows one error dialog and returns false,
        // and the old value stays.
        QVERIFY(!dm.SetParametr("F", "N", QString(65, 'x')));
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].naglowek, QString::fromUtf8("Błąd: UDM.SP.232"));
        QCOMPARE(dm.GetParametr("F", "N", ""), QString("stara"));
        // a later write still works: the transaction was rolled back, not lost
        QVERIFY(dm.SetParametr("F", "N", "nowa"));
        QCOMPARE(dm.GetParametr("F", "N", ""), QString("nowa"));
    }

    void deletingAfterTheReferenceCheck()
    {
        wstaw("insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, UPRAW, AKTYW) values (1, 'Admin', 'admin', 'x', 'A', 'T')");
        wstaw("insert into KLIENCI (ID, NAZWA) values (1, 'Z kosztorysem')");
        wstaw("insert into KLIENCI (ID, NAZWA) values (2, 'Bez kosztorysu')");
        wstaw("insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, STATUS) values (1, 1, 1, 'N')");
        wstaw("insert into DB_USLUGI (ID, NAZWA, TYPMR) values (1, 'Cement', 'M')");
        wstaw("insert into DB_ETAPY (ID, NAZWA, KOLEJ) values (1, 'Stan surowy', 1)");
        wstaw("insert into DB_KSCALONE1 (ID, ETAP_ID, NAZWA, AUTO, KOLEJ) values (1, 1, 'Fundamenty', 'T', 1)");
        wstaw("insert into DB_KSCALONE2 (ID, DB_KSCALONE1_ID, USLUGA_ID, NAZWA, MNOZNIK, KOLEJ) values (1, 1, 1, 'Cement', 2, 1)");

        TDM dm(baza());
        // Client 1 has one estimate and client 2 none. Service 1 is used only by the KSCALONE2
        // row, and employee 1 by the estimate.
        QCOMPARE(dm.LiczbaPowiazan("KLIENCI", "ID", 1), 1);
        QCOMPARE(dm.LiczbaPowiazan("KLIENCI", "ID", 2), 0);
        QCOMPARE(dm.LiczbaPowiazan("DB_USLUGI", "ID", 1), 1); // only a merged-cost position
        QCOMPARE(dm.LiczbaPowiazan("PRACOWNICY", "ID", 1), 1);
        // A table name containing a quote counts 0 instead of failing, while a key that is not a
        // number throws BladBazy.
        QCOMPARE(dm.LiczbaPowiazan("KLIENCI'--", "ID", 1), 0);
        QVERIFY_THROWS_EXCEPTION(BladBazy, dm.LiczbaPowiazan("KLIENCI", "ID", "1 or 1=1"));

        Dataset klienci(baza());
        klienci.selectSql = {"select *", "from KLIENCI", "order by ID"};
        klienci.deleteSql = {"delete from KLIENCI", "where", "  ID = :OLD_ID"};
        klienci.otworz();

        SkryptKomunikatow dialogi;
        // The Dataset opens on client 1, which has references, so UsunRekord shows an information
        // dialog and asks nothing.
        QVERIFY(!dm.UsunRekord("KLIENCI", klienci, "NAZWA", true));
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].tresc, QString::fromUtf8("Nie można usunąć wpisu ponieważ posiada powiązania w bazie danych."));
        QCOMPARE(dialogi.pokazane[0].ikona, int(IkonaInformacji));

        // Moves to row 1, client 2. The scripted answers refuse the first confirmation and accept
        // the second.
        klienci.przejdz(1);
        dialogi.odpowiedzi = {WynikNie, WynikTak};
        // After "No" nothing is deleted and both rows stay. The confirmation dialog's header is
        // the row's NAZWA value.
        QVERIFY(!dm.UsunRekord("KLIENCI", klienci, "NAZWA", true));
        QCOMPARE(dialogi.pokazane[1].naglowek, QString("Bez kosztorysu"));
        QCOMPARE(dialogi.pokazane[1].tresc, QString("Czy na pewno usunąć wybrany wpis?"));
        QCOMPARE(dialogi.pokazane[1].przyciski, int(PrzyciskTak | PrzyciskNie));
        QCOMPARE(klienci.liczbaWierszy(), 2);
        QVERIFY(dm.UsunRekord("KLIENCI", klienci, "NAZWA", true));
        // The rollback leaves one client, which shows that UsunRekord committed the delete itself.
        baza().wycofajZachowujac(); // committed already: nothing to undo
        QCOMPARE(JednaWartosc(baza(), "select count(*) from KLIENCI").toInt(), 1);
    }

    // Moving a row adds krok to its KOLEJ and subtracts krok from the neighbour's. For {1,5},
    // moving row 0 down gives 2 and 4. For {4,4} it gives 5 and 3. At either end nothing changes,
    // yet the call still succeeds.
    void movingRowsInKolejOrder_data()
    {
        QTest::addColumn<QList<int>>("przed");
        QTest::addColumn<int>("wiersz");
        QTest::addColumn<int>("krok");
        QTest::addColumn<QList<int>>("po");
        QTest::newRow("consecutive values swap") << QList<int>{1, 2, 3} << 0 << 1 << QList<int>{2, 1, 3};
        QTest::newRow("up") << QList<int>{1, 2, 3} << 2 << -1 << QList<int>{1, 3, 2};
        QTest::newRow("a gap of two meets") << QList<int>{1, 3} << 0 << 1 << QList<int>{2, 2};
        QTest::newRow("a wider gap only closes in") << QList<int>{1, 5} << 0 << 1 << QList<int>{2, 4};
        QTest::newRow("equal values swap order") << QList<int>{4, 4} << 0 << 1 << QList<int>{5, 3};
        QTest::newRow("down on the last row") << QList<int>{1, 2, 3} << 2 << 1 << QList<int>{1, 2, 3};
        QTest::newRow("up on the first row") << QList<int>{1, 2, 3} << 0 << -1 << QList<int>{1, 2, 3};
    }
    void movingRowsInKolejOrder()
    {
        QFETCH(QList<int>, przed);
        QFETCH(int, wiersz);
        QFETCH(int, krok);
        QFETCH(QList<int>, po);
        Dataset d(baza());
        etapy(d, przed);
        d.przejdz(wiersz);
        const int id = d.wartosc("ID").toInt();
        int wywolan = 0;
        d.poPrzewinieciu = [&] { ++wywolan; };
        // The current row must still be the moved stage, the scroll callback must not fire during
        // the move, and it must still be set afterwards.
        QVERIFY(PrzesunRekord(d, krok, true));
        QCOMPARE(kolejnosci(), po);
        QCOMPARE(d.wartosc("ID").toInt(), id);
        QCOMPARE(wywolan, 0);
        QVERIFY(d.poPrzewinieciu);
    }

    void reopeningAndFinding()
    {
        Dataset d(baza());
        etapy(d, {1, 2, 3});
        d.przejdz(2);
        Wykonaj(baza(), "update DB_ETAPY set NAZWA = 'zmieniony' where ID = 3");
        int wywolan = 0;
        d.poPrzewinieciu = [&] { ++wywolan; };
        // Reopening stays on the current row, so row 2 (ID 3) shows the uncommitted new name, and
        // the callback does not fire.
        OtworzTabele(d);
        QCOMPARE(d.wartosc("NAZWA").toString(), QString("zmieniony"));
        QCOMPARE(wywolan, 0);
        // The second argument selects by ID: 1 lands on ID 1, while row index 1 would be ID 2.
        OtworzTabele(d, 1);
        QCOMPARE(d.wartosc("ID").toInt(), 1);
        // When the last argument is true, the callback fires on each search, whether or not a row
        // is found. When it is false, the callback does not fire.
        QVERIFY(ZnajdzRekord(d, "NAZWA", "E2", true));
        QCOMPARE(wywolan, 1);
        QVERIFY(!ZnajdzRekord(d, "NAZWA", "nie ma", true));
        QCOMPARE(wywolan, 2);
        QVERIFY(ZnajdzRekord(d, "ID", 1, false));
        QCOMPARE(wywolan, 2);
        baza().wycofajZachowujac();
    }

    void sorting_data()
    {
        QTest::addColumn<QString>("biezace");
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("nowe");
        // Choosing the sorted column again flips its direction. Choosing another column, or
        // sorting from nothing, starts ascending.
        QTest::newRow("same column turns descending") << "NAZWA"
                                                      << "NAZWA"
                                                      << "NAZWA desc";
        QTest::newRow("again turns ascending") << "NAZWA desc"
                                               << "NAZWA"
                                               << "NAZWA";
        QTest::newRow("another column") << "NAZWA desc"
                                        << "KOLEJ"
                                        << "KOLEJ";
        QTest::newRow("from nothing") << ""
                                      << "ID"
                                      << "ID";
    }
    void sorting()
    {
        QFETCH(QString, biezace);
        QFETCH(QString, pole);
        QFETCH(QString, nowe);
        QCOMPARE(NoweSortowanie(biezace, pole), nowe);
    }

    void settingTheSortReopensOnTheSameRow()
    {
        Dataset d(baza());
        etapy(d, {1, 2, 3});
        d.przejdz(1);
        // Only the last select line, the order by, is replaced. The Dataset stays on ID 2, which
        // is still row 1 in descending order, and the first row becomes ID 3.
        QVERIFY(UstawSortowanie(d, "KOLEJ desc"));
        QCOMPARE(d.selectSql.last(), QString("order by KOLEJ desc"));
        QCOMPARE(d.wartosc("ID").toInt(), 2);
        QCOMPARE(d.biezacy(), 1);
        d.pierwszy();
        QCOMPARE(d.wartosc("ID").toInt(), 3);
        // a hand-edited stored sort never reaches the statement
        QVERIFY(!UstawSortowanie(d, "ID; delete from DB_ETAPY"));
        QVERIFY(!UstawSortowanie(d, "1,2"));
        QCOMPARE(d.selectSql.last(), QString("order by KOLEJ desc"));
        // A field qualified with a table alias passes the check. CzytajSortowanie splits "NAZWA
        // desc" into the field and a descending flag.
        QVERIFY(PoprawneSortowanie("Z.NAZWA desc"));
        const KolumnaSortowania k = CzytajSortowanie("NAZWA desc");
        QCOMPARE(k.pole, QString("NAZWA"));
        QVERIFY(k.malejaco);
        baza().wycofajZachowujac();
    }

    void lists()
    {
        wstaw("insert into DB_DOSTAWCY (ID, NAZWA, TYPMR) values (11, 'Hurtownia Żak', 'M')");
        wstaw("insert into DB_DOSTAWCY (ID, NAZWA, TYPMR) values (12, 'Alfa', 'M')");
        wstaw("insert into DB_DOSTAWCY (ID, NAZWA, TYPMR) values (13, NULL, 'M')");
        wstaw("insert into DB_DOSTAWCY (ID, NAZWA, TYPMR) values (14, 'Alfa', 'R')");
        TDM dm(baza());
        QStringList lista{"stare"};
        // The list is cleared first, so "stare" is gone. Rows are filtered, a null name is left
        // out, entries are sorted by name and written as ID=name.
        dm.BudujListeIdNazwa("DB_DOSTAWCY", "NAZWA", lista, "TYPMR = 'M'");
        QCOMPARE(lista, (QStringList{"12=Alfa", QString::fromUtf8("11=Hurtownia Żak")}));
        // The two 'Alfa' rows give one value, and the null name is again left out.
        dm.BudujListeNiepowtarzalnychWartosci("DB_DOSTAWCY", "NAZWA", lista);
        QCOMPARE(lista, (QStringList{"Alfa", QString::fromUtf8("Hurtownia Żak")}));

        SkryptKomunikatow dialogi;
        // For an unknown table the list ends up empty and one error dialog names the table and
        // field.
        dm.BudujListeIdNazwa("NIE_MA", "NAZWA", lista);
        QVERIFY(lista.isEmpty());
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].naglowek, QString::fromUtf8("Błąd: UDM.BLIN.286"));
        QVERIFY(dialogi.pokazane[0].tresc.startsWith("Tabela 'NIE_MA', Pole 'NAZWA'\n"));
    }
};

QTEST_GUILESS_MAIN(TestUslugiDanych)
#include "tst_uslugi_danych.moc"
