/*
 * Tests the editing layer of the estimate engine. It checks which editor each cell gets and how
 * typed text is normalised or refused. It runs whole edits through Edytuj and the grid adapter,
 * and checks display decorations by role and load state. It also checks that the first stage row's
 * margin and VAT become the defaults and spread to other stages after loading, regenerating or
 * adding stages.
 */
#include "katalog_testowy.h"

#include "estimates/engine/dekoracje.h"
#include "estimates/engine/edycja.h"
#include "estimates/engine/formuly.h"
#include "estimates/engine/generowanie.h"
#include "estimates/engine/przeliczanie.h"
#include "estimates/engine/siatka_arkusza.h"
#include "estimates/engine/strumien.h"
#include "estimates/engine/uzgadnianie.h"
#include "estimates/engine/zmianygrup.h"

#include <QTest>

// Registers Edytor so it can be used as a QTest data column.
Q_DECLARE_METATYPE(Edytor)

namespace {

// Stage 1 with groups 10 and 11, stage 2 with group 20, one fixed cost: sheet 5 holds
// E1 (row 1), G10, G11, E2 (row 4), G20, totals (row 6).
Skoroszyt Kosztorys()
{
    DaneKatalogu dane;
    // Every position has multiplier 1, so the rates of groups 10, 11 and 20 are 10, 10 and 100.
    dane.kosztyScalone = {Pozycja(1, 10, 100, "10", "1"), Pozycja(1, 11, 110, "10", "1"), Pozycja(2, 20, 200, "100", "1")};
    dane.kosztyStale = {KosztStaly(1, "100")};
    return OtworzSkoroszyt(dane);
}

} // namespace

class TestEdycji : public QObject {
    Q_OBJECT

private slots:
    void edytorKomorki_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("naglowek");
        QTest::addColumn<int>("wiersz");
        QTest::addColumn<bool>("edytowalny");
        QTest::addColumn<Edytor>("edytor");

