#include "estimates/export/liczba_w_tekscie.h"
#include "estimates/export/uklad_eksportu.h"

#include <QTest>

class TestEksportCzesci : public QObject {
    Q_OBJECT

private slots:
    void polishNumbers_data()
    {
        const QString nbsp(QChar(0x00A0));
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("liczba");
        QTest::addColumn<double>("wartosc");
        QTest::newRow("amount") << "1" + nbsp + "234,50" << true << 1234.5;
        QTest::newRow("millions") << "12" + nbsp + "345" + nbsp + "678,90" << true << 12345678.9;
        QTest::newRow("ungrouped") << "1234,5" << true << 1234.5;
        QTest::newRow("negative") << "-0,12" << true << -0.12;
        QTest::newRow("integer") << "10" << true << 10.0;
        QTest::newRow("percent") << "5%" << true << 0.05;
        QTest::newRow("decimal percent") << "5,5%" << true << 0.055;
        QTest::newRow("almost a number") << "12,5x" << false << 0.0;
        QTest::newRow("ordinary spaces") << "1 234,5 6" << false << 0.0;
        QTest::newRow("bad grouping") << "12" + nbsp + "34,00" << false << 0.0;
        QTest::newRow("point") << "12.5" << false << 0.0;
        QTest::newRow("placeholder") << "???" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("row label") << "01.  Stan zerowy" << false << 0.0;
    }
    void polishNumbers()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, liczba);
        QFETCH(double, wartosc);
        const std::optional<double> wynik = LiczbaWTekscie(tekst);
        QCOMPARE(wynik.has_value(), liczba);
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
        QTest::newRow("shifted past removed columns") << 5 << "=SUM(K2:K9)+M3"
                                                      << "=SUM(G2:G9)+H3";
        QTest::newRow("removed column") << 5 << "=I7-G7"
                                        << "";
        QTest::newRow("sheet not exported") << 5 << "=F7+('Koszty stałe'!$E$9/$F$30*F7)"
                                            << "";
        QTest::newRow("other sheet, absolute") << 7 << "='Koszty scalone'!D12*$F$3"
                                               << "='Koszty scalone'!D12*$F$3";
        QTest::newRow("other sheet, removed column") << 6 << "=Kosztorys!G4"
                                                     << "";
        QTest::newRow("other sheet, shifted") << 6 << "=Kosztorys!K4"
                                              << "=Kosztorys!G4";
        QTest::newRow("constants") << 5 << "=0+F2+F9"
                                   << "=0+F2+F9";
    }
    void movedFormulas()
    {
        QFETCH(int, arkusz);
        QFETCH(QString, formula);
        QFETCH(QString, przeniesiona);
        std::array<std::vector<bool>, 7> kolumny;
        kolumny[2] = std::vector<bool>(20, true);
        kolumny[4] = {false, true, true, true, true, true, true, false, false, false, false, true, false, true, false};
        kolumny[5] = std::vector<bool>(9, true);
        kolumny[6] = std::vector<bool>(13, true);
        const UkladEksportu uklad(kolumny);
        QVERIFY(!uklad.eksportowany(4));
        QCOMPARE(uklad.kolumna(5, 11), 6);
        QCOMPARE(uklad.przeniesFormule(arkusz, formula).value_or(QString()), przeniesiona);
    }
};

QTEST_APPLESS_MAIN(TestEksportCzesci)
#include "tst_eksport_czesci.moc"
