#include "katalog_testowy.h"

#include "estimates/engine/dekoracje.h"
#include "estimates/engine/edycja.h"
#include "estimates/engine/formuly.h"
#include "estimates/engine/generowanie.h"
#include "estimates/engine/przeliczanie.h"
#include "estimates/engine/rysowanie.h"
#include "estimates/engine/strumien.h"
#include "estimates/engine/uzgadnianie.h"
#include "estimates/engine/zmianygrup.h"

#include <QTest>
#include <functional>

namespace {

// Column indexes of sheet 5 are taken once from a freshly generated empty estimate sheet and kept
// in a function-local static. Every test then uses them on its own workbook's sheet 5.
const KolumnyKosztorysu &K5()
{
    static const KolumnyKosztorysu k(GenerujArkusz(ArkuszKosztorys, {}));
    return k;
}

// With gid left at 0 the helper reads the stage row itself, so Tekst5(s, col, 1) gives stage 1's
// value and Tekst5(s, col, 1, 10) gives its group 10.
QString Tekst5(const Skoroszyt &s, int kolumna, int eid, int gid = 0)
{
    return s.arkusz(ArkuszKosztorys).tekst(kolumna, WierszKosztorysu(s, eid, gid));
}

QString Suma5(const Skoroszyt &s, int kolumna)
{
    const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    // The last row of sheet 5 is its totals row.
    return a5.tekst(kolumna, a5.ostatniWiersz());
}

void WpiszObmiar(Skoroszyt &s, int eid, int gid, const QString &obmiar)
{
    // Goes through Wpisz, so dependent sheets and totals already hold the new values when it
    // returns.
    Wpisz(s, ArkuszKosztorys, K5().obmiar, WierszKosztorysu(s, eid, gid), obmiar);
}

// Two stages of one group each, priced 150,00 and 1 000,00 per unit, and one fixed cost
// of 100,00 per unit.
DaneKatalogu DwaEtapy()
{
    DaneKatalogu dane;
    // Each group has one position with multiplier 1, so each group's rate equals its price.
    dane.kosztyScalone = {Pozycja(1, 10, 100, "150", "1"), Pozycja(2, 20, 200, "1000", "1")};
    dane.kosztyStale = {KosztStaly(1, "100")};
    return dane;
}

// The seven sheets stored, read back into a fresh workbook and recalculated from scratch,
// as stored again.
QList<QByteArray> PoPonownymOtwarciu(const Skoroszyt &s)
{
    Skoroszyt wczytany;
    // The default margin and VAT are workbook fields, not sheet streams, so they are copied before
    // PrzygotujPoWczytaniu rebuilds the computed values.
    wczytany.domyslnaMarza = s.domyslnaMarza;
    wczytany.domyslnyVat = s.domyslnyVat;
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        StrumienNaArkusz(ArkuszNaStrumien(s.arkusz(nr)), wczytany.arkusz(nr));
    PrzygotujPoWczytaniu(wczytany);
    QList<QByteArray> strumienie;
    for (const Arkusz &a : wczytany.arkusze)
        strumienie << ArkuszNaStrumien(a);
    return strumienie;
}

// Serialises the workbook as it stands, for comparison with PoPonownymOtwarciu.
QList<QByteArray> Strumienie(const Skoroszyt &s)
{
    QList<QByteArray> strumienie;
    for (const Arkusz &a : s.arkusze)
        strumienie << ArkuszNaStrumien(a);
    return strumienie;
}

} // namespace

class TestPrzeliczania : public QObject {
    Q_OBJECT

private slots:
    void kwotaGrupy_data()
    {
        QTest::addColumn<QList<WierszKosztuScalonego>>("pozycje");
        QTest::addColumn<QStringList>("kwoty"); // group, then its positions

        // 12,50 × 2 = 25,00 and 3 × 0,5 = 1,50, so the group amount is 26,50.
        QTest::newRow("cena razy mnożnik, zsumowane")
            << QList{Pozycja(1, 10, 100, "12,50", "2"), Pozycja(1, 10, 101, "3", "0,5")} << QStringList{"26,50", "25,00", "1,50"};
        // 0,1250 is rounded away from zero; the group adds the products as shown.
        QTest::newRow("remis od zera, grupa z zaokrąglonych")
            << QList{Pozycja(1, 10, 100, "0,25", "0,5"), Pozycja(1, 10, 101, "0,25", "0,5")} << QStringList{"0,26", "0,13", "0,13"};
        QTest::newRow("zerowa cena") << QList{Pozycja(1, 10, 100, "0", "3")} << QStringList{"0,00", "0,00"};
    }