        // Sheet 4 has one fixed cost, so row 1 is that cost and row 2 is its sum. Only a cost
        // row's OBMIAR gets an editor.
        QTest::newRow("4: obmiar") << 4 << "OBMIAR" << 1 << true << Edytor::Ilosc;
        QTest::newRow("4: obmiar w sumie") << 4 << "OBMIAR" << 2 << true << Edytor::Brak;
        QTest::newRow("4: stawka") << 4 << "STAWKA" << 1 << true << Edytor::Brak;
        QTest::newRow("5: obmiar grupy") << 5 << "OBMIAR" << 2 << true << Edytor::Ilosc;
        // On sheet 5 only group rows take a quantity. Margin and VAT are editable only on row 1,
        // the first stage. Remarks are editable on group and stage rows but not on the totals row
        // 6.
        QTest::newRow("5: obmiar etapu") << 5 << "OBMIAR" << 1 << true << Edytor::Brak;
        QTest::newRow("5: marża pierwszego etapu") << 5 << "MARŻA" << 1 << true << Edytor::Procent;
        QTest::newRow("5: VAT pierwszego etapu") << 5 << "VAT" << 1 << true << Edytor::Procent;
        QTest::newRow("5: marża drugiego etapu") << 5 << "MARŻA" << 4 << true << Edytor::Brak;
        QTest::newRow("5: marża grupy") << 5 << "MARŻA" << 2 << true << Edytor::Brak;
        QTest::newRow("5: uwagi grupy") << 5 << "UWAGI" << 2 << true << Edytor::Tekst;
        QTest::newRow("5: uwagi etapu") << 5 << "UWAGI" << 4 << true << Edytor::Tekst;
        QTest::newRow("5: uwagi w sumie") << 5 << "UWAGI" << 6 << true << Edytor::Brak;
        QTest::newRow("5: kwota") << 5 << "KWOTA" << 2 << true << Edytor::Brak;
        QTest::newRow("5: nagłówek") << 5 << "OBMIAR" << 0 << true << Edytor::Brak;
        // With edytowalny false, even a cell that normally takes a quantity gets no editor.
        QTest::newRow("5: tylko do odczytu") << 5 << "OBMIAR" << 2 << false << Edytor::Brak;
        QTest::newRow("3: nic") << 3 << "MNOŻNIK" << 3 << true << Edytor::Brak;
        QTest::newRow("7: nic") << 7 << "OBMIAR" << 2 << true << Edytor::Brak;
    }

    void edytorKomorki()
    {
        QFETCH(int, nr);
        QFETCH(QString, naglowek);
        QFETCH(int, wiersz);
        QFETCH(bool, edytowalny);
        const Skoroszyt s = Kosztorys();
        const Arkusz &a = s.arkusz(nr);
        // The column is found by its header text, so the table does not depend on column
        // positions.
        QTEST(EdytorKomorki(a, nr, a.kolumna(naglowek), wiersz, edytowalny), "edytor");
    }

    // What each editor stores for what the user types: numbers in one canonical form, so
    // that everything reading the cell (the calculation, the file) reads the same number.
    void przyjmijWpis_data()
    {
        QTest::addColumn<Edytor>("edytor");
        QTest::addColumn<QString>("wpisany");
        QTest::addColumn<bool>("przyjety");
        QTest::addColumn<QString>("tekst"); // stored when accepted, a piece of the reason when not

        QTest::newRow("spacja tysięcy") << Edytor::Ilosc << "1 000" << true << "1000";
        QTest::newRow("twarda spacja tysięcy") << Edytor::Ilosc << "1 234,5" << true << "1234,5";
        QTest::newRow("zera na końcu") << Edytor::Ilosc << "1000,50" << true << "1000,5";
        QTest::newRow("kropka") << Edytor::Ilosc << "7.5" << true << "7,5";
        QTest::newRow("przecinek na początku") << Edytor::Ilosc << ",5" << true << "0,5";
        QTest::newRow("przecinek na końcu") << Edytor::Ilosc << "5." << true << "5";
        QTest::newRow("zera na początku, odstępy wokół") << Edytor::Ilosc << "  007,250  " << true << "7,25";
        // Four decimal places are kept. A fifth place is refused further down.
        QTest::newRow("cztery miejsca") << Edytor::Ilosc << "0,0001" << true << "0,0001";
        QTest::newRow("nic czyści komórkę") << Edytor::Ilosc << "" << true << "";
        // The limits are inclusive: a quantity of 1 000 000 and a percent of 1000 are accepted,
        // while any fraction above them is refused.
        QTest::newRow("granica ilości") << Edytor::Ilosc << "1 000 000" << true << "1000000";
        QTest::newRow("granica procentu") << Edytor::Procent << "1000" << true << "1000";
        QTest::newRow("procent") << Edytor::Procent << "5,5" << true << "5,5";
        QTest::newRow("plus") << Edytor::Ilosc << "+5" << false << "bez znaku";
        QTest::newRow("minus") << Edytor::Ilosc << "-1" << false << "bez znaku";
        QTest::newRow("wykładnik") << Edytor::Ilosc << "1e3" << false << "nie jest liczbą";
        QTest::newRow("słowo") << Edytor::Ilosc << "dużo" << false << "nie jest liczbą";
        QTest::newRow("litera na końcu") << Edytor::Ilosc << "12,5x" << false << "nie jest liczbą";
        QTest::newRow("dwa przecinki") << Edytor::Ilosc << "1,2.3" << false << "jeden przecinek";
        QTest::newRow("sam przecinek") << Edytor::Ilosc << "," << false << "Wpisz liczbę";
        QTest::newRow("pięć miejsc") << Edytor::Ilosc << "0,00001" << false << "cztery cyfry";
        QTest::newRow("ponad granicę ilości") << Edytor::Ilosc << "1000000,0001" << false << "1 000 000";
        QTest::newRow("ponad granicę procentu") << Edytor::Procent << "1000,5" << false << "1 000";
        QTest::newRow("ponad zakres kwot") << Edytor::Ilosc << "99999999999999999999" << false << "większa niż";
        // A text editor stores what was typed, spaces included.
        QTest::newRow("dowolny tekst") << Edytor::Tekst << " 1 000 " << true << " 1 000 ";
        QTest::newRow("komórka bez edytora") << Edytor::Brak << "1" << false << "nie można zmieniać";
    }

    void przyjmijWpis()
    {
        QFETCH(Edytor, edytor);
        QFETCH(QString, wpisany);
        QFETCH(bool, przyjety);
        QFETCH(QString, tekst);
        const Wpis wpis = PrzyjmijWpis(edytor, wpisany);
        QCOMPARE(wpis.przyjety, przyjety);
        if (przyjety)
            QCOMPARE(wpis.tekst, tekst);
        else
            QVERIFY2(wpis.powod.contains(tekst), qPrintable(wpis.powod));
    }

    // The whole edit: stored canonical, recalculated only when the text changed; a refused
    // text leaves the sheet as it was.
    void edytuj()
    {
        Skoroszyt s = Kosztorys();
        const KolumnyKosztorysu k(s.arkusz(ArkuszKosztorys));
        const Arkusz &a5 = s.arkusz(ArkuszKosztorys);

        WynikEdycji wynik = Edytuj(s, ArkuszKosztorys, k.obmiar, 2, QStringLiteral("1 000"), true);
        QVERIFY(wynik.przyjeta && wynik.zmiana);
        QCOMPARE(a5.tekst(k.obmiar, 2), QStringLiteral("1000"));
        // "1 000" is stored as "1000", and 1000 × the group rate of 10 gives 10 000,00.
        QCOMPARE(a5.tekst(k.kwotaBK, 2), QStringLiteral("10 000,00"));

        wynik = Edytuj(s, ArkuszKosztorys, k.obmiar, 2, QStringLiteral("1000,00"), true);
        // "1000,00" normalises to the text already stored, so the edit is accepted but makes no
        // change.
        QVERIFY(wynik.przyjeta && !wynik.zmiana);

        wynik = Edytuj(s, ArkuszKosztorys, k.obmiar, 2, QStringLiteral("-5"), true);
        QVERIFY(!wynik.przyjeta && !wynik.powod.isEmpty());
        QCOMPARE(a5.tekst(k.obmiar, 2), QStringLiteral("1000"));

        wynik = Edytuj(s, ArkuszKosztorys, k.marza, 1, QStringLiteral("7.5"), true);
        QVERIFY(wynik.przyjeta && wynik.zmiana);
        // The margin typed on the first stage row shows on the second stage row 4 once the edit is
        // recalculated.
        QCOMPARE(a5.tekst(k.marza, 4), QStringLiteral("7,5"));

        // KWOTA has no editor, an edit with edytowalny false is refused, and sheet 9 is refused as
        // well.
        QVERIFY(!Edytuj(s, ArkuszKosztorys, k.kwota, 2, QStringLiteral("1"), true).przyjeta);
        QVERIFY(!Edytuj(s, ArkuszKosztorys, k.obmiar, 2, QStringLiteral("1"), false).przyjeta);
        QVERIFY(!Edytuj(s, 9, 1, 1, QStringLiteral("1"), true).przyjeta);
    }

    void dekoracje_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("naglowek");
        QTest::addColumn<int>("wiersz");
        QTest::addColumn<bool>("gotowy");
        QTest::addColumn<bool>("szef");
        QTest::addColumn<QString>("widoczny");

        QTest::newRow("marża ze znakiem procentu") << 5 << "MARŻA" << 1 << true << true << "5%";
        QTest::newRow("VAT ze znakiem procentu") << 5 << "VAT" << 4 << true << false << "23%";
        QTest::newRow("pusta marża bez znaku") << 5 << "MARŻA" << 2 << true << true << "";
        QTest::newRow("nagłówek bez zmian") << 5 << "MARŻA" << 0 << true << true << "MARŻA";
        QTest::newRow("podczas wczytywania jak zapisany") << 5 << "MARŻA" << 1 << false << false << "5";
        // Group 20 with OBMIAR 10 gives 10 × 100 = 1000. The fixed cost has no quantity, so it
        // adds nothing. Then 1000 + 5% = 1050, and 1050 + 23% = 1 291,50, with a non-breaking
        // space as the thousands separator.
        QTest::newRow("brutto etapu dla szefa") << 5 << "BRUTTO" << 4 << true << true << "1\u00a0291,50";
        QTest::newRow("brutto etapu ukryte") << 5 << "BRUTTO" << 4 << true << false << "";
        QTest::newRow("brutto w wierszu nad sumą ukryte") << 5 << "BRUTTO" << 5 << true << false << "";
        // The totals row shows its BRUTTO for any role, and it equals the stage's value because
        // stage 2 is the only stage with an amount.
        QTest::newRow("brutto sumy widoczne") << 5 << "BRUTTO" << 6 << true << false << "1\u00a0291,50";
        QTest::newRow("brutto podczas wczytywania") << 5 << "BRUTTO" << 4 << false << false << "1\u00a0291,50";
        QTest::newRow("zestawienie: marża") << 6 << "MARŻA" << 2 << true << false << "5%";
        // Row 2 of sheet 6 refers to the second stage, so it shows the same 1 291,50.
        QTest::newRow("zestawienie: brutto etapu") << 6 << "BRUTTO" << 2 << true << false << "1\u00a0291,50";
    }

    void dekoracje()
    {
        QFETCH(int, nr);
        QFETCH(QString, naglowek);
        QFETCH(int, wiersz);
        QFETCH(bool, gotowy);
        QFETCH(bool, szef);
        Skoroszyt s = Kosztorys();
        // Row 5 of sheet 5 is group 20.
        Wpisz(s, ArkuszKosztorys, s.arkusz(5).kolumna(u"OBMIAR"), 5, QStringLiteral("10"));
        // The row right above the totals row hides its BRUTTO too.
        Arkusz &a5 = s.arkusz(ArkuszKosztorys);
        // Copies the stage's BRUTTO text into row 5, so the hiding of that row is tested on a
        // non-empty cell.
        a5.ustaw(a5.kolumna(u"BRUTTO"), 5, a5.tekst(a5.kolumna(u"BRUTTO"), 4));
        const Arkusz &a = s.arkusz(nr);
        const DekoracjeArkusza dekoracje(nr, a, gotowy, szef);
        QTEST(dekoracje.tekst(a, a.kolumna(naglowek), wiersz), "widoczny");
    }

    // After a load the first stage row's rates become the defaults for new stages.
    void procentyPoWczytaniu()
    {
        Skoroszyt s = Kosztorys();
        Wpisz(s, ArkuszKosztorys, s.arkusz(5).kolumna(u"MARŻA"), 1, QStringLiteral("7,5"));
        Skoroszyt wczytany;
        // The loading workbook starts with defaults of 5 and 8, so values of 7,5 and 23 afterwards
        // can only come from the loaded first stage row.
        DomyslneProcenty(wczytany, Kwota::zCalkowitej(5), Kwota::zCalkowitej(8));
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
            QVERIFY(StrumienNaArkusz(ArkuszNaStrumien(s.arkusz(nr)), wczytany.arkusz(nr)));
        PrzygotujPoWczytaniu(wczytany);
        QCOMPARE(wczytany.domyslnaMarza, QStringLiteral("7,5"));
        QCOMPARE(wczytany.domyslnyVat, QStringLiteral("23"));

        // An estimate without stages keeps the shared defaults.
        Skoroszyt pusty = OtworzSkoroszyt({});
        // With no stage rows, the defaults of 5 and 23 set by OtworzSkoroszyt stay.
        QCOMPARE(pusty.domyslnaMarza, QStringLiteral("5"));
        QCOMPARE(pusty.domyslnyVat, QStringLiteral("23"));
    }

    // The screen and the file address a cell row first; the engine column first.
    void siatkaAdresujeWierszemNajpierw()
    {
        Skoroszyt s = Kosztorys();
        const FormulyArkuszy formuly(s, true);
        const SiatkaArkusza siatka(s, ArkuszKosztorys, formuly, true, false);
        const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
        const KolumnyKosztorysu k(a5);
        // Seven rows is the header, five data rows and the totals row of sheet 5.
        QCOMPARE(siatka.wiersze(), 7);
        QCOMPARE(siatka.kolumny(), 17);
        QCOMPARE(siatka.zapisany(0, k.marza), QStringLiteral("MARŻA"));
        QCOMPARE(siatka.pokazany(1, k.marza), QStringLiteral("5%"));
        // The formula uses spreadsheet addresses, so engine row 2 appears as row 3.
        QCOMPARE(siatka.formula(2, k.kwotaBK), QStringLiteral("=ROUND(C3*E3,2)"));
        QCOMPARE(siatka.edytor(2, k.obmiar, true), Edytor::Ilosc);
        QCOMPARE(siatka.scalenie(1), std::make_pair(1, 3));
        QVERIFY(siatka.ukryta(k.zysk));

        // EdytujKomorke takes the row before the column, unlike Edytuj.
        QVERIFY(EdytujKomorke(s, ArkuszKosztorys, 2, k.obmiar, QStringLiteral("2"), true).zmiana);
        QCOMPARE(a5.tekst(k.obmiar, 2), QStringLiteral("2"));
        // The new quantity 2 × rate 10 shows as 20,00 through the grid.
        QCOMPARE(siatka.pokazany(2, k.kwotaBK), QStringLiteral("20,00"));
    }

    // One margin and VAT for the whole estimate: a stage added after sheet 6 was regenerated
    // (which resets the defaults from the shared parameters) takes the first stage's rates,
    // and a stage stored with rates of its own gets them too.
    void stawkiPierwszegoEtapuDlaCalegoKosztorysu()
    {
        Skoroszyt s = Kosztorys();
        const KolumnyKosztorysu k(s.arkusz(ArkuszKosztorys));
        Wpisz(s, ArkuszKosztorys, k.marza, 1, QStringLiteral("7,5"));

        // Resets the defaults to 5 and 8, then regenerates sheet 6 from empty data. A new stage
        // must still get the first stage's 7,5 and 23 rather than these defaults.
        DomyslneProcenty(s, Kwota::zCalkowitej(5), Kwota::zCalkowitej(8));
        s.arkusz(ArkuszZestawienie) = GenerujArkusz(ArkuszZestawienie, {});
        UzgodnijArkusze(s, ArkuszZestawienie);
        PrzeliczArkusze(s, 0);
        // Stage 3 with group 30 is added and then aligned and recalculated from sheet 3.
        DodajEtapyGrupy(s, {Pozycja(3, 30, 300, "10", "1")});
        UzgodnijArkusze(s, ArkuszKosztyScalone);
        PrzeliczArkusze(s, ArkuszKosztyScalone);
        const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
        const int nowy = WierszKosztorysu(s, 3);
        QCOMPARE(a5.tekst(k.marza, nowy), QStringLiteral("7,5"));
        QCOMPARE(a5.tekst(k.vat, nowy), QStringLiteral("23"));

        // Stage 2's margin is set directly, without the edit hook. The post-load preparation must
        // then overwrite it with the first stage's 7,5.
        s.arkusz(ArkuszKosztorys).ustaw(k.marza, WierszKosztorysu(s, 2), QStringLiteral("9"));
        PrzygotujPoWczytaniu(s);
        QCOMPARE(a5.tekst(k.marza, WierszKosztorysu(s, 2)), QStringLiteral("7,5"));
        QCOMPARE(s.domyslnaMarza, QStringLiteral("7,5"));
    }

    void domyslneProcentyWNajkrotszejPostaci()
    {
        Skoroszyt s;
        // 55000 units is 5,5, and the shortest form keeps no trailing zeros or decimal point, as
        // "23" shows.
        DomyslneProcenty(s, Kwota::zJednostek(55000), Kwota::zCalkowitej(23));
        QCOMPARE(s.domyslnaMarza, QStringLiteral("5,5"));
        QCOMPARE(s.domyslnyVat, QStringLiteral("23"));
    }
};

QTEST_GUILESS_MAIN(TestEdycji)
#include "tst_edycja.moc"
