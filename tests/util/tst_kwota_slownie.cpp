/*
 * Table-driven tests for turning an amount string into words. Each row is parsed with CzytajKwote,
 * and the KwotaSlownie text is compared against the expected text. The rows cover which currency
 * and thousand/million word form a number takes, how the third decimal place is rounded, and
 * negative amounts. Two more slots check the text for an out-of-range amount and the extremes of
 * LiczbaSlownie.
 */
#include "util/kwota_slownie.h"

#include <QTest>

class TestKwotaSlownie : public QObject {
    Q_OBJECT

private slots:
    void kwota_data()
    {
        QTest::addColumn<QString>("kwota");
        QTest::addColumn<QString>("slownie");
        QTest::newRow("zero") << "0" << "zero złotych 00/100";
        QTest::newRow("grosze only") << "0,56" << "zero złotych 56/100";
        // The currency word depends on the number: 1 takes the singular, 2–4 take one plural form,
        // and 0 or 5 and up take the genitive.
        QTest::newRow("one") << "1" << "jeden złoty 00/100";
        QTest::newRow("two") << "2" << "dwa złote 00/100";
        QTest::newRow("five") << "5" << "pięć złotych 00/100";
        QTest::newRow("eleven") << "11" << "jedenaście złotych 00/100";
        // 12 to 14 end in 2–4 but still take the genitive, so the choice looks at the last two
        // digits and not just the last one.
        QTest::newRow("twelve: no plural of 2") << "12" << "dwanaście złotych 00/100";
        QTest::newRow("twenty-one: no singular") << "21" << "dwadzieścia jeden złotych 00/100";
        QTest::newRow("twenty-two") << "22" << "dwadzieścia dwa złote 00/100";
        QTest::newRow("hundred") << "100" << "sto złotych 00/100";
        // A lone 1000 is written without a leading "jeden". In 1001000 the millions group keeps
        // "jeden" while the thousands group still drops it.
        QTest::newRow("thousand alone") << "1000" << "tysiąc złotych 00/100";
        QTest::newRow("thousands 2-4") << "3000" << "trzy tysiące złotych 00/100";
        QTest::newRow("thousands 12-14") << "14000" << "czternaście tysięcy złotych 00/100";
        QTest::newRow("thousands 22") << "22000" << "dwadzieścia dwa tysiące złotych 00/100";
        QTest::newRow("thousands 5") << "5000" << "pięć tysięcy złotych 00/100";
        QTest::newRow("million and a thousand") << "1001000" << "jeden milion tysiąc złotych 00/100";
        QTest::newRow("millions with grosze") << "2000000,99" << "dwa miliony złotych 99/100";
        QTest::newRow("millions genitive") << "5000000" << "pięć milionów złotych 00/100";
        QTest::newRow("full")
            << "234567,56" << "dwieście trzydzieści cztery tysiące pięćset sześćdziesiąt siedem złotych 56/100";
        // The whole number ends in a 1 that follows a larger group, so, like 21, it takes the
        // genitive and not the singular.
        QTest::newRow("billions ending in one") << "3000000001" << "trzy miliardy jeden złotych 00/100";
        // The third decimal place is rounded half to even. 0,125 becomes 12 because 2 is even, and
        // 0,135 becomes 14. In 1,996 the carry reaches the whole part, giving 2,00 and the 2–4
        // word form.
        QTest::newRow("round half to even down") << "0,125" << "zero złotych 12/100";
        QTest::newRow("round half to even up") << "0,135" << "zero złotych 14/100";
        QTest::newRow("rounding carries into złoty") << "1,996" << "dwa złote 00/100";
        QTest::newRow("negative") << "-12,50" << "minus dwanaście złotych 50/100";
        // The sign is kept even when the whole part is zero.
        QTest::newRow("negative grosze") << "-0,40" << "minus zero złotych 40/100";
    }
    void kwota()
    {
        QFETCH(QString, kwota);
        QFETCH(QString, slownie);
        Kwota k;
        // CzytajKwote must accept every row, so a parse failure stops the row before the texts are
        // compared.
        QVERIFY(CzytajKwote(kwota, &k));
        QCOMPARE(KwotaSlownie(k), slownie);
    }

    void pozaZakresem() { QCOMPARE(KwotaSlownie(Kwota::PozaZakresem()), TekstPozaZakresem.toString()); }

    void najwiekszaLiczba()
    {
        // Only the leading words are compared for the int64 extremes. The minimum has no positive
        // int64 counterpart, which makes it the edge case for the "minus" prefix.
        QVERIFY(LiczbaSlownie(std::numeric_limits<std::int64_t>::max()).startsWith(u"dziewięć trylionów dwieście dwadzieścia trzy biliardy"));
        QVERIFY(LiczbaSlownie(std::numeric_limits<std::int64_t>::min()).startsWith(u"minus dziewięć trylionów"));
    }
};

QTEST_APPLESS_MAIN(TestKwotaSlownie)
#include "tst_kwota_slownie.moc"