    void kwotaGrupy()
    {
        QFETCH(QList<WierszKosztuScalonego>, pozycje);
        DaneKatalogu dane;
        dane.kosztyScalone = pozycje;
        const Skoroszyt s = OtworzSkoroszyt(dane);
        const Arkusz &a3 = s.arkusz(ArkuszKosztyScalone);
        const KolumnyKosztowScalonych k(a3);
        QStringList kwoty;
        // Row 1 is the stage, so the list starts at the group row 2, followed by its positions.
        for (int w = 2; w < a3.wiersze(); ++w)
            kwoty << a3.tekst(k.kwota, w);
        QTEST(kwoty, "kwoty");
        // The group's KWOTA on sheet 3 becomes the STAWKA of that group's row on sheet 5.
        QCOMPARE(Tekst5(s, K5().stawka, 1, 10), kwoty.first());
    }

    void stawkaRazyObmiar()
    {
        DaneKatalogu dane;
        dane.kosztyScalone = {Pozycja(1, 10, 100, "12,50", "2"), Pozycja(1, 10, 101, "3", "0,5")};
        Skoroszyt s = OtworzSkoroszyt(dane);
        WpiszObmiar(s, 1, 10, QStringLiteral("10"));
        // 26,50 × 10 = 265,00; the stage row adds up its groups, and s.koszt holds the same total.
        QCOMPARE(Tekst5(s, K5().kwotaBK, 1, 10), QStringLiteral("265,00"));
        QCOMPARE(Tekst5(s, K5().kwotaBK, 1), QStringLiteral("265,00"));
        QCOMPARE(s.koszt, Kwota::zCalkowitej(265));
    }

    void kosztyStale_data()
    {
        QTest::addColumn<QString>("obmiar");
        QTest::addColumn<QString>("kwota");
        // The fixed cost rate is 100, so the quantity 3 gives 300,00. An empty or non-numeric
        // quantity counts as 0, and a dot is accepted as the decimal separator.
        QTest::newRow("stawka razy obmiar") << "3"
                                            << "300,00";
        QTest::newRow("pusty obmiar") << ""
                                      << "0,00";
        QTest::newRow("obmiar, który nie jest liczbą") << "trzy"
                                                       << "0,00";
        QTest::newRow("obmiar z kropką") << "1.5"
                                         << "150,00";
    }

    void kosztyStale()
    {
        QFETCH(QString, obmiar);
        DaneKatalogu dane;
        dane.kosztyStale = {KosztStaly(1, "100"), KosztStaly(2, "0,5")};
        Skoroszyt s = OtworzSkoroszyt(dane);
        const KolumnyKosztowStalych k(s.arkusz(ArkuszKosztyStale));
        // The second cost, 0,5 × 10 = 5,00, is set first, so s.kosztyStale must equal the first
        // row's amount plus 5.
        Wpisz(s, ArkuszKosztyStale, k.obmiar, 2, QStringLiteral("10"));
        Wpisz(s, ArkuszKosztyStale, k.obmiar, 1, obmiar);
        const Arkusz &a4 = s.arkusz(ArkuszKosztyStale);
        QTEST(a4.tekst(k.kwota, 1), "kwota");
        QCOMPARE(s.kosztyStale, TekstNaKwote(a4.tekst(k.kwota, 1)) + Kwota::zCalkowitej(5));
        // Row 3 is the totals row of sheet 4 and matches the workbook's fixed-cost total.
        QCOMPARE(a4.kwota(k.kwota, 3), s.kosztyStale);
    }

