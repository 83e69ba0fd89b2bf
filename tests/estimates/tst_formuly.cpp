/*
 * Checks the spreadsheet formulas FormulyArkuszy gives each kind of cell on sheets 1 and 3 to 7.
 * The estimate used has four stages and fixed costs, and BRUTTO formulas appear only for the Szef
 * role. It also covers the edge cases: a sum over several groups, an estimate with no stages or
 * costs, and rows whose counterpart key is missing.
 */
#include "katalog_testowy.h"

#include "estimates/engine/formuly.h"

#include <QTest>

namespace {

// Four stages of six groups of two positions, seven fixed costs: sheet 4 has 9 rows and
// sheet 5 has 30 (stage rows 1, 8, 15, 22; totals row 29).
Skoroszyt Kosztorys()
{
    DaneKatalogu dane;
    for (int etap = 1; etap <= 4; ++etap)
        for (int g = 0; g < 6; ++g)
            for (int p = 0; p < 2; ++p) {
                // The stages have groups 10 to 15, 20 to 25 and so on, and each group has
                // positions gid × 10 and gid × 10 + 1, such as 100 and 101.
                const int gid = etap * 10 + g;
                dane.kosztyScalone << Pozycja(etap, gid, gid * 10 + p, "10", "1");
            }
    for (int id = 1; id <= 7; ++id)
        dane.kosztyStale << KosztStaly(id, "100");
    return OtworzSkoroszyt(dane);
}

} // namespace

