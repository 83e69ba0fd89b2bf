/*
 * Tests the estimate workbook's Qt models and grid views against one small fixed catalogue,
 * covering cell roles, drawing rules, edits, signals and stored column widths. Each test builds an
 * Ekran. It opens the workbook from Katalog() inside a ZmianaWierszy scope, sets editability, and
 * then creates one WidokArkusza per sheet. Sheets are numbered from 1, and indeksKomorki and the
 * sheet data take 1-based columns, while Qt views and header sections count from 0, hence the many
 * "- 1". Signal spies check which sheet models emit dataChanged and when the workbook model emits
 * zmieniono, odrzucono or wyszloPozaZakres.
 */
#include "estimates/engine/uklad.h"
#include "estimates/workbook/delegat_arkusza.h"
#include "estimates/workbook/model_arkusza.h"
#include "estimates/workbook/model_kosztorysu.h"
#include "estimates/workbook/widok_arkusza.h"
#include "tests/estimates/katalog_testowy.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Two stages, three groups, fixed costs: every kind of row the sheets draw.
DaneKatalogu Katalog()
{
    DaneKatalogu dane;
    // Stage 1 has groups 10 and 11 and stage 2 has group 20; group 10 holds two positions, so an
    // edit on it sums more than one line.
    dane.kosztyScalone << Pozycja(1, 10, 100, "12,50", "2,00") << Pozycja(1, 10, 101, "3,00", "0,50")
                       << Pozycja(1, 11, 110, "40,00", "1,00") << Pozycja(2, 20, 200, "100,00", "1,00");
    dane.kosztyStale << KosztStaly(1, "100,00") << KosztStaly(2, "50,00");
    dane.materialy << WierszCennika{"Cegła", "Hurtownia", TekstNaKwote("1,20"), "szt"};
    return dane;
}

// The workbook on screen: its models and a grid per sheet, at a DPI factor of 1.5.
struct Ekran {
    std::unique_ptr<ModelKosztorysu> model;
    // Indexed by sheet number minus one, because sheets count from 1.
    std::array<std::unique_ptr<WidokArkusza>, LiczbaArkuszy> siatki;

    explicit Ekran(bool szef, bool edytowalny = true, double dpi = 1.5) : model(std::make_unique<ModelKosztorysu>(szef, dpi))
    {
        {
            // The inner block bounds the guard's lifetime, so whatever it does on leaving the
            // scope happens before editability is set and before any grid exists.
            const ModelKosztorysu::ZmianaWierszy zmiana(*model);
            model->skoroszyt() = OtworzSkoroszyt(Katalog());
        }
        model->ustawEdytowalny(edytowalny);
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr) {
            // Each grid is built over the already filled model, so it takes the drawing rules of
            // the loaded sheet.
            siatki[nr - 1] = std::make_unique<WidokArkusza>(*model, nr);
            siatki[nr - 1]->resize(1200, 600);
        }
    }
    // The three accessors take the 1-based sheet number: the Qt model, the grid, and the sheet
    // data behind them.
    ModelArkusza &arkusz(int nr) const { return *model->model(nr); }
    WidokArkusza &siatka(int nr) const { return *siatki[nr - 1]; }
    const Arkusz &dane(int nr) const { return model->skoroszyt().arkusz(nr); }
};

} // namespace

