/*
 * Tests aligning the derived sheets 5, 6 and 7 with sheet 3 (merged costs) by row keys of kind,
 * EID and GID. KluczeKosztorysu lists sheet 5 rows as keys. DwaEtapy builds catalogue data for
 * stage 2, with groups 20 and 21, and stage 5, with group 50. Each test opens a workbook, changes
 * a sheet, and calls UzgodnijArkusze with the sheet number from which to align. The checks: rows
 * follow sheet 3's order, typed values move with their keys, unmatched rows stay above the totals,
 * duplicate keys get their own rows, and rows are numbered.
 */
#include "katalog_testowy.h"

#include "estimates/engine/generowanie.h"
#include "estimates/engine/uzgadnianie.h"

#include <QTest>

namespace {

// The rows of sheet 5 above its totals row as "kind:EID/GID".
QStringList KluczeKosztorysu(const Skoroszyt &s)
{
    const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    const KolumnyKosztorysu k(a5);
    QStringList wynik;
    // Starts at row 1 past the headings and stops before ostatniWiersz, the totals row. A stage
    // row has an empty GID, so it reads "E:2/".
    for (int w = 1; w < a5.ostatniWiersz(); ++w)
        wynik << a5.tekst(k.rodzaj, w) + u':' + a5.tekst(k.eid, w) + u'/' + a5.tekst(k.gid, w);
    return wynik;
}

DaneKatalogu DwaEtapy()
{
    DaneKatalogu dane;
    // The first three numbers are the stage, group and position ids, as the key checks below show.
    dane.kosztyScalone = {Pozycja(2, 20, 200, "10", "1"), Pozycja(2, 21, 210, "20", "1"), Pozycja(5, 50, 500, "30", "1")};
    dane.kosztyStale = {KosztStaly(1, "100")};
    return dane;
}

} // namespace

class TestUzgadniania : public QObject {
    Q_OBJECT

private slots:
    void arkuszePochodneIdaZaKosztamiScalonymi()
    {
        const Skoroszyt s = OtworzSkoroszyt(DwaEtapy());
        // Sheet 5 has one E row per stage and one G row per group, with no position rows, in sheet
        // 3's order.
        QCOMPARE(KluczeKosztorysu(s), (QStringList{"E:2/", "G:2/20", "G:2/21", "E:5/", "G:5/50"}));

        const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
        const KolumnyKosztorysu k(a5);
        QCOMPARE(a5.tekst(k.Etap, 1), QStringLiteral("02.  Etap 2"));
        // Row 4 is stage 5's E row, which carries the rates the generator writes there: margin 5
        // and VAT 23.
        QCOMPARE(a5.tekst(k.marza, 4), QStringLiteral("5"));
        QCOMPARE(a5.tekst(k.vat, 4), QStringLiteral("23"));
        QCOMPARE(a5.tekst(k.Grupa, 2), QStringLiteral("Grupa 20"));
        QCOMPARE(a5.tekst(k.stawka, 2), QStringLiteral("10,00"));
        QCOMPARE(a5.tekst(k.jm, 2), QStringLiteral("m2"));
        QCOMPARE(a5.tekst(k.Etap, a5.ostatniWiersz()), QStringLiteral("RAZEM:"));

        const Arkusz &a6 = s.arkusz(ArkuszZestawienie);
        // The header, the rows for stages 2 and 5, and the totals row make 4.
        QCOMPARE(a6.wiersze(), 4);
        QCOMPARE(a6.tekst(KolumnyZestawienia::Etap, 2), QStringLiteral("05.  Etap 5"));
        QCOMPARE(a6.tekst(KolumnyZestawienia::Eid, 2), QStringLiteral("5"));

        // Sheet 7 repeats every row of sheet 3, positions included.
        const Arkusz &a7 = s.arkusz(ArkuszRozbicie);
        // Sheet 7 has one extra row for its totals.
        QCOMPARE(a7.wiersze(), s.arkusz(ArkuszKosztyScalone).wiersze() + 1);
        const int pozycja = WierszRozbicia(s, "P", 2, 21, 210);
        // Sheet 7's rows are 1 E:2, 2 G:2/20, 3 P:2/20/200, 4 G:2/21, 5 P:2/21/210, so position
        // 210 is on row 5.
        QCOMPARE(pozycja, 5);
        QCOMPARE(a7.tekst(KolumnyRozbicia::Pozycja, pozycja), QStringLiteral("Pozycja 210"));
        QCOMPARE(a7.tekst(KolumnyRozbicia::Jm, pozycja), QStringLiteral("szt"));
        // Row 4 is group 21's row, whose unit m2 differs from its position's unit.
        QCOMPARE(a7.tekst(KolumnyRozbicia::Jm, pozycja - 1), QStringLiteral("m2"));
    }