    // Fixed costs 100,00 over a cost of 300,00: a group of 150,00 gets 150 × 100 / 300 of them
    // and costs 200,00; the stage adds the groups as shown.
    void kosztyStaleRozlozoneNaGrupy()
    {
        DaneKatalogu dane;
        dane.kosztyScalone = {Pozycja(1, 10, 100, "150", "1"), Pozycja(1, 11, 110, "150", "1")};
        dane.kosztyStale = {KosztStaly(1, "100")};
        Skoroszyt s = OtworzSkoroszyt(dane);
        Wpisz(s, ArkuszKosztyStale, KolumnyKosztowStalych(s.arkusz(ArkuszKosztyStale)).obmiar, 1, "1");
        WpiszObmiar(s, 1, 10, QStringLiteral("1"));
        WpiszObmiar(s, 1, 11, QStringLiteral("1"));

        // s.koszt counts only the groups (150 + 150) and leaves out the fixed costs, which appear
        // in KWOTA but not in KWOTA B/K.
        QCOMPARE(s.koszt, Kwota::zCalkowitej(300));
        QCOMPARE(Tekst5(s, K5().kwota, 1, 10), QStringLiteral("200,00"));
        QCOMPARE(Tekst5(s, K5().kwota, 1, 11), QStringLiteral("200,00"));
        QCOMPARE(Tekst5(s, K5().kwota, 1), QStringLiteral("400,00"));
        QCOMPARE(Suma5(s, K5().kwota), QStringLiteral("400,00"));
        QCOMPARE(Suma5(s, K5().kwotaBK), QStringLiteral("300,00"));
    }

    // Without quantities nothing is divided and KWOTA equals KWOTA B/K.
    void kosztZeroNieRozkladaKosztowStalych()
    {
        Skoroszyt s = OtworzSkoroszyt(DwaEtapy());
        Wpisz(s, ArkuszKosztyStale, KolumnyKosztowStalych(s.arkusz(ArkuszKosztyStale)).obmiar, 1, "1");
        // No quantities were entered on sheet 5, so the cost is zero even though the fixed costs
        // total 100,00.
        QVERIFY(s.koszt.zero());
        QCOMPARE(s.kosztyStale, Kwota::zCalkowitej(100));
        QCOMPARE(Tekst5(s, K5().kwota, 1, 10), QStringLiteral("0,00"));
        QCOMPARE(Suma5(s, K5().kwota), QStringLiteral("0,00"));
    }

    void marzaVatZysk()
    {
        Skoroszyt s = OtworzSkoroszyt(DwaEtapy());
        WpiszObmiar(s, 2, 20, QStringLiteral("1"));
        WpiszObmiar(s, 1, 10, QStringLiteral("2"));
        const QStringList etap2{Tekst5(s, K5().netto, 2), Tekst5(s, K5().brutto, 2), Tekst5(s, K5().zysk, 2)};
        // No fixed-cost quantity is entered, so KWOTA equals KWOTA B/K (1000,00). The figures
        // match a 5 % margin (1 050,00) and 23 % VAT (1 291,50), and ZYSK is netto minus KWOTA.
        QCOMPARE(etap2, (QStringList{"1\u00a0050,00", "1\u00a0291,50", "50,00"}));
        const QStringList etap1{Tekst5(s, K5().netto, 1), Tekst5(s, K5().brutto, 1), Tekst5(s, K5().zysk, 1)};
        // Stage 1: 150 × 2 = 300,00, netto 315,00, brutto 387,45 and profit 15,00.
        QCOMPARE(etap1, (QStringList{"315,00", "387,45", "15,00"}));
        const QStringList razem{Suma5(s, K5().netto), Suma5(s, K5().brutto), Suma5(s, K5().zysk)};
        QCOMPARE(razem, (QStringList{"1\u00a0365,00", "1\u00a0678,95", "65,00"}));
        // MARŻA is a percentage, so the totals row leaves it empty.
        QCOMPARE(Suma5(s, K5().marza), QString());
    }

    void marzaZPierwszegoWierszaDlaWszystkichEtapow()
    {
        Skoroszyt s = OtworzSkoroszyt(DwaEtapy());
        WpiszObmiar(s, 2, 20, QStringLiteral("1"));
        // Row 1 is stage 1's row. Margin and VAT entered there spread to stage 2 and become the
        // workbook defaults, so 1000 × 1,10 = 1 100,00 and 1 100 × 1,08 = 1 188,00.
        Wpisz(s, ArkuszKosztorys, K5().marza, 1, QStringLiteral("10"));
        Wpisz(s, ArkuszKosztorys, K5().vat, 1, QStringLiteral("8"));
        QCOMPARE(Tekst5(s, K5().marza, 2), QStringLiteral("10"));
        QCOMPARE(Tekst5(s, K5().vat, 2), QStringLiteral("8"));
        QCOMPARE(Tekst5(s, K5().netto, 2), QStringLiteral("1\u00a0100,00"));
        QCOMPARE(Tekst5(s, K5().brutto, 2), QStringLiteral("1\u00a0188,00"));
        QCOMPARE(s.domyslnaMarza, QStringLiteral("10"));
        QCOMPARE(s.domyslnyVat, QStringLiteral("8"));
    }

