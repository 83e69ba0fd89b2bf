/*
 * Tests the fixed-point amount Kwota, whose jednostki() counts ten-thousandths in a qint64, so 1
 * is 10000 units. The rows write amounts as Polish texts, which k() turns into Kwota. The tests
 * cover the rounding rule of each operation, formatting with non-breaking-space grouping, and
 * parsing. They also cover the out-of-range value, which every operation must pass on and every
 * formatter must print as TekstPozaZakresem.
 */
#include "util/kwota.h"

#include <QTest>

#include <limits>

namespace {
// Amounts are written in the tests as Polish texts: "0,125" is 1250 ten-thousandths.
Kwota k(const char *tekst)
{
    Kwota wynik;
    // qFatal stops the run, so a mistyped row cannot quietly become a zero amount.
    if (!CzytajKwote(QString::fromUtf8(tekst), &wynik))
        qFatal("not an amount: %s", tekst);
    return wynik;
}
// The thousands separator KwotaNaTekst writes and CzytajKwote accepts.
const QString nbsp(QChar(0x00A0));
} // namespace

class TestKwota : public QObject {
    Q_OBJECT

private slots:
    void arytmetyka_data()
    {
        QTest::addColumn<QString>("dzialanie");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<qint64>("wynik");
        // products round to nearest with ties to even, quotients cut toward zero
        QTest::newRow("mul exact") << "mul"
                                   << "12,5"
                                   << "2" << qint64(250000);
        // 0,0001 × 0,5 = half a unit, a tie; the even neighbour 0 wins.
        QTest::newRow("mul tie to even down") << "mul"
                                              << "0,0001"
                                              << "0,5" << qint64(0);
        // 0,0003 × 0,5 = 1,5 units rounds to the even 2.
        QTest::newRow("mul tie to even up") << "mul"
                                            << "0,0003"
                                            << "0,5" << qint64(2);
        // Ties go to even on the negative side too: -1,5 units becomes -2.
        QTest::newRow("mul negative tie") << "mul"
                                          << "-0,0003"
                                          << "0,5" << qint64(-2);
        QTest::newRow("mul 0,25 x 0,5") << "mul"
                                        << "0,25"
                                        << "0,5" << qint64(1250);
        // 10^9 × 1000 = 10^12, which is 10^16 units and fits in qint64.
        QTest::newRow("mul large") << "mul"
                                   << "1000000000"
                                   << "1000" << qint64(1000000000000LL * 10000);
        // 100 / 300 = 0,3333…, cut to 3333 units.
        QTest::newRow("div cut") << "div"
                                 << "100"
                                 << "300" << qint64(3333);
        QTest::newRow("div negative cut toward zero") << "div"
                                                      << "-100"
                                                      << "300" << qint64(-3333);
        // Dividing by zero gives zero, not the out-of-range value.
        QTest::newRow("div by zero") << "div"
                                     << "5"
                                     << "0" << qint64(0);
        // pct divides by 100: 1050 gives 10,5.
        QTest::newRow("pct") << "pct"
                             << "1050"
                             << "" << qint64(105000);
        // 0,0199 / 100 = 0,000199, cut to 1 unit.
        QTest::newRow("pct cut") << "pct"
                                 << "0,0199"
                                 << "" << qint64(1);
        // computed cells round to cents with ties away from zero, as a spreadsheet's ROUND
        QTest::newRow("round tie up") << "round"
                                      << "14,145"
                                      << "" << qint64(141500);
        // -0,125 becomes -0,13.
        QTest::newRow("round negative tie away from zero") << "round"
                                                           << "-0,125"
                                                           << "" << qint64(-1300);
        QTest::newRow("round below tie") << "round"
                                         << "0,1249"
                                         << "" << qint64(1200);
        // 9999,995 rounds to 10000,00, carrying through every digit.
        QTest::newRow("round carries") << "round"
                                       << "9999,995"
                                       << "" << qint64(100000000);
        // a × b / 3 exact before rounding
        QTest::newRow("proportion exact") << "proportion"
                                          << "100"
                                          << "150" << qint64(50000000);
        // 100 × 1 / 3 = 33,333… has no end; the expected 33,33 shows proportions end at cents.
        QTest::newRow("proportion without end") << "proportion"
                                                << "100"
                                                << "1" << qint64(333300);
        // -0,03 × 0,5 / 3 = -0,005, a tie at cents, goes away from zero to -0,01.
        QTest::newRow("proportion negative tie") << "proportion"
                                                 << "-0,03"
                                                 << "0,5" << qint64(-100);
    }
    void arytmetyka()
    {
        QFETCH(QString, dzialanie);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(qint64, wynik);
        const Kwota x = k(a.toUtf8().constData());
        // An empty b leaves a zero amount for the one-argument operations.
        const Kwota y = b.isEmpty() ? Kwota() : k(b.toUtf8().constData());
        const Kwota r = dzialanie == "mul"          ? mul(x, y)
                        : dzialanie == "div"        ? div(x, y)
                        : dzialanie == "round"      ? Zaokraglij(x, 2)
                        : dzialanie == "proportion" ? Proporcja(x, y, Kwota::zCalkowitej(3))
                                                    : pct(x);
        QCOMPARE(r.jednostki(), wynik);
    }