    // Rows are matched by keys: whatever moves sheet 3 around, typed values stay with
    // their groups and stages.
    void wpisaneWartosciIdaZaWierszami()
    {
        Skoroszyt s = OtworzSkoroszyt(DwaEtapy());
        Arkusz &a5 = s.arkusz(ArkuszKosztorys);
        const KolumnyKosztorysu k(a5);
        // The rows are looked up by key, so the values belong to G:5/50 and E:5, not to fixed row
        // numbers.
        a5.ustaw(k.obmiar, WierszKosztorysu(s, 5, 50), QStringLiteral("7"));
        a5.ustaw(k.uwagi, WierszKosztorysu(s, 5, 50), QStringLiteral("od frontu"));
        a5.ustaw(k.uwagi, WierszKosztorysu(s, 5), QStringLiteral("etap piąty"));
        // the estimate's margin, typed into its first stage
        Wpisz(s, ArkuszKosztorys, k.marza, 1, QStringLiteral("12"));

        // Sheet 3 reordered: stage 5 first, a new group in front of stage 2's groups.
        DaneKatalogu nowe;
        nowe.kosztyScalone = {Pozycja(5, 50, 500, "30", "1"), Pozycja(2, 19, 190, "1", "1"), Pozycja(2, 20, 200, "10", "1"),
                              Pozycja(2, 21, 210, "20", "1")};
        s.arkusz(ArkuszKosztyScalone) = GenerujArkusz(ArkuszKosztyScalone, nowe);
        // Sheet 3 is replaced outright, and aligning from it rebuilds sheets 5 to 7 against the
        // new order.
        UzgodnijArkusze(s, ArkuszKosztyScalone);

        QCOMPARE(KluczeKosztorysu(s), (QStringList{"E:5/", "G:5/50", "E:2/", "G:2/19", "G:2/20", "G:2/21"}));
        // Row 2 is now G:5/50 and still has its quantity, while the new G:2/19 on row 4 starts
        // empty.
        QCOMPARE(a5.tekst(k.obmiar, 2), QStringLiteral("7"));
        QCOMPARE(a5.tekst(k.uwagi, 2), QStringLiteral("od frontu"));
        QCOMPARE(a5.tekst(k.uwagi, 1), QStringLiteral("etap piąty"));
        // The margin stays on row 1 although that row now holds stage 5, unlike the quantity and
        // notes, which moved with their keys.
        QCOMPARE(a5.tekst(k.marza, 1), QStringLiteral("12"));
        QCOMPARE(a5.tekst(k.obmiar, 4), QString());
        QCOMPARE(s.arkusz(ArkuszZestawienie).tekst(KolumnyZestawienia::Eid, 1), QStringLiteral("5"));
        // Sheet 7 now runs 1 E:5, 2 G:5/50, 3 P:5/50/500, 4 E:2, so group 19 is on row 5.
        QCOMPARE(WierszRozbicia(s, "G", 2, 19), 5);
    }