class TestFormul : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The estimate is built once and shared by all tests. A test that changes it works on a
        // copy.
        m_s = Kosztorys();
        QCOMPARE(m_s.arkusz(ArkuszKosztyStale).wiersze(), 9);
        // 9 rows is the header, 7 costs and a sum. 30 rows is the header, 4 × (a stage row and 6
        // groups) and the totals row.
        QCOMPARE(m_s.arkusz(ArkuszKosztorys).wiersze(), 30);
    }

    void formulaKomorki_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("naglowek");
        QTest::addColumn<int>("wiersz");
        QTest::addColumn<bool>("szef");
        QTest::addColumn<QString>("formula");

        // Group row 6 is spreadsheet row 7. It gets a share of the fixed-cost sum in 'Koszty
        // stałe'!$E$9 in proportion to its F over the total $F$30, and the IF guards against a
        // zero total.
        QTest::newRow("5: kwota grupy z kosztami stałymi") << 5 << "KWOTA" << 6 << true << "=ROUND(F7+IF($F$30,'Koszty stałe'!$E$9/$F$30*F7,0),2)";
        QTest::newRow("5: stawka grupy z kosztów scalonych") << 5 << "STAWKA" << 2 << true << "='Koszty scalone'!G3";
        // On sheet 3 each stage takes 1 + 6 × 3 = 19 rows. Stage 2 is row 20 and its first group
        // is row 21, which is spreadsheet row 22.
        QTest::newRow("5: stawka grupy drugiego etapu") << 5 << "STAWKA" << 9 << true << "='Koszty scalone'!G22";
        QTest::newRow("5: kwota B/K grupy") << 5 << "KWOTA B/K" << 2 << true << "=ROUND(C3*E3,2)";
        QTest::newRow("5: kwota B/K etapu") << 5 << "KWOTA B/K" << 1 << true << "=SUM(F3:F8)";
        // The last stage row 22 sums its groups on rows 23 to 28.
        QTest::newRow("5: kwota B/K ostatniego etapu") << 5 << "KWOTA B/K" << 22 << true << "=SUM(F24:F29)";
        QTest::newRow("5: kwota etapu") << 5 << "KWOTA" << 8 << true << "=SUM(G10:G15)";
        // Totals add stage rows, not group rows, starting from 0 so the formula stays valid with
        // no stages.
        QTest::newRow("5: suma etapów, nie grup") << 5 << "KWOTA B/K" << 29 << false << "=0+F2+F9+F16+F23";
        QTest::newRow("5: marża pierwszego etapu to wartość") << 5 << "MARŻA" << 1 << true << "";
        // Later stages reference the first stage row's margin as an absolute cell.
        QTest::newRow("5: marża z pierwszego etapu") << 5 << "MARŻA" << 8 << true << "=$H$2";
        QTest::newRow("5: VAT z pierwszego etapu") << 5 << "VAT" << 15 << false << "=$J$2";
        QTest::newRow("5: netto") << 5 << "NETTO" << 8 << true << "=ROUND(G9+G9*H9,2)";
        QTest::newRow("5: brutto dla szefa") << 5 << "BRUTTO" << 8 << true << "=ROUND(I9+I9*J9,2)";
        QTest::newRow("5: brutto bez roli Szef") << 5 << "BRUTTO" << 8 << false << "";
        QTest::newRow("5: suma brutto dla szefa") << 5 << "BRUTTO" << 29 << true << "=0+K2+K9+K16+K23";
        QTest::newRow("5: suma brutto bez roli Szef") << 5 << "BRUTTO" << 29 << false << "";
        QTest::newRow("5: zysk") << 5 << "ZYSK" << 8 << false << "=I9-G9";
        QTest::newRow("5: suma zysku") << 5 << "ZYSK" << 29 << false << "=0+L2+L9+L16+L23";
        QTest::newRow("5: obmiar to wartość") << 5 << "OBMIAR" << 2 << true << "";
        QTest::newRow("3: kwota pozycji") << 3 << "KWOTA" << 3 << true << "=ROUND(D4*F4,2)";
        // A sheet 3 group row 2 sums its two positions, rows 3 and 4.
        QTest::newRow("3: kwota grupy") << 3 << "KWOTA" << 2 << true << "=SUM(G4:G5)";
        QTest::newRow("3: etap bez formuły") << 3 << "KWOTA" << 1 << true << "";
        QTest::newRow("4: kwota kosztu") << 4 << "KWOTA" << 1 << true << "=ROUND(B2*D2,2)";
        // The sum row 8 of sheet 4 covers the seven costs in rows 1 to 7.
        QTest::newRow("4: suma") << 4 << "KWOTA" << 8 << true << "=SUM(E2:E8)";
        QTest::newRow("6: kwota etapu") << 6 << "KWOTA" << 2 << true << "=Kosztorys!G9";
        QTest::newRow("6: marża etapu") << 6 << "MARŻA" << 2 << true << "=Kosztorys!H9";
        QTest::newRow("6: brutto etapu") << 6 << "BRUTTO" << 4 << false << "=Kosztorys!K23";
        // Sheet 6 has one row per stage in rows 1 to 4, so its sum row 5 covers D2:D5.
        QTest::newRow("6: suma netto") << 6 << "NETTO" << 5 << true << "=SUM(D2:D5)";
        QTest::newRow("6: suma VAT nie istnieje") << 6 << "VAT" << 5 << true << "";
        QTest::newRow("7: stawka grupy") << 7 << "STAWKA" << 2 << true << "=Kosztorys!C3";
        QTest::newRow("7: obmiar grupy") << 7 << "OBMIAR" << 21 << true << "=Kosztorys!E10";
        QTest::newRow("7: stawka pozycji") << 7 << "STAWKA" << 4 << true << "='Koszty scalone'!D5";
        // A position's quantity is its multiplier from sheet 3 times its group's quantity in $F$6
        // on this sheet.
        QTest::newRow("7: obmiar pozycji") << 7 << "OBMIAR" << 7 << true << "=ROUND('Koszty scalone'!F8*$F$6,2)";
        QTest::newRow("7: kwota B/K pozycji") << 7 << "KWOTA B/K" << 7 << true << "=ROUND(D8*F8,2)";
        QTest::newRow("1: bez formuł") << 1 << "CENA" << 1 << true << "";
        QTest::newRow("nagłówek") << 5 << "KWOTA" << 0 << true << "";
    }

    void formulaKomorki()
    {
        QFETCH(int, nr);
        QFETCH(QString, naglowek);
        QFETCH(int, wiersz);
        QFETCH(bool, szef);
        const FormulyArkuszy formuly(m_s, szef);
        QTEST(formuly.FormulaKomorki(nr, m_s.arkusz(nr).kolumna(naglowek), wiersz), "formula");
    }

    void sumaRozbiciaDodajeGrupy()
    {
        const Arkusz &a7 = m_s.arkusz(ArkuszRozbicie);
        const QString f = FormulyArkuszy(m_s, true).FormulaKomorki(7, KolumnyRozbicia::KwotaBK, a7.ostatniWiersz());
        QVERIFY2(f.startsWith(QStringLiteral("=0+G3+G6+G9+")), qPrintable(f));
        // Sheet 7 groups sit every third row, below their stage rows, so 24 groups give 24 '+'
        // signs, counting the one after 0.
        QCOMPARE(f.count(u'+'), 24);
    }

    // Without fixed costs or stages no total sums an empty range, which would be a sum over
    // its own cell.
    void pustyZakresBezFormuly()
    {
        const Skoroszyt s = OtworzSkoroszyt({});
        const FormulyArkuszy formuly(s, true);
        // With no fixed costs the sheet 4 sum has no formula, while the sheet 5 total is still
        // "=0".
        QCOMPARE(formuly.FormulaKomorki(4, KolumnyKosztowStalych(s.arkusz(4)).kwota, 1), QString());
        QCOMPARE(formuly.FormulaKomorki(6, KolumnyZestawienia::Kwota, 1), QString());
        QCOMPARE(formuly.FormulaKomorki(5, KolumnyKosztorysu(s.arkusz(5)).kwotaBK, 1), QStringLiteral("=0"));
    }

    // A row whose counterpart is gone keeps its value instead of a formula.
    void brakOdpowiednikaBezFormuly()
    {
        Skoroszyt s = m_s;
        Arkusz &a7 = s.arkusz(ArkuszRozbicie);
        // Pid 999 and gid 999 have no counterpart. The amount of row 3 stays a formula because it
        // uses only cells of its own sheet.
        a7.ustaw(KolumnyRozbicia::Pid, 3, QStringLiteral("999"));
        a7.ustaw(KolumnyRozbicia::Gid, 2, QStringLiteral("999"));
        const FormulyArkuszy formuly(s, true);
        QCOMPARE(formuly.FormulaKomorki(7, KolumnyRozbicia::Stawka, 3), QString());
        QCOMPARE(formuly.FormulaKomorki(7, KolumnyRozbicia::Obmiar, 2), QString());
        QCOMPARE(formuly.FormulaKomorki(7, KolumnyRozbicia::KwotaBK, 3), QStringLiteral("=ROUND(D4*F4,2)"));
    }

private:
    Skoroszyt m_s;
};

QTEST_GUILESS_MAIN(TestFormul)
#include "tst_formuly.moc"