    void zestawienieKopiujeEtapyKosztorysu()
    {
        Skoroszyt s = OtworzSkoroszyt(DwaEtapy());
        WpiszObmiar(s, 1, 10, QStringLiteral("2"));
        WpiszObmiar(s, 2, 20, QStringLiteral("1"));
        namespace K6 = KolumnyZestawienia;
        const Arkusz &a6 = s.arkusz(ArkuszZestawienie);
        const QList<std::pair<int, int>> kolumny{
            {K6::Kwota, K5().kwota}, {K6::Marza, K5().marza}, {K6::Netto, K5().netto}, {K6::Vat, K5().vat}, {K6::Brutto, K5().brutto}};
        // Row 2 of sheet 6 is compared with stage 2's row on sheet 5, column by column.
        for (auto [k6, k5] : kolumny)
            QCOMPARE(a6.tekst(k6, 2), Tekst5(s, k5, 2));
        const int razem = a6.ostatniWiersz();
        QCOMPARE(a6.tekst(K6::Brutto, razem), Suma5(s, K5().brutto));
        // 300,00 + 1 000,00 from both stages; the margin total stays empty, as on sheet 5.
        QCOMPARE(a6.tekst(K6::Kwota, razem), QStringLiteral("1\u00a0300,00"));
        QCOMPARE(a6.tekst(K6::Marza, razem), QString());
    }

    // Rows whose counterpart is gone show "???", which counts as 0.
    void brakOdpowiednika()
    {
        Skoroszyt s = OtworzSkoroszyt(DwaEtapy());
        WpiszObmiar(s, 1, 10, QStringLiteral("2"));
        WpiszObmiar(s, 2, 20, QStringLiteral("1"));
        DaneKatalogu bezEtapu1;
        bezEtapu1.kosztyScalone = {Pozycja(2, 20, 200, "1000", "1")};
        // Sheet 3 is regenerated without stage 1. UzgodnijArkusze and then PrzeliczArkusze bring
        // the other sheets in line, leaving stage 1's rows orphaned.
        s.arkusz(ArkuszKosztyScalone) = GenerujArkusz(ArkuszKosztyScalone, bezEtapu1);
        UzgodnijArkusze(s, ArkuszKosztyScalone);
        PrzeliczArkusze(s, ArkuszKosztyScalone);

        QCOMPARE(Tekst5(s, K5().stawka, 1, 10), QStringLiteral("???"));
        QCOMPARE(Tekst5(s, K5().kwotaBK, 1, 10), QStringLiteral("0,00"));
        // The orphaned group adds 0, so only stage 2's 1 000,00 remains in the cost.
        QCOMPARE(s.koszt, Kwota::zCalkowitej(1000));

        namespace K7 = KolumnyRozbicia;
        const Arkusz &a7 = s.arkusz(ArkuszRozbicie);
        const int pozycja = WierszRozbicia(s, "P", 1, 10, 100);
        QCOMPARE(a7.tekst(K7::Stawka, pozycja), QStringLiteral("???"));
        QCOMPARE(a7.tekst(K7::Mnoznik, pozycja), QStringLiteral("???"));
        QCOMPARE(a7.tekst(K7::KwotaBK, pozycja), QStringLiteral("0,00"));
        QCOMPARE(a7.tekst(K7::KwotaBK, a7.ostatniWiersz()), QStringLiteral("1\u00a0000,00"));

        namespace K6 = KolumnyZestawienia;
        Arkusz &a6 = s.arkusz(ArkuszZestawienie);
        // The stage row of stage 1 stays below stage 2 in every sheet.
        QCOMPARE(a6.tekst(K6::Eid, 2), QStringLiteral("1"));
        a6.ustaw(K6::Eid, 2, QStringLiteral("999"));
        PrzeliczArkusze(s, ArkuszKosztorys);
        for (int k : {K6::Kwota, K6::Marza, K6::Netto, K6::Vat, K6::Brutto})
            QCOMPARE(a6.tekst(k, 2), QStringLiteral("???"));
        QCOMPARE(a6.tekst(K6::Kwota, a6.ostatniWiersz()), QStringLiteral("1\u00a0000,00"));
    }