class TestModelKosztorysu : public QObject {
    Q_OBJECT

private slots:
    void cellsShowWhatTheRulesSay()
    {
        const Ekran e(true);
        const ModelArkusza &m5 = e.arkusz(ArkuszKosztorys);
        const KolumnyKosztorysu k(e.dane(ArkuszKosztorys));
        // Sheet row 1 is the first data row; row 0 holds the column titles that tekst(c, 0)
        // returns.
        const QModelIndex marza = m5.indeksKomorki(1, k.marza);
        QCOMPARE(marza.data(Qt::DisplayRole).toString(), QString("5%"));
        // The display text adds the percent sign while the edit text is the bare number, so an
        // editor opens on "5".
        QCOMPARE(marza.data(Qt::EditRole).toString(), QString("5"));
        QCOMPARE(m5.headerData(k.kwotaBK - 1, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("Kwota bez kosztów stałych"));
        // View row 0 shows sheet row 1, yet its vertical header reads 2.
        QCOMPARE(m5.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QString("2")); // the spreadsheet's row numbers

        // A stage row of the merged costs: Verdana 16 bold on orange, scaled by the DPI factor.
        const QModelIndex etap = e.arkusz(ArkuszKosztyScalone).indeksKomorki(1, KolumnyKosztowScalonych::Etap);
        const QFont f = etap.data(Qt::FontRole).value<QFont>();
        QCOMPARE(f.family(), QString("Verdana"));
        // The font's 16 scaled by the DPI factor of 1.5 gives a pixel size of 24.
        QCOMPARE(f.pixelSize(), 24);
        QVERIFY(f.bold());
        QCOMPARE(etap.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xFF, 0xCC, 0x99));
        // Sheet row 3 is the first position row, after the stage row (1) and the group row (2).
        const QModelIndex cena = e.arkusz(ArkuszKosztyScalone).indeksKomorki(3, KolumnyKosztowScalonych(e.dane(3)).cena);
        QCOMPARE(cena.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    }

    void gridsTakeTheDrawingRules()
    {
        // Role Szef off, so the estimate sheet hides its margin and profit columns.
        const Ekran e(false);
        const WidokArkusza &s3 = e.siatka(ArkuszKosztyScalone);
        // stage row: merged ETAP..POZYCJA, 1.4 rows high; the header row scaled alone
        QCOMPARE(s3.columnSpan(0, 0), 3);
        QCOMPARE(s3.rowHeight(0), 55);    // 26 × 1.4 × 1.5
        QCOMPARE(s3.columnSpan(1, 1), 2); // group row: GRUPA..POZYCJA
        QCOMPARE(s3.rowHeight(2), 39);    // position row: 26 × 1.5
        QCOMPARE(s3.horizontalHeader()->height(), 39);
        const KolumnyKosztowScalonych k3(e.dane(ArkuszKosztyScalone));
        QVERIFY(s3.isColumnHidden(k3.rodzaj - 1));
        QVERIFY(s3.isColumnHidden(k3.did - 1));
        QVERIFY(!s3.isColumnHidden(k3.dostawca - 1));
        // An unhidden column takes exactly the width stored in the sheet for that column.
        QCOMPARE(s3.columnWidth(KolumnyKosztowScalonych::Etap - 1), e.dane(ArkuszKosztyScalone).szerokosc(KolumnyKosztowScalonych::Etap));

        // Without role Szef the estimate sheet keeps STAWKA, JM, OBMIAR, KWOTA B/K, BRUTTO and UWAGI,
        // and shows BRUTTO only in its totals row.
        const WidokArkusza &s5 = e.siatka(ArkuszKosztorys);
        const KolumnyKosztorysu k5(e.dane(ArkuszKosztorys));
        for (int c : {k5.kwota, k5.marza, k5.netto, k5.vat, k5.zysk})
            QVERIFY2(s5.isColumnHidden(c - 1), qPrintable(e.dane(ArkuszKosztorys).tekst(c, 0)));
        for (int c : {k5.stawka, k5.obmiar, k5.kwotaBK, k5.brutto, k5.uwagi})
            QVERIFY2(!s5.isColumnHidden(c - 1), qPrintable(e.dane(ArkuszKosztorys).tekst(c, 0)));
        const ModelArkusza &m5 = e.arkusz(ArkuszKosztorys);
        // ostatniWiersz is the totals row, the only row where BRUTTO is filled for this role.
        const int suma = e.dane(ArkuszKosztorys).ostatniWiersz();
        QCOMPARE(m5.indeksKomorki(1, k5.brutto).data().toString(), QString());
        QVERIFY(!m5.indeksKomorki(suma, k5.brutto).data().toString().isEmpty());
    }

    void anEditTellsOnlyTheSheetsItChanged()
    {
        Ekran e(true);
        std::array<std::unique_ptr<QSignalSpy>, LiczbaArkuszy> zmiany;
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
            zmiany[nr - 1] = std::make_unique<QSignalSpy>(&e.arkusz(nr), &QAbstractItemModel::dataChanged);
        QSignalSpy zmieniono(e.model.get(), &ModelKosztorysu::zmieniono);
        const KolumnyKosztorysu k(e.dane(ArkuszKosztorys));
        // The estimate-sheet row that belongs to stage 1, group 10.
        const int grupa = WierszKosztorysu(e.model->skoroszyt(), 1, 10);

        // The edit goes through the sheet model, as a grid's editor would send it.
        QVERIFY(e.arkusz(ArkuszKosztorys).setData(e.arkusz(ArkuszKosztorys).indeksKomorki(grupa, k.obmiar), "1 000", Qt::EditRole));
        // The spaces typed in "1 000" are dropped before the text is stored.
        QCOMPARE(e.dane(ArkuszKosztorys).tekst(k.obmiar, grupa), QString("1000"));
        // The amount equals 1000 × (12,50 × 2,00 + 3,00 × 0,50) = 1000 × 26,50 for group 10's two
        // positions; thousands are split by a no-break space (U+00A0).
        QCOMPARE(e.dane(ArkuszKosztorys).tekst(k.kwotaBK, grupa), QString("26 500,00").replace(' ', QChar(0xA0)));
        QCOMPARE(zmieniono.count(), 1);
        // Sheets that the edit does not touch must stay silent, so their views need not repaint.
        for (int nr : {1, 2, 3, 4})
            QVERIFY2(zmiany[nr - 1]->isEmpty(), qPrintable(NazwaArkusza(nr)));
        // Sheets 5 to 7 each get exactly one dataChanged from one edit.
        for (int nr : {5, 6, 7})
            QCOMPARE(zmiany[nr - 1]->count(), 1);

        // The same text again changes nothing and tells nobody.
        QVERIFY(e.arkusz(ArkuszKosztorys).setData(e.arkusz(ArkuszKosztorys).indeksKomorki(grupa, k.obmiar), "1000", Qt::EditRole));
        QCOMPARE(zmieniono.count(), 1);
        QCOMPARE(zmiany[ArkuszKosztorys - 1]->count(), 1);
    }

    void refusedAndForbiddenEdits()
    {
        Ekran e(true);
        QSignalSpy odrzucono(e.model.get(), &ModelKosztorysu::odrzucono);
        const KolumnyKosztorysu k(e.dane(ArkuszKosztorys));
        const int grupa = WierszKosztorysu(e.model->skoroszyt(), 1, 10);
        ModelArkusza &m5 = e.arkusz(ArkuszKosztorys);
        // A negative quantity is refused: setData returns false and odrzucono carries a non-empty
        // reason, checked below.
        QVERIFY(!m5.setData(m5.indeksKomorki(grupa, k.obmiar), "-3", Qt::EditRole));
        QCOMPARE(odrzucono.count(), 1);
        QVERIFY(!odrzucono.first().first().toString().isEmpty());
        // After the refusal the cell keeps its earlier, empty text.
        QCOMPARE(e.dane(ArkuszKosztorys).tekst(k.obmiar, grupa), QString());

        // a remark loses its line break and tabs before it is stored
        QVERIFY(m5.setData(m5.indeksKomorki(grupa, k.uwagi), "pierwsza\tlinia\r\ndruga", Qt::EditRole));
        // The tab is removed and everything from the line break on is dropped.
        QCOMPARE(e.dane(ArkuszKosztorys).tekst(k.uwagi, grupa), QString("pierwszalinia"));

        QVERIFY(m5.flags(m5.indeksKomorki(grupa, k.obmiar)) & Qt::ItemIsEditable);
        // The computed amount column is never editable, even in an editable workbook.
        QVERIFY(!(m5.flags(m5.indeksKomorki(grupa, k.kwotaBK)) & Qt::ItemIsEditable));
        // A second, read-only workbook over the same catalogue, so the row found in grupa is the
        // same row there.
        const Ekran tylkoOdczyt(true, false);
        const ModelArkusza &r5 = tylkoOdczyt.arkusz(ArkuszKosztorys);
        // With editability off, even the quantity cell loses ItemIsEditable.
        QVERIFY(!(r5.flags(r5.indeksKomorki(grupa, k.obmiar)) & Qt::ItemIsEditable));
    }

    void goingOutOfRangeIsToldOnce()
    {
        DaneKatalogu dane;
        // One position priced at 1000000000,00, so a quantity of 1000000 gives an amount of 10^15,
        // which the test expects to be out of range.
        dane.kosztyScalone << Pozycja(1, 10, 100, "1000000000,00", "1,00");
        ModelKosztorysu model(true, 1.0);
        {
            const ModelKosztorysu::ZmianaWierszy zmiana(model);
            model.skoroszyt() = OtworzSkoroszyt(dane);
        }
        model.ustawEdytowalny(true);
        QSignalSpy poza(&model, &ModelKosztorysu::wyszloPozaZakres);
        ModelArkusza &m5 = *model.model(ArkuszKosztorys);
        const KolumnyKosztorysu k(model.skoroszyt().arkusz(ArkuszKosztorys));
        const QModelIndex obmiar = m5.indeksKomorki(WierszKosztorysu(model.skoroszyt(), 1, 10), k.obmiar);
        // The edit itself is accepted; only the result goes out of range.
        QVERIFY(m5.setData(obmiar, "1000000", Qt::EditRole));
        QCOMPARE(poza.count(), 1);
        // obmiar.row() is a 0-based view row, so adding 1 turns it back into the sheet row of the
        // same line.
        QCOMPARE(m5.indeksKomorki(obmiar.row() + 1, k.kwotaBK).data().toString(), TekstPozaZakresem.toString());
        QVERIFY(m5.setData(obmiar, "999999", Qt::EditRole));
        QCOMPARE(poza.count(), 1); // still out of range: not told again
        // A quantity of 1 brings the amount back in range, which re-arms the signal for the next
        // overflow.
        QVERIFY(m5.setData(obmiar, "1", Qt::EditRole));
        QVERIFY(m5.setData(obmiar, "1000000", Qt::EditRole));
        QCOMPARE(poza.count(), 2);
    }

    void userWidthsGoIntoTheSheet()
    {
        Ekran e(true);
        WidokArkusza &s4 = e.siatka(ArkuszKosztyStale);
        // Section 0 of the view is sheet column 1.
        s4.horizontalHeader()->resizeSection(0, 333);
        QCOMPARE(e.dane(ArkuszKosztyStale).szerokosc(1), 333);
        // not narrower than a row is high
        s4.horizontalHeader()->resizeSection(1, 5);
        // Asking for 5 pixels stores the minimum width instead.
        QCOMPARE(e.dane(ArkuszKosztyStale).szerokosc(2), WidokArkusza::MinimalnaSzerokosc);
        // hiding a column is not a width the user gave it
        const int rodzaj = KolumnyKosztowStalych(e.dane(ArkuszKosztyStale)).rodzaj;
        const int przed = e.dane(ArkuszKosztyStale).szerokosc(rodzaj);
        // Hiding a column also changes its header section, but that is not stored as a width.
        s4.setColumnHidden(rodzaj - 1, true);
        QCOMPARE(e.dane(ArkuszKosztyStale).szerokosc(rodzaj), przed);
    }

    void theCurrentCellSurvivesARebuild()
    {
        Ekran e(true);
        WidokArkusza &s7 = e.siatka(ArkuszRozbicie);
        // Row and column here are sheet coordinates, as biezacaKomorka reports them back.
        s7.ustawBiezacaKomorke(3, KolumnyRozbicia::Obmiar);
        {
            // An empty ZmianaWierszy scope is enough to rebuild the model.
            const ModelKosztorysu::ZmianaWierszy zmiana(*e.model);
        }
        QCOMPARE(s7.biezacaKomorka(), std::pair(3, int(KolumnyRozbicia::Obmiar)));
        // Span 3 on the first row shows the drawing rules were applied again after the rebuild.
        QCOMPARE(s7.columnSpan(0, 0), 3); // the rules again after the reset
    }

    void cutOffTextsGetAHint()
    {
        const QFont f;
        // Sixty W glyphs in the default font do not fit 100 pixels, while one does, so only the
        // long text gets a hint.
        QVERIFY(TekstNieMiesciSie(QString(60, u'W'), f, 100));
        QVERIFY(!TekstNieMiesciSie("W", f, 100));
    }
};

// QTEST_MAIN supplies the application object that the widget-based grids need.
QTEST_MAIN(TestModelKosztorysu)
#include "tst_model_kosztorysu.moc"
