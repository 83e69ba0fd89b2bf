/*
 * Tests parts of the XLS export. LiczbaWTekscie reads Polish-formatted cell text as a number in
 * three modes. UkladEksportu maps each sheet's kept columns and rewrites formulas using the
 * references OdwolaniaFormuly finds. SkoroszytXls exports a whole workbook whose sum formula is
 * too long for the format. The last test lists the cells a formula refers to.
 */
#include "estimates/export/eksport_xls.h"
#include "estimates/export/liczba_w_tekscie.h"
#include "estimates/export/uklad_eksportu.h"
#include "tests/estimates/katalog_testowy.h"
#include "xls/xls_file.h"

#include <QTest>

// Lets the enum be used as a QTest data column.
Q_DECLARE_METATYPE(OdczytLiczby)

class TestEksportCzesci : public QObject {
    Q_OBJECT

private slots:
    void polishNumbers_data()
    {
        const QString nbsp(QChar(0x00A0));
        QTest::addColumn<OdczytLiczby>("odczyt");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("liczba");
        QTest::addColumn<double>("wartosc");
        // The displayed form groups digits in threes with a non-breaking space, uses a comma for
        // decimals, and may end in %, which divides by 100.
        const auto w = OdczytLiczby::Wyswietlany;
        QTest::newRow("amount") << w << "1" + nbsp + "234,50" << true << 1234.5;
        QTest::newRow("millions") << w << "12" + nbsp + "345" + nbsp + "678,90" << true << 12345678.9;
        QTest::newRow("ungrouped") << w << "1234,5" << true << 1234.5;
        QTest::newRow("negative") << w << "-0,12" << true << -0.12;
        QTest::newRow("integer") << w << "10" << true << 10.0;
        QTest::newRow("percent") << w << "5%" << true << 0.05;
        QTest::newRow("decimal percent") << w << "5,5%" << true << 0.055;
        QTest::newRow("almost a number") << w << "12,5x" << false << 0.0;
        QTest::newRow("ordinary spaces") << w << "1 234,5 6" << false << 0.0;
        // A group of two digits after the separator makes the text not a number.
        QTest::newRow("bad grouping") << w << "12" + nbsp + "34,00" << false << 0.0;
        // A point is rejected in the displayed form but accepted in the amount form below.
        QTest::newRow("point") << w << "12.5" << false << 0.0;
        QTest::newRow("placeholder") << w << "???" << false << 0.0;
        QTest::newRow("empty") << w << "" << false << 0.0;
        QTest::newRow("row label") << w << "01.  Stan zerowy" << false << 0.0;
        // Where the engine reads amounts, the file reads every form the engine reads.
        const auto k = OdczytLiczby::Kwota;
        QTest::newRow("amount column: grouped") << k << "1" + nbsp + "234,50" << true << 1234.5;
        QTest::newRow("amount column: ordinary space") << k << "1 000" << true << 1000.0;
        QTest::newRow("amount column: point") << k << "7.5" << true << 7.5;
        QTest::newRow("amount column: plus") << k << "+5" << true << 5.0;
        QTest::newRow("amount column: leading comma") << k << ",5" << true << 0.5;
        QTest::newRow("amount column: trailing point") << k << "5." << true << 5.0;
        QTest::newRow("amount column: placeholder") << k << "???" << false << 0.0;
        QTest::newRow("amount column: out of range") << k << "#LICZBA!" << false << 0.0;
        // The amount form accepts spaces, points, a plus sign and a bare leading or trailing
        // separator, but not a percent sign.
        QTest::newRow("amount column: percent sign") << k << "5%" << false << 0.0;
        QTest::newRow("amount column: empty") << k << "" << false << 0.0;
        const auto p = OdczytLiczby::Procent;
        QTest::newRow("rate: shown") << p << "7,5%" << true << 0.075;
        // In the rate form a bare number is divided by 100 too, so "7.5" and "7,5%" both give
        // 0.075.
        QTest::newRow("rate: stored") << p << "7.5" << true << 0.075;
        QTest::newRow("rate: whole") << p << "23%" << true << 0.23;
        QTest::newRow("rate: text") << p << "dużo%" << false << 0.0;
    }
    void polishNumbers()
    {
        QFETCH(OdczytLiczby, odczyt);
        QFETCH(QString, tekst);
        QFETCH(bool, liczba);
        QFETCH(double, wartosc);
        const std::optional<double> wynik = LiczbaWTekscie(tekst, odczyt);
        QCOMPARE(wynik.has_value(), liczba);
        // The value is compared only when text was read as a number; QCOMPARE on doubles compares
        // fuzzily, so 0.055 need not match bit for bit.
        if (liczba)
            QCOMPARE(*wynik, wartosc);
    }