    // A position's quantity is its multiplier times its group's quantity.
    void rozbicieNaPozycje()
    {
        DaneKatalogu dane;
        dane.kosztyScalone = {Pozycja(1, 10, 100, "4", "0,25"), Pozycja(1, 10, 101, "1,5", "3")};
        Skoroszyt s = OtworzSkoroszyt(dane);
        WpiszObmiar(s, 1, 10, QStringLiteral("8"));
        namespace K7 = KolumnyRozbicia;
        const Arkusz &a7 = s.arkusz(ArkuszRozbicie);
        const int grupa = WierszRozbicia(s, "G", 1, 10);
        const int p1 = WierszRozbicia(s, "P", 1, 10, 100);
        const int p2 = WierszRozbicia(s, "P", 1, 10, 101);
        // The group rate is 4 × 0,25 + 1,5 × 3 = 5,50, and 5,50 × 8 = 44,00.
        QCOMPARE(a7.tekst(K7::Stawka, grupa), QStringLiteral("5,50"));
        QCOMPARE(a7.tekst(K7::Obmiar, grupa), QStringLiteral("8"));
        QCOMPARE(a7.tekst(K7::KwotaBK, grupa), QStringLiteral("44,00"));
        QCOMPARE(a7.tekst(K7::Stawka, p1), QStringLiteral("4,00"));
        QCOMPARE(a7.tekst(K7::Mnoznik, p1), QStringLiteral("0,25"));
        // 0,25 × 8 = 2,00 for position 100, whose amount is 4 × 2 = 8,00; position 101 has 3 × 8 =
        // 24,00 and 1,5 × 24 = 36,00, which adds up to the group's 44,00.
        QCOMPARE(a7.tekst(K7::Obmiar, p1), QStringLiteral("2,00"));
        QCOMPARE(a7.tekst(K7::KwotaBK, p1), QStringLiteral("8,00"));
        QCOMPARE(a7.tekst(K7::Obmiar, p2), QStringLiteral("24,00"));
        QCOMPARE(a7.tekst(K7::KwotaBK, p2), QStringLiteral("36,00"));
        QCOMPARE(a7.tekst(K7::KwotaBK, a7.ostatniWiersz()), QStringLiteral("44,00"));
    }

