/*
 * Checks how GenerujArkusz builds fresh sheets from DaneKatalogu: the merged-cost sheet 3 with
 * stage, group and position rows, the price lists 1 and 2, the fixed-cost sheet 4, and the empty
 * derived sheets 5 to 7. Each test fills only the catalogue lists it needs, generates one sheet by
 * number, and reads cells back with Arkusz::tekst(column, row), where row 0 is the header. Column
 * indexes come either from the generated sheet (KolumnyKosztowScalonych, Arkusz::kolumna) or from
 * fixed numbers. The last test covers the sheet codes "A1" to "A7" and parsing them back into
 * numbers.
 */
#include "katalog_testowy.h"

#include "estimates/engine/generowanie.h"
#include "estimates/engine/uklad.h"

#include <QTest>

namespace {

// Sheet 3 as lines "kind|ETAP|GRUPA|POZYCJA|CENA|MNOŻNIK|DOSTAWCA|EID|GID|PID", one per row.
QStringList Wiersze(const Arkusz &a3)
{
    // Column indexes are built from the generated sheet itself; the loop starts at row 1 because
    // row 0 holds the captions.
    const KolumnyKosztowScalonych k(a3);
    QStringList wynik;
    for (int w = 1; w < a3.wiersze(); ++w) {
        // Ten cells are joined by '|', so empty cells leave adjacent pipes: a stage row "E|01.
        // Etap 1||||||1||" has text only in the kind, ETAP and EID cells.
        wynik << QStringList{a3.tekst(k.rodzaj, w), a3.tekst(k.Etap, w),    a3.tekst(k.Grupa, w),    a3.tekst(k.Pozycja, w),
                             a3.tekst(k.cena, w),   a3.tekst(k.mnoznik, w), a3.tekst(k.dostawca, w), a3.tekst(k.eid, w),
                             a3.tekst(k.gid, w),    a3.tekst(k.pid, w)}
                     .join(u'|');
    }
    return wynik;
}

// Takes the record by value and returns a copy with another supplier and price; the price text is
// parsed by TekstNaKwote, so it uses a decimal comma, as in "7,5".
WierszKosztuScalonego UDostawcy(WierszKosztuScalonego r, const QString &dostawca, const QString &cena)
{
    r.dostawca = dostawca;
    r.cena = TekstNaKwote(cena);
    return r;
}

} // namespace