    void movedFormulas_data()
    {
        QTest::addColumn<int>("arkusz");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("przeniesiona");
        // sheet 5 keeps columns 1-6 and 11, 13; sheet 4 is not exported; sheet 3 keeps all
        QTest::newRow("unchanged") << 5 << "=C7*E7"
                                   << "=C7*E7";
        // Column K is engine column 11, the kept column at index 6, so it becomes G; M, column 13,
        // is at index 7 and becomes H. Row numbers do not change.
        QTest::newRow("shifted past removed columns") << 5 << "=SUM(K2:K9)+M3"
                                                      << "=SUM(G2:G9)+H3";
        // A reference to a dropped column drops the whole formula, shown as an empty string.
        QTest::newRow("removed column") << 5 << "=I7-G7"
                                        << "";
        // A reference to the unexported sheet 4 drops the formula too.
        QTest::newRow("sheet not exported") << 5 << "=F7+('Koszty stałe'!$E$9/$F$30*F7)"
                                            << "";
        QTest::newRow("other sheet, absolute") << 7 << "='Koszty scalone'!D12*$F$3"
                                               << "='Koszty scalone'!D12*$F$3";
        QTest::newRow("other sheet, removed column") << 6 << "=Kosztorys!G4"
                                                     << "";
        // Sheet 6 refers to sheet 5, whose column mapping applies: K becomes G.
        QTest::newRow("other sheet, shifted") << 6 << "=Kosztorys!K4"
                                              << "=Kosztorys!G4";
        QTest::newRow("constants") << 5 << "=0+F2+F9"
                                   << "=0+F2+F9";
        QTest::newRow("function names are no references") << 5 << "=F7+IF($F$30,F7/$F$30,0)"
                                                          << "=F7+IF($F$30,F7/$F$30,0)";
        QTest::newRow("rounding keeps its places") << 5 << "=ROUND(K7+K7*M7,2)"
                                                   << "=ROUND(G7+G7*H7,2)";
        QTest::newRow("range on another sheet") << 7 << "=SUM('Koszty scalone'!G3:G5)"
                                                << "=SUM('Koszty scalone'!G3:G5)";
    }
    void movedFormulas()
    {
        QFETCH(int, arkusz);
        QFETCH(QString, formula);
        QFETCH(QString, przeniesiona);
        std::array<std::vector<bool>, LiczbaArkuszy> kolumny;
        kolumny[2] = std::vector<bool>(20, true);
        // Index 0, the row-number column, is not kept, so engine column 1 becomes the file's first
        // column.
        kolumny[4] = {false, true, true, true, true, true, true, false, false, false, false, true, false, true, false};
        kolumny[5] = std::vector<bool>(9, true);
        kolumny[6] = std::vector<bool>(13, true);
        const UkladEksportu uklad(kolumny);
        // Sheet 4's entry is left empty, which the test shows means the sheet is not exported.
        QVERIFY(!uklad.eksportowany(4));
        QCOMPARE(uklad.kolumna(5, 11), 6);
        // An empty optional means the formula was dropped; value_or turns that into the empty
        // expected text.
        QCOMPARE(uklad.przeniesFormule(formula, OdwolaniaFormuly(arkusz, formula)).value_or(QString()), przeniesiona);
    }

    // The totals of 1 400 stages add more cells than a formula record holds: they are written
    // as values, and the rest of the file is written as usual.
    void sumTooLongForTheFormatIsAValue()
    {
        DaneKatalogu dane;
        for (int e = 1; e <= 1400; ++e)
            dane.kosztyScalone << Pozycja(e, e * 10, e * 100, "1", "1");
        const Skoroszyt s = OtworzSkoroszyt(dane);
        const xls::Workbook wb = SkoroszytXls(s, UstawieniaEksportu::WszystkieArkusze(true));
        const xls::Worksheet &a5 = wb.sheet(ArkuszKosztorys - 1);
        const Arkusz &k5 = s.arkusz(ArkuszKosztorys);
        const int razem = k5.ostatniWiersz();
        // The file's column is one less than the engine's column.
        const int kolumna = KolumnyKosztorysu(k5).kwotaBK - 1;
        QVERIFY(std::holds_alternative<double>(a5.cell(razem, kolumna)->value));
        // Only the totals cell falls back to a value; the row above it keeps its formula.
        QVERIFY(std::holds_alternative<xls::Formula>(a5.cell(razem - 1, kolumna)->value));
        // The whole workbook still serializes to a non-empty file.
        QVERIFY(!xls::xlsFile(wb).isEmpty());
    }

    // The cells a formula refers to, with the corners of a range marked.
    void references()
    {
        const std::vector<OdwolanieFormuly> o = OdwolaniaFormuly(5, "=SUM(G3:G5)+'Koszty stałe'!$E$9*Nieznany!A1");
        QCOMPARE(o.size(), size_t(4));
        // A range gives two entries, one per corner; the second has konczyZakres set. Column G is
        // 7 and row 3 is 2, so columns count from A=1 and rows from 0.
        QCOMPARE((std::array{o[0].nr, o[0].kolumna, o[0].wiersz, int(o[0].konczyZakres)}), (std::array{5, 7, 2, 0}));
        QCOMPARE((std::array{o[1].nr, o[1].kolumna, o[1].wiersz, int(o[1].konczyZakres)}), (std::array{5, 7, 4, 1}));
        // $E$9 on 'Koszty stałe' resolves to sheet 4, column 5, row 8.
        QCOMPARE((std::array{o[2].nr, o[2].kolumna, o[2].wiersz, int(o[2].konczyZakres)}), (std::array{4, 5, 8, 0}));
        // A sheet name the workbook does not know gives sheet number 0.
        QCOMPARE(o[3].nr, 0);
    }
};

QTEST_APPLESS_MAIN(TestEksportCzesci)
#include "tst_eksport_czesci.moc"