    // Edits recalculate only what they can change; the result must be what a full
    // recalculation of the same texts gives.
    void edycjeDajaToSamoCoPelnePrzeliczenie()
    {
        DaneKatalogu dane = DwaEtapy();
        dane.kosztyScalone << Pozycja(1, 11, 110, "7", "0,5") << Pozycja(1, 11, 111, "3", "2") << Pozycja(3, 30, 300, "2,5", "4");
        Skoroszyt s = OtworzSkoroszyt(dane);
        const int obmiar4 = KolumnyKosztowStalych(s.arkusz(ArkuszKosztyStale)).obmiar;
        DaneKatalogu noweCeny = dane;
        // Index 3 is position 111 of group 11, whose multiplier changes from 2 to 3 in the new
        // prices.
        noweCeny.kosztyScalone[3].mnoznik = Kwota::zCalkowitej(3);

        // The steps run in order on the same workbook, each building on the state the previous
        // ones left. After each step the state must match a full reload, and the step's label is
        // reported if it does not.
        const QList<std::pair<const char *, std::function<void()>>> kroki{
            {"obmiar grupy", [&] { WpiszObmiar(s, 1, 11, "4"); }},
            {"obmiar innej grupy", [&] { WpiszObmiar(s, 3, 30, "2,5"); }},
            {"ten sam obmiar", [&] { WpiszObmiar(s, 3, 30, "2,5"); }},
            {"koszty stałe", [&] { Wpisz(s, ArkuszKosztyStale, obmiar4, 1, "3"); }},
            {"marża", [&] { Wpisz(s, ArkuszKosztorys, K5().marza, 1, "12"); }},
            {"obmiar wyzerowany", [&] { WpiszObmiar(s, 1, 11, ""); }},
            {"nowe ceny w kosztach scalonych",
             [&] {
                 s.arkusz(ArkuszKosztyScalone) = GenerujArkusz(ArkuszKosztyScalone, noweCeny);
                 UzgodnijArkusze(s, ArkuszKosztyScalone);
                 PrzeliczArkusze(s, ArkuszKosztyScalone);
             }},
            {"obmiar po zmianie cen", [&] { WpiszObmiar(s, 1, 11, "5"); }},
            // Price and multiplier of position 110 swapped: its group's rate stays, yet the
            // breakdown has to take the new texts.
            {"cena i mnożnik zamienione",
             [&] {
                 Arkusz &a3 = s.arkusz(ArkuszKosztyScalone);
                 const KolumnyKosztowScalonych k3(a3);
                 // Row 5 of sheet 3 must be position 110 for the swap to hit the right row. 7 ×
                 // 0,5 and 0,5 × 7 both give 3,50, so the group rate does not change.
                 QCOMPARE(a3.tekst(k3.pid, 5), QStringLiteral("110"));
                 a3.ustaw(k3.cena, 5, QStringLiteral("0,50"));
                 a3.ustaw(k3.mnoznik, 5, QStringLiteral("7,00"));
                 WpiszObmiar(s, 1, 11, "5");
                 // The breakdown quantity becomes the new multiplier times the group quantity, 7 ×
                 // 5 = 35,00.
                 QCOMPARE(s.arkusz(ArkuszRozbicie).tekst(KolumnyRozbicia::Obmiar, 5), QStringLiteral("35,00"));
             }},
            {"dodana grupa",
             [&] {
                 DodajEtapyGrupy(s, {Pozycja(2, 21, 210, "1", "1")});
                 UzgodnijArkusze(s, ArkuszKosztyScalone);
                 PrzeliczArkusze(s, ArkuszKosztyScalone);
                 WpiszObmiar(s, 2, 21, "6");
             }},
            {"usunięta grupa",
             [&] {
                 UsunGrupe(s, "1", "10");
                 UzgodnijArkusze(s, ArkuszKosztyScalone);
                 PrzeliczArkusze(s, ArkuszKosztyScalone);
                 WpiszObmiar(s, 1, 11, "1");
             }},
        };
        for (const auto &[opis, krok] : kroki) {
            krok();
            QVERIFY2(Strumienie(s) == PoPonownymOtwarciu(s), opis);
        }
    }

    // A sheet whose blob was empty, or any grid without the expected captions, is carried
    // through every step without a fault.
    void arkuszeBezNaglowkow()
    {
        Skoroszyt s = OtworzSkoroszyt(DwaEtapy());
        s.arkusz(ArkuszKosztorys) = Arkusz();
        s.arkusz(ArkuszRozbicie) = Arkusz(3, 5);
        PrzygotujPoWczytaniu(s);
        Skoroszyt pusty;
        PrzygotujPoWczytaniu(pusty);
        for (const Skoroszyt *skoroszyt : {&s, &pusty}) {
            // Formulas, drawing, decorations and the cell editor are requested for every cell of
            // every sheet, in both the damaged workbook and a workbook with nothing loaded. Only
            // running through without a fault is checked here.
            const FormulyArkuszy formuly(*skoroszyt, true);
            for (int nr = 1; nr <= LiczbaArkuszy; ++nr) {
                const Arkusz &a = skoroszyt->arkusz(nr);
                const RysunekArkusza rysunek(nr, a, false);
                const DekoracjeArkusza dekoracje(nr, a, true, false);
                for (int w = 0; w < a.wiersze(); ++w)
                    for (int k = 0; k < a.kolumny(); ++k) {
                        formuly.FormulaKomorki(nr, k, w);
                        dekoracje.tekst(a, k, w);
                        rysunek.komorka(k, w);
                        EdytorKomorki(a, nr, k, w, true);
                    }
            }
        }
        // Sheet 3 was not replaced, so its computed value survives the preparation of the damaged
        // workbook.
        QCOMPARE(s.arkusz(ArkuszKosztyScalone).tekst(7, 2), QStringLiteral("150,00"));
    }