    void naTekst_data()
    {
        QTest::addColumn<qint64>("jednostki");
        QTest::addColumn<int>("miejsca");
        QTest::addColumn<QString>("tekst");
        // 12345000 units is 1234,5, grouped by a non-breaking space.
        QTest::newRow("grouping") << qint64(12345000) << 2 << "1" + nbsp + "234,50";
        // Two places tie to even here, 0,125 to 0,12 and 0,135 to 0,14, unlike Zaokraglij, which
        // ties away from zero.
        QTest::newRow("tie to even down") << qint64(1250) << 2 << "0,12";
        QTest::newRow("tie to even up") << qint64(1350) << 2 << "0,14";
        QTest::newRow("above tie") << qint64(1251) << 2 << "0,13";
        QTest::newRow("negative") << qint64(-12345000) << 2 << "-1" + nbsp + "234,50";
        QTest::newRow("negative tie") << qint64(-1250) << 2 << "-0,12";
        QTest::newRow("zero") << qint64(0) << 2 << "0,00";
        QTest::newRow("millions") << qint64(12345678900000LL) << 2 << "1" + nbsp + "234" + nbsp + "567" + nbsp + "890,00";
        // 2,5 with no places ties to the even 2.
        QTest::newRow("no places") << qint64(25000) << 0 << "2";
        QTest::newRow("four places") << qint64(1999950) << 4 << "199,9950";
        // 199,995 rounds up to 200,00.
        QTest::newRow("199,9950 to two") << qint64(1999950) << 2 << "200,00";
        // 9999,995 carries into a new group: 10 000,00.
        QTest::newRow("rounding carries") << qint64(99999950) << 2 << "10" + nbsp + "000,00";
    }
    void naTekst()
    {
        QFETCH(qint64, jednostki);
        QFETCH(int, miejsca);
        QFETCH(QString, tekst);
        QCOMPARE(KwotaNaTekst(Kwota::zJednostek(jednostki), miejsca), tekst);
    }