    void wierszeBezOdpowiednikaZostajaNadSuma()
    {
        Skoroszyt s = OtworzSkoroszyt(DwaEtapy());
        DaneKatalogu bezGrupy20;
        bezGrupy20.kosztyScalone = {Pozycja(2, 21, 210, "20", "1"), Pozycja(5, 50, 500, "30", "1")};
        s.arkusz(ArkuszKosztyScalone) = GenerujArkusz(ArkuszKosztyScalone, bezGrupy20);
        UzgodnijArkusze(s, ArkuszKosztyScalone);

        // G:2/20 has no match in the new sheet 3. It is kept after the matched rows but above the
        // totals.
        QCOMPARE(KluczeKosztorysu(s), (QStringList{"E:2/", "G:2/21", "E:5/", "G:5/50", "G:2/20"}));
        const Arkusz &a7 = s.arkusz(ArkuszRozbicie);
        QCOMPARE(a7.tekst(KolumnyRozbicia::Rodzaj, a7.ostatniWiersz()), QStringLiteral("S"));
        // Sheet 7 rows 1 to 6 hold the matched stages; the unmatched G:2/20 is on row 7 and its
        // position 200 on row 8.
        QCOMPARE(WierszRozbicia(s, "P", 2, 20, 200), 8);
    }

    // Equal keys in sheet 3 each get a row of their own.
    void powtorzonyKluczDostajeWlasnyWiersz()
    {
        Skoroszyt s = OtworzSkoroszyt(DwaEtapy());
        Arkusz &a3 = s.arkusz(ArkuszKosztyScalone);
        const KolumnyKosztowScalonych k3(a3);
        // Passing wiersze() appends a row after the last one, which is then given the existing key
        // G:2/20.
        a3.wstawWiersz(a3.wiersze());
        a3.ustaw(k3.rodzaj, a3.ostatniWiersz(), QStringLiteral("G"));
        a3.ustaw(k3.eid, a3.ostatniWiersz(), QStringLiteral("2"));
        a3.ustaw(k3.gid, a3.ostatniWiersz(), QStringLiteral("20"));
        UzgodnijArkusze(s, ArkuszKosztyScalone);
        // The second G:2/20 gets a new row at the end instead of sharing the first one's row.
        QCOMPARE(KluczeKosztorysu(s), (QStringList{"E:2/", "G:2/20", "G:2/21", "E:5/", "G:5/50", "G:2/20"}));
    }

    void numeryWierszyIOdwolania()
    {
        const Skoroszyt s = OtworzSkoroszyt(DwaEtapy());
        for (const Arkusz &a : s.arkusze) {
            // Column 0 numbers rows from 1, so the last row shows the row count.
            QCOMPARE(a.tekst(0, 0), QStringLiteral("1"));
            QCOMPARE(a.tekst(0, a.ostatniWiersz()), QString::number(a.wiersze()));
        }
        // The workbook stores these absolute references as exact strings.
        QCOMPARE(s.odwolanieKosztowStalych, QStringLiteral("$E$3"));
        QCOMPARE(s.odwolanieKwotyBK, QStringLiteral("$F$7"));
    }

    // Aligning after sheet 6 leaves sheet 5 alone.
    void uzgadniaTylkoArkuszePoN()
    {
        Skoroszyt s = OtworzSkoroszyt(DwaEtapy());
        // Sheet 5 is reset to an empty generated sheet of 2 rows.
        s.arkusz(ArkuszKosztorys) = GenerujArkusz(ArkuszKosztorys, {});
        UzgodnijArkusze(s, ArkuszZestawienie);
        QCOMPARE(s.arkusz(ArkuszKosztorys).wiersze(), 2);
        UzgodnijArkusze(s, ArkuszKosztorys);
        // Only aligning from sheet 5 rebuilds it: the header, 2 stage rows, 3 group rows and the
        // totals make 7.
        QCOMPARE(s.arkusz(ArkuszKosztorys).wiersze(), 7);
    }
};

QTEST_GUILESS_MAIN(TestUzgadniania)
#include "tst_uzgadnianie.moc"