    // An amount beyond the range is shown as such, with everything computed from it, and the
    // workbook says so until the cause is gone; nothing turns into 0.
    void kwotaPozaZakresem_data()
    {
        QTest::addColumn<QString>("cena");
        QTest::addColumn<QString>("mnoznik");
        QTest::addColumn<bool>("wKosztorysie"); // or in the breakdown's positions only
        // 9 000 000 000 000 × 1 × 200 overflows the group's amount on sheet 5. With price 0,0001
        // and multiplier 9 000 000 000 000 the group rate stays small, but the position's
        // quantity, multiplier × 200, overflows on the breakdown only.
        QTest::newRow("cena razy obmiar") << "9000000000000"
                                          << "1" << true;
        QTest::newRow("mnożnik razy obmiar") << "0,0001"
                                             << "9000000000000" << false;
    }
    void kwotaPozaZakresem()
    {
        QFETCH(QString, cena);
        QFETCH(QString, mnoznik);
        QFETCH(bool, wKosztorysie);
        DaneKatalogu dane = DwaEtapy();
        dane.kosztyScalone << Pozycja(3, 30, 300, cena, mnoznik);
        Skoroszyt s = OtworzSkoroszyt(dane);
        WpiszObmiar(s, 3, 30, QStringLiteral("1"));
        WpiszObmiar(s, 1, 10, QStringLiteral("2"));
        QVERIFY(!s.pozaZakresem());

        // Raising the quantity from 1 to 200 is what pushes the values beyond the range.
        WpiszObmiar(s, 3, 30, QStringLiteral("200"));
        QVERIFY(s.pozaZakresem());
        const QString poza = TekstPozaZakresem.toString();
        const int pozycja7 = WierszRozbicia(s, QStringLiteral("P"), 3, 30, 300);
        QCOMPARE(s.arkusz(ArkuszRozbicie).tekst(KolumnyRozbicia::Obmiar, pozycja7) == poza, !wKosztorysie);
        QCOMPARE(s.arkusz(ArkuszRozbicie).tekst(KolumnyRozbicia::KwotaBK, pozycja7), poza);
        for (int kolumna : {K5().kwotaBK, K5().kwota, K5().netto, K5().brutto, K5().zysk}) {
            // On the group row only KWOTA B/K and KWOTA show the out-of-range text, while NETTO,
            // BRUTTO and ZYSK never do; every total on sheet 5 shows it whenever the overflow
            // reaches sheet 5.
            QCOMPARE(Tekst5(s, kolumna, 3, 30) == poza,
                     wKosztorysie && kolumna != K5().netto && kolumna != K5().brutto && kolumna != K5().zysk);
            QCOMPARE(Suma5(s, kolumna) == poza, wKosztorysie);
        }
        // the other stage keeps its numbers
        QCOMPARE(Tekst5(s, K5().kwotaBK, 1, 10), QStringLiteral("300,00"));

        // Going back to a quantity of 1 clears the workbook's flag and the totals again.
        WpiszObmiar(s, 3, 30, QStringLiteral("1"));
        QVERIFY(!s.pozaZakresem());
        QVERIFY(Suma5(s, K5().kwotaBK) != poza);
    }

    // An edited text replaces the remembered value of its cell.
    void zmienionaKomorkaLiczonaOdNowa()
    {
        Skoroszyt s = OtworzSkoroszyt(DwaEtapy());
        WpiszObmiar(s, 1, 10, QStringLiteral("2"));
        WpiszObmiar(s, 1, 10, QStringLiteral("3"));
        // The second quantity replaces the first: 150 × 3 = 450,00, not 300,00.
        QCOMPARE(Tekst5(s, K5().kwotaBK, 1, 10), QStringLiteral("450,00"));
        // The computed cell is overwritten directly, bypassing Wpisz, and the recalculation
        // restores it from the quantity.
        s.arkusz(ArkuszKosztorys).ustaw(K5().kwotaBK, WierszKosztorysu(s, 1, 10), QStringLiteral("x"));
        PrzeliczArkusze(s, ArkuszKosztorys);
        QCOMPARE(Tekst5(s, K5().kwotaBK, 1, 10), QStringLiteral("450,00"));
    }
};

QTEST_GUILESS_MAIN(TestPrzeliczania)
#include "tst_przeliczanie.moc"
