// Writing a workbook shaped like the export of a large estimate: 50 stages of 20 groups of
// 10 positions, that is 10,000 positions, over the seven sheets an estimate exports.

#include "xls/units.h"
#include "xls/workbook.h"
#include "xls/workbook_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace xls;

namespace {

// These fix the row arithmetic below: each stage takes 1 + 20 rows in "Kosztorys" and 1 + 20 * (1
// + 10) = 221 rows in "Koszty scalone" and "Rozbicie kosztów".
constexpr int Stages = 50;
constexpr int GroupsPerStage = 20;
constexpr int PositionsPerGroup = 10;

// One format per kind of cell; estimateFormats fills them once and every writing helper takes one
// by reference.
struct Formats {
    CellFormat header;
    CellFormat text;
    CellFormat amount;
    CellFormat quantity;
    CellFormat percent;
    CellFormat stage;
    CellFormat group;
    CellFormat totals;
};

// Some formats start as copies of others and then change a few fields: quantity copies amount, and
// group and totals copy stage. A change to amount or stage made before the copy therefore carries
// over.
Formats estimateFormats()
{
    Formats f;
    // Every bordered format uses this one colour on all four sides.
    const Rgb grid = standardPaletteColour(16);
    const Borders borders{grid, grid, grid, grid};
    f.header.fill = standardPaletteColour(15);
    f.header.borders = borders;
    f.text.borders = borders;
    // The no-break space goes into the format string as a literal character.
    f.amount.numberFormat = QStringLiteral("#\u00A0##0.00");
    f.amount.horizontal = HorizontalAlignment::Right;
    f.amount.borders = borders;
    f.quantity = f.amount;
    f.quantity.numberFormat = QStringLiteral("#\u00A0###.##");
    f.quantity.fill = Rgb::fromHex(0xFFFFCC);
    f.percent.numberFormat = QStringLiteral("0%");
    // Font sizes are given in pixels and stored in twips.
    f.percent.font = Font{QStringLiteral("Tahoma"), twipsFromPixels(11), false};
    f.percent.horizontal = HorizontalAlignment::Centre;
    f.stage.fill = Rgb::fromHex(0xFFCC99);
    f.stage.font = Font{QStringLiteral("Verdana"), twipsFromPixels(16), true};
    f.stage.borders = borders;
    f.group = f.stage;
    f.group.fill = Rgb::fromHex(0xCCFFCC);
    // Groups keep the stage's font face and size but are not bold.
    f.group.font.bold = false;
    f.totals = f.stage;
    f.totals.fill = Rgb::fromHex(0xCCFFFF);
    f.totals.horizontal = HorizontalAlignment::Right;
    return f;
}

// Writes the titles into row 0, one column each, and makes the first column 320 pixels wide and
// the others 90.
void header(Worksheet &sheet, const Formats &f, const QStringList &titles)
{
    for (int c = 0; c < titles.size(); ++c) {
        sheet.setText(0, c, titles[c]);
        sheet.setFormat(0, c, f.header);
        sheet.setColumnWidth(c, columnWidthFromPixels(c == 0 ? 320 : 90));
    }
}

void amount(Worksheet &sheet, int row, int column, double value, const CellFormat &format)
{
    sheet.setNumber(row, column, value);
    sheet.setFormat(row, column, format);
}

// The value is stored beside the formula as its result and nothing here evaluates the text, so
// every value passed below is worked out by hand to match.
void formula(Worksheet &sheet, int row, int column, const QString &text, double value, const CellFormat &format)
{
    sheet.setFormula(row, column, text, value);
    sheet.setFormat(row, column, format);
}

// Rows 1..rows get price 10 + r * 0.25, so row 4 costs 11, and the unit alternates: m² on odd
// rows, szt. on even ones.
void catalogue(Worksheet &sheet, const Formats &f, int rows, const QString &kind)
{
    header(sheet, f, {QStringLiteral("Nazwa"), QStringLiteral("JM"), QStringLiteral("Cena"), QStringLiteral("Uwagi")});
    for (int r = 1; r <= rows; ++r) {
        sheet.setText(r, 0, QStringLiteral("%1 nr %2 – żwir, łączniki, ściółka").arg(kind).arg(r));
        sheet.setFormat(r, 0, f.text);
        sheet.setText(r, 1, r % 2 ? QStringLiteral("m²") : QStringLiteral("szt."));
        amount(sheet, r, 2, 10 + r * 0.25, f.amount);
    }
}

// The formulas below refer to sheets by these titles ('Koszty scalone', 'Koszty stałe',
// Kosztorys), so a renamed sheet must be renamed in those texts too.
Workbook estimateWorkbook()
{
    const Formats f = estimateFormats();
    Workbook workbook;
    catalogue(workbook.addSheet(QStringLiteral("Materiały")), f, 3000, QStringLiteral("Materiał"));
    catalogue(workbook.addSheet(QStringLiteral("Robocizna")), f, 1500, QStringLiteral("Praca"));
    Worksheet &merged = workbook.addSheet(QStringLiteral("Koszty scalone"));
    Worksheet &fixed = workbook.addSheet(QStringLiteral("Koszty stałe"));
    Worksheet &estimate = workbook.addSheet(QStringLiteral("Kosztorys"));
    Worksheet &stages = workbook.addSheet(QStringLiteral("Zestawienie etapów"));
    Worksheet &breakdown = workbook.addSheet(QStringLiteral("Rozbicie kosztów"));

    header(fixed, f,
           {QStringLiteral("Nazwa"), QStringLiteral("Stawka"), QStringLiteral("JM"), QStringLiteral("Obmiar"), QStringLiteral("Kwota")});
    constexpr int FixedCosts = 20;
    for (int r = 1; r <= FixedCosts; ++r) {
        fixed.setText(r, 0, QStringLiteral("Koszt stały %1").arg(r));
        amount(fixed, r, 1, 100, f.amount);
        amount(fixed, r, 3, 2, f.quantity);
        // Rows are 0-based here and 1-based in formulas, hence r + 1: row 1 gets "=B2*D2", 100 * 2
        // = 200.
        formula(fixed, r, 4, QStringLiteral("=B%1*D%1").arg(r + 1), 200, f.amount);
    }
    // fixedTotal = 22 is the formula row of the total, written at 0-based row 21. It sums E2:E21,
    // twenty costs of 200, which is 4000.
    const int fixedTotal = FixedCosts + 2;
    formula(fixed, FixedCosts + 1, 4, QStringLiteral("=SUM(E2:E%1)").arg(fixedTotal - 1), 4000, f.totals);

    const QStringList columns = {QStringLiteral("Nazwa"), QStringLiteral("JM"),      QStringLiteral("Typ"),  QStringLiteral("Cena"),
                                 QStringLiteral("Ilość"), QStringLiteral("Mnożnik"), QStringLiteral("Kwota")};
    header(merged, f, columns);
    header(breakdown, f, columns);
    header(estimate, f,
           {QStringLiteral("Nazwa"), QStringLiteral("JM"), QStringLiteral("Stawka"), QStringLiteral("Opis"), QStringLiteral("Obmiar"),
            QStringLiteral("Kwota B/K"), QStringLiteral("Kwota"), QStringLiteral("Marża"), QStringLiteral("Netto"), QStringLiteral("VAT"),
            QStringLiteral("Brutto"), QStringLiteral("Zysk")});
    header(stages, f,
           {QStringLiteral("Etap"), QStringLiteral("Kwota"), QStringLiteral("Marża"), QStringLiteral("Netto"), QStringLiteral("VAT"),
            QStringLiteral("Brutto")});

    // 50 * 21 + 1 = 1051, the absolute row used in each group's share of the fixed costs.
    const int estimateRows = Stages * (GroupsPerStage + 1) + 1;
    int m = 1; // next row of "Koszty scalone" and "Rozbicie kosztów"
    int e = 1; // next row of "Kosztorys"
    for (int s = 0; s < Stages; ++s) {
        const QString stageName = QStringLiteral("Etap %1: roboty ziemne i fundamenty").arg(s + 1);
        for (Worksheet *sheet : {&merged, &breakdown}) {
            sheet->setText(m, 0, stageName);
            for (int c = 0; c < 3; ++c)
                sheet->setFormat(m, c, f.stage);
            // The stage name spans columns 0..2 on both sheets, and all three cells get the stage
            // format first.
            sheet->merge({m, 0, m, 2});
            sheet->setRowHeight(m, twipsFromPixels(36));
        }
        estimate.setText(e, 0, stageName);
        estimate.merge({e, 0, e, 2});
        estimate.setRowHeight(e, twipsFromPixels(34));
        // stageRow is the formula row of the stage row e, so its groups are formula rows stageRow
        // + 1 to stageRow + 20. For the first stage e = 1, stageRow = 2, and the sums cover rows
        // 3..22.
        const int stageRow = e + 1;
        for (const int c : {5, 6, 8, 11}) {
            const QString letter(QChar(u'A' + c));
            formula(estimate, e, c, QStringLiteral("=SUM(%1%2:%1%3)").arg(letter).arg(stageRow + 1).arg(stageRow + GroupsPerStage), 1000,
                    f.stage);
        }
        // 0.05 and 0.23 are shown as 5% and 23% by the percent format. K = I + I * J, hence the
        // cached 1050 * 1.23 = 1291.5.
        amount(estimate, e, 7, 0.05, f.percent);
        amount(estimate, e, 9, 0.23, f.percent);
        formula(estimate, e, 10, QStringLiteral("=I%1+I%1*J%1").arg(stageRow), 1291.5, f.stage);
        formula(stages, s + 1, 1, QStringLiteral("=Kosztorys!G%1").arg(stageRow), 1000, f.amount);
        formula(stages, s + 1, 3, QStringLiteral("=Kosztorys!I%1").arg(stageRow), 1050, f.amount);
        formula(stages, s + 1, 5, QStringLiteral("=Kosztorys!K%1").arg(stageRow), 1291.5, f.amount);
        // Both counters move past the stage row before its groups are written.
        ++m;
        ++e;

        for (int g = 0; g < GroupsPerStage; ++g) {
            const QString groupName = QStringLiteral("Grupa %1.%2: wykopy, zbrojenie, betonowanie").arg(s + 1).arg(g + 1);
            // Both formula rows are taken before m and e move on: groupRow is the group's row in
            // the merged and breakdown sheets, and sheetRow is its row in "Kosztorys".
            const int groupRow = m + 1;
            const int sheetRow = e + 1;
            for (Worksheet *sheet : {&merged, &breakdown}) {
                sheet->setText(m, 1, groupName);
                sheet->setFormat(m, 1, f.group);
                sheet->setFormat(m, 2, f.group);
                sheet->merge({m, 1, m, 2});
                sheet->setRowHeight(m, twipsFromPixels(34));
            }
            // The group total sums its ten positions, formula rows groupRow + 1 to groupRow + 10.
            formula(merged, m, 6, QStringLiteral("=SUM(G%1:G%2)").arg(groupRow + 1).arg(groupRow + PositionsPerGroup), 265, f.group);
            // The breakdown group row takes its rate and quantity from the group's row in
            // "Kosztorys" and multiplies them in G.
            formula(breakdown, m, 3, QStringLiteral("=Kosztorys!C%1").arg(sheetRow), 265, f.amount);
            formula(breakdown, m, 5, QStringLiteral("=Kosztorys!E%1").arg(sheetRow), 10, f.quantity);
            formula(breakdown, m, 6, QStringLiteral("=D%1*F%1").arg(groupRow), 2650, f.amount);

            estimate.setText(e, 0, groupName);
            estimate.setText(e, 1, QStringLiteral("m³"));
            // The group's rate in "Kosztorys" is the group total from "Koszty scalone".
            formula(estimate, e, 2, QStringLiteral("='Koszty scalone'!G%1").arg(groupRow), 265, f.amount);
            amount(estimate, e, 4, 10, f.quantity);
            formula(estimate, e, 5, QStringLiteral("=C%1*E%1").arg(sheetRow), 2650, f.amount);
            // Adds to F a share of the fixed-cost total in proportion to F over the value at
            // $F$1051. The cached 2650.5 is 2650 plus 4000 * 2650 / 21,200,000.
            formula(estimate, e, 6, QStringLiteral("=F%1+('Koszty stałe'!$E$%2/$F$%3*F%1)").arg(sheetRow).arg(fixedTotal).arg(estimateRows),
                    2650.5, f.amount);
            ++e;
            ++m;

            for (int p = 0; p < PositionsPerGroup; ++p) {
                // row is the formula row of position row m on both the merged and breakdown
                // sheets.
                const int row = m + 1;
                const QString name =
                    QStringLiteral("Pozycja %1.%2.%3: beton C20/25 z dowozem, łącznie z pompą").arg(s + 1).arg(g + 1).arg(p + 1);
                merged.setText(m, 0, name);
                merged.setFormat(m, 0, f.text);
                merged.setText(m, 1, QStringLiteral("m³"));
                merged.setText(m, 2, p % 2 ? QStringLiteral("M") : QStringLiteral("R"));
                amount(merged, m, 3, 12.5 + p, f.amount);
                amount(merged, m, 5, 2, f.amount);
                formula(merged, m, 6, QStringLiteral("=D%1*F%1").arg(row), 2 * (12.5 + p), f.amount);

                breakdown.setText(m, 0, name);
                breakdown.setText(m, 1, QStringLiteral("m³"));
                formula(breakdown, m, 3, QStringLiteral("='Koszty scalone'!D%1").arg(row), 12.5 + p, f.amount);
                // The breakdown quantity is the merged multiplier times the group's quantity in F
                // at groupRow, so 2 * 10 = 20 is cached.
                formula(breakdown, m, 5, QStringLiteral("='Koszty scalone'!F%1*$F$%2").arg(row).arg(groupRow), 20, f.quantity);
                formula(breakdown, m, 6, QStringLiteral("=D%1*F%1").arg(row), 20 * (12.5 + p), f.amount);
                ++m;
            }
        }
    }
    // Sums column F of each stage row, formula rows 2 + s * 21: F2, F23, up to F1031. Starting
    // from "=0" lets every term begin with "+".
    QString totals = QStringLiteral("=0");
    for (int s = 0; s < Stages; ++s)
        totals += QStringLiteral("+F%1").arg(2 + s * (GroupsPerStage + 1));
    estimate.setText(e, 0, QStringLiteral("Razem"));
    estimate.setFormat(e, 0, f.totals);
    formula(estimate, e, 5, totals, 50000, f.totals);
    return workbook;
}

// The workbook is built on every iteration, so only construction is timed; DoNotOptimize keeps the
// result from being optimised away.
void BM_BuildEstimateWorkbook(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(estimateWorkbook());
}
BENCHMARK(BM_BuildEstimateWorkbook)->Unit(benchmark::kMillisecond);

// The same workbook through either writer, chosen by the file's extension.
void BM_WriteEstimateWorkbook(benchmark::State &state, const char *suffix)
{
    // Built once, outside the timed loop, so only writing is measured. The cell count is summed
    // over all sheets for the report.
    const Workbook workbook = estimateWorkbook();
    size_t cells = 0;
    for (int i = 0; i < workbook.sheetCount(); ++i)
        cells += workbook.sheet(i).cells().size();
    // The temporary directory and the file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kosztorys.") + QLatin1String(suffix));
    // Each iteration writes the whole workbook to the same path.
    for (auto _ : state)
        writeWorkbookFile(workbook, file);
    state.counters["cells"] = double(cells);
    // The size is that of the file left by the last iteration.
    state.counters["file_kB"] = double(QFileInfo(file).size()) / 1024;
}
BENCHMARK_CAPTURE(BM_WriteEstimateWorkbook, xls, "xls")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteEstimateWorkbook, xlsx, "xlsx")->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