class TestGenerowania : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs the catalogue records with the expected sheet 3 lines from Wiersze. A group
    // row is emitted before the positions of each new group, and prices and multipliers are shown
    // with two decimals ("1234,5" becomes "1234,50" and "0,5" becomes "0,50").
    void kosztyScalone_data()
    {
        QTest::addColumn<QList<WierszKosztuScalonego>>("rekordy");
        QTest::addColumn<QStringList>("wiersze");

        // Groups 10 and 11 share stage 1, so only one E row is expected, with a new G row where
        // the group changes.
        QTest::newRow("etap, grupa, pozycje") << QList{Pozycja(1, 10, 100, "1234,5", "2"), Pozycja(1, 10, 101, "3", "0,5"),
                                                       Pozycja(1, 11, 102, "1", "1")}
                                              << QStringList{"E|01.  Etap 1||||||1||",
                                                             "G||Grupa 10|||||1|10|",
                                                             "P|||Pozycja 100|1234,50|2,00|Hurtownia|1|10|100",
                                                             "P|||Pozycja 101|3,00|0,50|Hurtownia|1|10|101",
                                                             "G||Grupa 11|||||1|11|",
                                                             "P|||Pozycja 102|1,00|1,00|Hurtownia|1|11|102"};
        // The catalogue's price list may hold a service at several suppliers.
        QTest::newRow("usługa u dwóch dostawców: raz, po wyższej cenie")
            << QList{UDostawcy(Pozycja(1, 10, 100, "", "1"), "Tani", "5"), UDostawcy(Pozycja(1, 10, 100, "", "1"), "Drogi", "7,5"),
                     UDostawcy(Pozycja(1, 10, 100, "", "1"), "Też drogi", "7,5")}
            << QStringList{"E|01.  Etap 1||||||1||", "G||Grupa 10|||||1|10|", "P|||Pozycja 100|7,50|1,00|Drogi|1|10|100"};
        // Stage 2 has no priced automatic positions: the query returns nothing of it.
        QTest::newRow("etap bez pozycji nie występuje")
            << QList{Pozycja(1, 10, 100, "1", "1"), Pozycja(3, 30, 300, "1", "1")}
            << QStringList{"E|01.  Etap 1||||||1||", "G||Grupa 10|||||1|10|", "P|||Pozycja 100|1,00|1,00|Hurtownia|1|10|100",
                           "E|03.  Etap 3||||||3||", "G||Grupa 30|||||3|30|", "P|||Pozycja 300|1,00|1,00|Hurtownia|3|30|300"};
        // Stages with equal order numbers may come interleaved from the query.
        QTest::newRow("przeplecione etapy w jednym bloku")
            << QList{Pozycja(1, 10, 100, "1", "1"), Pozycja(2, 20, 200, "1", "1"), Pozycja(1, 10, 101, "1", "1")}
            << QStringList{"E|01.  Etap 1||||||1||",
                           "G||Grupa 10|||||1|10|",
                           "P|||Pozycja 100|1,00|1,00|Hurtownia|1|10|100",
                           "P|||Pozycja 101|1,00|1,00|Hurtownia|1|10|101",
                           "E|02.  Etap 2||||||2||",
                           "G||Grupa 20|||||2|20|",
                           "P|||Pozycja 200|1,00|1,00|Hurtownia|2|20|200"};
        // With no records the sheet still holds a single data row, and all ten of its cells are
        // empty.
        QTest::newRow("pusty katalog: jeden pusty wiersz") << QList<WierszKosztuScalonego>{} << QStringList{"|||||||||"};
    }

    void kosztyScalone()
    {
        QFETCH(QList<WierszKosztuScalonego>, rekordy);
        DaneKatalogu dane;
        dane.kosztyScalone = rekordy;
        // QTEST compares the rendered lines with the "wiersze" column of the current data row.
        QTEST(Wiersze(GenerujArkusz(ArkuszKosztyScalone, dane)), "wiersze");
    }

    // The record is a work item (typMR "R"). Cells outside the ten compared above are checked
    // here: the sheet has 20 columns, row 1 is the stage, row 2 the group and row 3 the position.
    void kosztyScaloneUkryteKolumny()
    {
        DaneKatalogu dane;
        WierszKosztuScalonego r = Pozycja(4, 40, 400, "2", "3");
        r.typMR = QStringLiteral("R");
        dane.kosztyScalone = {r};
        const Arkusz a3 = GenerujArkusz(ArkuszKosztyScalone, dane);
        const KolumnyKosztowScalonych k(a3);
        QCOMPARE(a3.kolumny(), 20);
        // Only position rows carry the stage's order number when generated.
        QCOMPARE(a3.tekst(k.nrEtapu, 1), QString());
        // The group row carries its own unit, "m2", separately from the position's unit "szt".
        QCOMPARE(a3.tekst(k.gjm, 2), QStringLiteral("m2"));
        QCOMPARE(a3.tekst(k.typ, 3), QStringLiteral("Robota"));
        const QStringList pozycja{a3.tekst(k.nrEtapu, 3), a3.tekst(k.jm, 3),  a3.tekst(k.usluga, 3), a3.tekst(k.uid, 3),
                                  a3.tekst(k.cid, 3),     a3.tekst(k.did, 3), a3.tekst(k.kwota, 3)};
        // On a freshly generated sheet the position's KWOTA is empty; it is filled in only by a
        // recalculation.
        QCOMPARE(pozycja, (QStringList{"4", "szt", "Usługa 400", "1400", "2400", "1", ""}));
    }

    void cenniki_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<QStringList>("naglowek");
        QTest::newRow("materiały") << int(ArkuszMaterialy) << QStringList{"", "MATERIAŁ", "HURTOWNIA", "CENA", "JM"};
        QTest::newRow("robocizna") << int(ArkuszRobocizna) << QStringList{"", "ROBOTA", "WYKONAWCA", "STAWKA", "JM"};
    }

    void cenniki()
    {
        QFETCH(int, nr);
        DaneKatalogu dane;
        // The expectations show 12345000 units displayed as "1234,50" and 5 units as "0,00", so
        // the amount is rounded to two decimals for display.
        const QList<WierszCennika> cennik{{"Cegła pełna", "Hurt-Bud", Kwota::zJednostek(12345000), "szt"},
                                          {"Piasek", "Żwirownia", Kwota::zJednostek(5), "t"}};
        (nr == ArkuszMaterialy ? dane.materialy : dane.roboty) = cennik;
        const Arkusz a = GenerujArkusz(nr, dane);
        QStringList naglowek;
        for (int k = 0; k < a.kolumny(); ++k)
            naglowek << a.tekst(k, 0);
        QTEST(naglowek, "naglowek");
        // One header row plus one row per price-list entry.
        QCOMPARE(a.wiersze(), 3);
        QCOMPARE(a.tekst(3, 1), QStringLiteral("1234,50"));
        QCOMPARE(a.tekst(3, 2), QStringLiteral("0,00"));
        QCOMPARE(a.tekst(2, 2), QStringLiteral("Żwirownia"));
        // Column 0 has a fixed width, and every other column is clamped between 80 and 800,
        // whatever the length of its texts.
        QCOMPARE(a.szerokosc(0), 50);
        for (int k = 1; k < a.kolumny(); ++k)
            QVERIFY(a.szerokosc(k) >= 80 && a.szerokosc(k) <= 800);
    }

    void kosztyStale()
    {
        DaneKatalogu dane;
        // The last two fields, 7 and 3, reappear as the last two columns of the cost row, and the
        // name takes the "03." prefix that stage rows also use.
        dane.kosztyStale = {{"Transport", Kwota::zCalkowitej(100), "km", 7, 3}};
        const Arkusz a4 = GenerujArkusz(ArkuszKosztyStale, dane);
        QCOMPARE(a4.wiersze(), 3);
        QStringList wiersz, suma;
        for (int k = 1; k < a4.kolumny(); ++k) {
            wiersz << a4.tekst(k, 1);
            suma << a4.tekst(k, 2);
        }
        QCOMPARE(wiersz, (QStringList{"03.  Transport", "100,00", "km", "", "", "P", "7", "3"}));
        // The closing row has kind "S" and the caption "Suma:", and it is always generated, even
        // for a single cost.
        QCOMPARE(suma, (QStringList{"Suma:", "", "", "", "", "S", "", ""}));
    }

    void arkuszePochodne_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<int>("kolumny");
        // The sheet and its expected column count are given by each data row; the widths list has
        // four entries, for columns 0 to 3.
        QTest::addColumn<QList<int>>("szerokosci"); // of columns 0 to 3
        QTest::newRow("kosztorys") << int(ArkuszKosztorys) << 17 << QList<int>{50, 60, 155, 102};
        QTest::newRow("zestawienie") << int(ArkuszZestawienie) << 9 << QList<int>{50, 300, 140, 70};
        QTest::newRow("rozbicie") << int(ArkuszRozbicie) << 13 << QList<int>{50, 60, 60, 200};
    }

    // Fresh sheets 5 to 7 hold only their header and totals rows.
    void arkuszePochodne()
    {
        QFETCH(int, nr);
        // An empty catalogue is enough here, because the derived sheets do not take content from
        // it when generated.
        const Arkusz a = GenerujArkusz(nr, {});
        QTEST(a.kolumny(), "kolumny");
        QCOMPARE(a.wiersze(), 2);
        QCOMPARE(a.tekst(0, 0), QStringLiteral("Lp"));
        QCOMPARE(a.tekst(1, 1), QStringLiteral("RAZEM:"));
        // The totals row is found by its "Rodzaj" caption and has kind "S", like the totals row of
        // sheet 4.
        QCOMPARE(a.tekst(a.kolumna(u"Rodzaj"), 1), QStringLiteral("S"));
        QList<int> szerokosci;
        for (int k = 0; k < 4; ++k)
            szerokosci << a.szerokosc(k);
        QTEST(szerokosci, "szerokosci");
    }

    void kodyArkuszy()
    {
        // The codes are joined by commas without spaces, and ArkuszeWKodach turns them back into
        // sheet numbers, both for the full list and for a single code.
        QCOMPARE(WszystkieKodyArkuszy(), QStringLiteral("A1,A2,A3,A4,A5,A6,A7"));
        QCOMPARE(ArkuszeWKodach(WszystkieKodyArkuszy()), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(ArkuszeWKodach(QStringLiteral("A5")), QList<int>{5});
    }
};

// Runs the slots without a GUI application object, so no display is needed.
QTEST_GUILESS_MAIN(TestGenerowania)
#include "tst_generowanie.moc"