    void zTekstu_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("liczba");
        QTest::addColumn<qint64>("jednostki");
        // Comma and point both work as the decimal separator.
        QTest::newRow("comma") << "12,5" << true << qint64(125000);
        QTest::newRow("point") << "12.5" << true << qint64(125000);
        QTest::newRow("grouped") << "1" + nbsp + "234,50" << true << qint64(12345000);
        // Plain spaces may stand anywhere, even around the comma; tabs only at the ends.
        QTest::newRow("spaces") << " 1 234 , 5 " << true << qint64(12345000);
        QTest::newRow("tabs around") << "\t12,5\n" << true << qint64(125000);
        QTest::newRow("tab between digits") << "1\t2" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << qint64(0);
        QTest::newRow("negative") << "-3,25" << true << qint64(-32500);
        QTest::newRow("plus") << "+3" << true << qint64(30000);
        QTest::newRow("leading comma") << ",5" << true << qint64(5000);
        QTest::newRow("trailing comma") << "5," << true << qint64(50000);
        // Past four decimals, halves go to even: 0,00005 to 0 and 0,00015 to 2 units.
        QTest::newRow("fifth decimal rounds to even") << "0,00005" << true << qint64(0);
        QTest::newRow("fifth decimal rounds up") << "0,00015" << true << qint64(2);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("letters") << "abc" << false << qint64(0);
        QTest::newRow("trailing letter") << "12,5x" << false << qint64(0);
        QTest::newRow("two commas") << "1,2,3" << false << qint64(0);
        QTest::newRow("sign alone") << "-" << false << qint64(0);
        QTest::newRow("percent") << "5%" << false << qint64(0);
        QTest::newRow("placeholder") << "???" << false << qint64(0);
        // A text too large for the range gives the out-of-range value (qint64 minimum), while
        // unreadable text gives 0.
        QTest::newRow("beyond the range") << "99999999999999999999" << false << std::numeric_limits<qint64>::min();
        // The out-of-range text reads back as the out-of-range value.
        QTest::newRow("out-of-range marker") << "#LICZBA!" << false << std::numeric_limits<qint64>::min();
        // The top is qint64 maximum and the bottom its negation, so the minimum stays free to mark
        // out of range.
        QTest::newRow("largest amount") << "922337203685477,5807" << true << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest amount") << "-922337203685477,5807" << true << -std::numeric_limits<qint64>::max();
        QTest::newRow("one below the smallest") << "-922337203685477,5808" << false << std::numeric_limits<qint64>::min();
        // Digits from other scripts are refused.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << false << qint64(0);
    }
    void zTekstu()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, liczba);
        QFETCH(qint64, jednostki);
        // Preset to 777 units to show that every read overwrites the result.
        Kwota wynik = Kwota::zJednostek(777);
        QCOMPARE(CzytajKwote(tekst, &wynik), liczba);
        QCOMPARE(wynik.jednostki(), jednostki);
        // TekstNaKwote must give the same units as CzytajKwote, failures included.
        QCOMPARE(TekstNaKwote(tekst).jednostki(), jednostki);
    }

    // No result wraps or turns into 0: beyond the range an amount is out of range, and so is
    // everything computed from it.
    void zakres_data()
    {
        const Kwota max = Kwota::zJednostek(std::numeric_limits<qint64>::max());
        const Kwota poza = Kwota::PozaZakresem();
        const Kwota jeden = Kwota::zCalkowitej(1);
        QTest::addColumn<Kwota>("wynik");
        QTest::addColumn<bool>("pozaZakresem");
        // Reaching the top exactly fits; one unit more is out of range.
        QTest::newRow("sum at the top") << max - Kwota::zJednostek(1) + Kwota::zJednostek(1) << false;
        QTest::newRow("sum beyond") << max + Kwota::zJednostek(1) << true;
        QTest::newRow("difference beyond") << -max - Kwota::zJednostek(1) << true;
        // -max fits, as the smallest amount is -max.
        QTest::newRow("opposite of the largest") << -max << false;
        QTest::newRow("product beyond") << mul(max, Kwota::zCalkowitej(2)) << true;
        QTest::newRow("negative product beyond") << mul(-max, Kwota::zCalkowitej(2)) << true;
        // 30 million squared is 9×10^14, just under the top of about 9,22×10^14.
        QTest::newRow("large product within") << mul(Kwota::zCalkowitej(30000000), Kwota::zCalkowitej(30000000)) << false;
        // max / 0,0001 multiplies by 10000 and overflows.
        QTest::newRow("quotient beyond") << div(max, Kwota::zJednostek(1)) << true;
        QTest::newRow("out of range plus 1") << poza + jeden << true;
        QTest::newRow("1 minus out of range") << jeden - poza << true;
        QTest::newRow("opposite of out of range") << -poza << true;
        // Once out of range, even ×0 and ÷0 stay out of range.
        QTest::newRow("out of range times 0") << mul(poza, Kwota()) << true;
        QTest::newRow("out of range over 0") << div(poza, Kwota()) << true;
        QTest::newRow("percent of out of range") << pct(poza) << true;
        // max, 922337203685477,5807, rounds down to ,58 and fits; to whole units it rounds up to
        // 922337203685478, beyond the top.
        QTest::newRow("rounded to cents at the top") << Zaokraglij(max, 2) << false;
        QTest::newRow("rounded beyond") << Zaokraglij(max, 0) << true;
        QTest::newRow("proportion beyond") << Proporcja(max, max, jeden) << true;
        QTest::newRow("proportion of out of range") << Proporcja(poza, jeden, jeden) << true;
        // 10^15 whole units is above the top of about 9,22×10^14.
        QTest::newRow("whole number beyond") << Kwota::zCalkowitej(1000000000000000LL) << true;
        QTest::newRow("double beyond") << Kwota::zDouble(1e15) << true;
        QTest::newRow("not a number") << Kwota::zDouble(qQNaN()) << true;
        QTest::newRow("double within") << Kwota::zDouble(-9.2e14) << false;
        // Going past the top and back does not restore the value: the out-of-range state stays.
        Kwota suma = max;
        suma += jeden;
        suma -= jeden;
        QTest::newRow("stays out of range") << suma << true;
    }
    void zakres()
    {
        QFETCH(Kwota, wynik);
        QFETCH(bool, pozaZakresem);
        QCOMPARE(wynik.pozaZakresem(), pozaZakresem);
        // Both formatters must print out of range, and the four-place text must read back out of
        // range.
        QCOMPARE(KwotaNaTekst(wynik, 2) == TekstPozaZakresem, pozaZakresem);
        QCOMPARE(KwotaNaKrotkiTekst(wynik) == TekstPozaZakresem, pozaZakresem);
        QCOMPARE(TekstNaKwote(KwotaNaTekst(wynik, 4)).pozaZakresem(), pozaZakresem);
    }

    void krotkiTekst_data()
    {
        QTest::addColumn<qint64>("jednostki");
        QTest::addColumn<QString>("tekst");
        // The short text drops trailing zeros and grouping, and must read back to the same units.
        QTest::newRow("5") << qint64(50000) << "5";
        QTest::newRow("23") << qint64(230000) << "23";
        QTest::newRow("5,5") << qint64(55000) << "5,5";
        QTest::newRow("0,0001") << qint64(1) << "0,0001";
        QTest::newRow("-2,25") << qint64(-22500) << "-2,25";
        QTest::newRow("thousands ungrouped") << qint64(12345000) << "1234,5";
    }
    void krotkiTekst()
    {
        QFETCH(qint64, jednostki);
        QFETCH(QString, tekst);
        QCOMPARE(KwotaNaKrotkiTekst(Kwota::zJednostek(jednostki)), tekst);
        QCOMPARE(TekstNaKwote(tekst).jednostki(), jednostki);
    }
};

// No application object is created, as amounts need none.
QTEST_APPLESS_MAIN(TestKwota)
#include "tst_kwota.moc"
