/*
 * Writes two workbooks through the library, an estimate with seven sheets and a sheet of texts.
 * LibreOffice then reads both files back, and the test checks what it reports against what was
 * written. initTestCase builds both workbooks and saves them in a temporary directory under names
 * from fileNameUnderTest. It keeps only the parsed OdsWorkbook results in m_estimate and m_texts,
 * which every other slot reads. The *_data slots take their rows from the same textCases,
 * NumberCases and Row values that built the workbooks, so each expected cell sits where the
 * builder put it.
 */
#include "tests/xls/file_type_under_test.h"
#include "tests/xls/libreoffice_reader.h"
#include "xls/units.h"
#include "xls/workbook.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace xls;

namespace {

const QString PolishLetters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
const QString AmountFormat = QStringLiteral("#\u00A0##0.00");
// Shows at most two decimals and drops trailing zeros, so the same 1234.5 is expected as 1, a
// no-break space, then 234.5.
const QString QuantityFormat = QStringLiteral("#\u00A0###.##");
const QString Nbsp = QStringLiteral("\u00A0");

// Sheet names in workbook order; estimateWorkbook refers to sheets by their index in this list (0
// is "Materiały", 1 "Robocizna", 4 "Kosztorys"), and sheetNames compares the whole list, so both
// order and Polish letters must survive.
const QStringList EstimateSheets = {
    QStringLiteral("Materiały"), QStringLiteral("Robocizna"),          QStringLiteral("Koszty scalone"),   QStringLiteral("Koszty stałe"),
    QStringLiteral("Kosztorys"), QStringLiteral("Zestawienie etapów"), QStringLiteral("Rozbicie kosztów"),
};

// cellStyles expects each fill back as the same colour in lowercase hex, such as #ffcc99.
constexpr Rgb StageFill = Rgb::fromHex(0xFFCC99);
constexpr Rgb GroupFill = Rgb::fromHex(0xCCFFCC);
constexpr Rgb QuantityFill = Rgb::fromHex(0xFFFFCC);
constexpr Rgb TotalsFill = Rgb::fromHex(0xCCFFFF);
constexpr Rgb CustomFill = Rgb::fromHex(0x123456); // not in the standard palette

// Texts of the shared string table's stress sheet: short and long, one byte a character and
// two, so that strings fall across CONTINUE records at every kind of position.
QString generatedText(int i)
{
    // Every third text repeats the Polish letters after its number prefix, and the rest repeat a
    // plain ASCII stem, so the table mixes two-byte and one-byte strings.
    const QString stem = i % 3 == 0 ? PolishLetters : QStringLiteral("Pozycja kosztorysu ");
    QString text = QStringLiteral("%1:").arg(i);
    // Whole stems are added until the text reaches 1 + (i * 37) % 90 characters, then left() cuts
    // it to that target plus the digit count of i. For i = 3 the target is 22: "3:" grows by two
    // 18-letter stems to 38 characters and is cut to 23. For i = 0 the target is 1, nothing is
    // added and "0:" is kept whole.
    while (text.size() < 1 + (i * 37) % 90)
        text += stem;
    return text.left(1 + (i * 37) % 90 + QString::number(i).size());
}
// The number of rows written to column B of "Teksty" and checked one by one in sharedStringTable.
constexpr int GeneratedTexts = 3000;

// name labels the data row in texts; the case's index in textCases is also its row in column A of
// "Teksty".
struct TextCase {
    const char *name;
    QString text;
};

// Both textWorkbook and texts_data call this, and the row of each case is its index, so the order
// here must not change between calls. The long cases reach 21600 two-byte characters (43200 bytes)
// and 20000 one-byte characters, several times the largest record. The last text is also written
// down column C, so one string table entry serves many cells.
QList<TextCase> textCases()
{
    return {
        {"all Polish letters", QStringLiteral("Zażółć gęślą jaźń: ") + PolishLetters},
        {"no-break spaces", QStringLiteral("1") + Nbsp + QStringLiteral("234") + Nbsp + QStringLiteral("m²")},
        {"one byte a character", QStringLiteral("Góra, wóz i róg: ó Ó ü")},
        {"long Polish text", PolishLetters.repeated(1200)},
        {"long Latin-1 text", QStringLiteral("Robocizna ").repeated(2000)},
        {"shared with another cell", QStringLiteral("Etap 1: Stan surowy")},
    };
}

struct NumberCase {
    const char *name;
    double value;
};

// Written to column B of "Materiały" at the row equal to the index. The values straddle the
// largest 30-bit whole number, mix hundredths with finer fractions and include extremes of
// magnitude; numbers expects each back as a float cell with the same value.
const NumberCase NumberCases[] = {
    {"one", 1},
    {"negative whole", -7},
    {"largest 30-bit whole", 536870911},
    {"beyond 30 bits", 536870912},
    {"hundredths", 12.34},
    {"negative hundredth", -0.01},
    {"tenth", 0.1},
    {"eighth", 0.125},
    {"amount with fraction of a grosz", 1234567.891},
    {"tiny", 1e-300},
    {"huge", 1e300},
};

// Cells of "Kosztorys", laid out like an estimate's rows.
enum Row { HeaderRow, StageRow, GroupRow, AmountsRow, TotalsRow, BlockRow = 6, EmptyRow = 10 };

// Palette colours 15 and 16 are expected back as a #c0c0c0 fill and #808080 borders. The bottom
// border is left unset, which headerBorders expects to read as none. No font is set, so cellStyles
// expects Arial at 10 pt.
CellFormat headerFormat()
{
    CellFormat f;
    f.fill = standardPaletteColour(15);
    f.borders.left = f.borders.right = f.borders.top = standardPaletteColour(16);
    f.horizontal = HorizontalAlignment::Centre;
    return f;
}

// Only the top border is set, so headerBorders expects the stage's left border to read as none.
CellFormat stageFormat()
{
    CellFormat f;
    f.fill = StageFill;
    f.font = Font{QStringLiteral("Verdana"), twipsFromPixels(16), true};
    f.borders.top = standardPaletteColour(16);
    return f;
}

Workbook estimateWorkbook()
{
    Workbook workbook;
    for (const QString &name : EstimateSheets)
        workbook.addSheet(name);
    // Every sheet from index 2 gets its own name in A1, so only "Robocizna" has no cells. On
    // "Kosztorys" that A1 text is overwritten later by the header's "Lp.".
    for (int i = 2; i < EstimateSheets.size(); ++i)
        workbook.sheet(i).setText(0, 0, EstimateSheets[i]); // "Robocizna" stays empty

    Worksheet &numbers = workbook.sheet(0);
    // Row i of column B holds NumberCases[i], which is how numbers finds it; A1 of this sheet
    // stays empty.
    for (int i = 0; i < int(std::size(NumberCases)); ++i)
        numbers.setNumber(i, 1, NumberCases[i].value);

    Worksheet &s = workbook.sheet(4);
    // Only the 1:2 ratio of these widths is checked, by columnWidths.
    s.setColumnWidth(0, columnWidthFromPixels(100));
    s.setColumnWidth(1, columnWidthFromPixels(200));
    // These are expected back as three quarters of the pixel count in points, the 96 DPI ratio: 36
    // px gives 27 pt and 34 px gives 25.5 pt.
    s.setRowHeight(StageRow, twipsFromPixels(36));
    s.setRowHeight(GroupRow, twipsFromPixels(34));
    s.setRowHeight(EmptyRow, twipsFromPixels(22)); // higher than either format's default row

    const QStringList header = {QStringLiteral("Lp."), QStringLiteral("Nazwa"), QStringLiteral("Kwota")};
    // cellStyles reads column 1 of this row and headerBorders reads column 0.
    for (int c = 0; c < header.size(); ++c) {
        s.setText(HeaderRow, c, header[c]);
        s.setFormat(HeaderRow, c, headerFormat());
    }

    s.setText(StageRow, 0, QStringLiteral("Etap 1: Stan surowy"));
    for (int c = 0; c < 3; ++c)
        s.setFormat(StageRow, c, stageFormat());
    // merge takes the inclusive first row, first column, last row and last column, so this range
    // spans columns 0 to 2 of one row, which mergedCells expects as three columns by one.
    s.merge({StageRow, 0, StageRow, 2});

    CellFormat group;
    group.fill = GroupFill;
    group.font = Font{QStringLiteral("Verdana"), twipsFromPixels(16), false};
    s.setText(GroupRow, 1, QStringLiteral("Fundamenty"));
    s.setFormat(GroupRow, 1, group);
    s.setFormat(GroupRow, 2, group);
    // The text sits in the range's first cell, column 1, which mergedCells expects to span two
    // columns.
    s.merge({GroupRow, 1, GroupRow, 2});

    CellFormat amount;
    amount.numberFormat = AmountFormat;
    amount.horizontal = HorizontalAlignment::Right;
    // The amount and quantity columns carry the same 1234.5, and so does column 6 with no format,
    // so the expected texts differ only by format. The amount cell has no fill and is expected as
    // transparent.
    s.setNumber(AmountsRow, 3, 1234.5);
    s.setFormat(AmountsRow, 3, amount);
    CellFormat quantity;
    quantity.numberFormat = QuantityFormat;
    quantity.fill = QuantityFill;
    quantity.horizontal = HorizontalAlignment::Right;
    s.setNumber(AmountsRow, 4, 1234.5);
    s.setFormat(AmountsRow, 4, quantity);
    CellFormat percent;
    percent.numberFormat = QStringLiteral("0%");
    percent.font = Font{QStringLiteral("Tahoma"), twipsFromPixels(11), false};
    percent.horizontal = HorizontalAlignment::Centre;
    // Under the 0% format, 0.05 is expected as "5%" with value type percentage rather than float.
    s.setNumber(AmountsRow, 5, 0.05);
    s.setFormat(AmountsRow, 5, percent);
    s.setNumber(AmountsRow, 6, 1234.5);
    CellFormat left;
    left.horizontal = HorizontalAlignment::Left;
    left.font = Font{QStringLiteral("Tahoma"), twipsFromPixels(12), false};
    s.setText(AmountsRow, 7, QStringLiteral("Uwagi"));
    s.setFormat(AmountsRow, 7, left);

    // The only vertical alignment set in the workbook; it is expected back as middle, and Right
    // horizontal alignment reads as end.
    CellFormat totals;
    totals.fill = TotalsFill;
    totals.font = Font{QStringLiteral("Verdana"), twipsFromPixels(16), true};
    totals.horizontal = HorizontalAlignment::Right;
    totals.vertical = VerticalAlignment::Centre;
    s.setText(TotalsRow, 0, QStringLiteral("Razem"));
    s.setFormat(TotalsRow, 0, totals);
    // This colour is not in the standard palette, so #123456 comes back only if the file carries a
    // changed palette.
    CellFormat custom;
    custom.fill = CustomFill;
    s.setFormat(TotalsRow, 1, custom); // a blank that only carries its format

    s.setText(BlockRow, 0, QStringLiteral("Blok"));
    // A two-by-two block covering rows 6 and 7, columns 0 and 1.
    s.merge({BlockRow, 0, BlockRow + 1, 1});
    return workbook;
}

// Column A holds textCases at their indices, column B the generated texts, and rows 0 to 49 of
// column C one repeated text.
Workbook textWorkbook()
{
    Workbook workbook;
    Worksheet &s = workbook.addSheet(QStringLiteral("Teksty"));
    const QList<TextCase> cases = textCases();
    for (int i = 0; i < cases.size(); ++i)
        s.setText(i, 0, cases[i].text);
    for (int i = 0; i < GeneratedTexts; ++i)
        s.setText(i, 1, generatedText(i));
    // The same text in many cells is stored once and read back everywhere.
    for (int i = 0; i < 50; ++i)
        s.setText(i, 2, QStringLiteral("Etap 1: Stan surowy"));
    return workbook;
}

} // namespace

// Every slot reads the workbooks that initTestCase loads. QtTest runs initTestCase before all
// other slots, and if it fails, the rest are skipped.
class RoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sheetNames();
    void texts_data();
    void texts();
    void sharedStringTable();
    void numbers_data();
    void numbers();
    void numberFormats_data();
    void numberFormats();
    void cellStyles_data();
    void cellStyles();
    void headerBorders();
    void mergedCells_data();
    void mergedCells();
    void columnWidths();
    void rowHeights();

private:
    // The estimate sheet looked up by name in the LibreOffice result; the reference stays valid
    // only as long as m_estimate is unchanged.
    const OdsSheet &estimate() const { return m_estimate.sheet(QStringLiteral("Kosztorys")); }
    OdsWorkbook m_estimate;
    OdsWorkbook m_texts;
};

void RoundTripTest::initTestCase()
{
    // The directory and both files are removed when dir goes out of scope at the end of this
    // function, so only the parsed copies kept in the members outlive it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString estimateFile = dir.filePath(fileNameUnderTest(QStringLiteral("kosztorys")));
    const QString textFile = dir.filePath(fileNameUnderTest(QStringLiteral("teksty")));
    writeWorkbookFile(estimateWorkbook(), estimateFile);
    writeWorkbookFile(textWorkbook(), textFile);
    // Both files are read in one call and the results are taken by position, so read[0] must
    // belong to estimateFile and read[1] to textFile.
    const QList<OdsWorkbook> read = readWithLibreOffice({estimateFile, textFile});
    m_estimate = read[0];
    m_texts = read[1];
}

void RoundTripTest::sheetNames()
{
    QCOMPARE(m_estimate.sheetNames(), EstimateSheets);
    // An empty sheet must come back as a sheet with no cells, neither dropped nor given a cell.
    QVERIFY(m_estimate.sheet(QStringLiteral("Robocizna")).cells.empty());
}

void RoundTripTest::texts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    const QList<TextCase> cases = textCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].name) << i << cases[i].text;
}

void RoundTripTest::texts()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    const OdsCell cell = m_texts.sheet(QStringLiteral("Teksty")).cell(row, 0);
    QCOMPARE(cell.valueType, QStringLiteral("string"));
    // Comparing lengths first gives a short failure message when a long text comes back cut or
    // padded.
    QCOMPARE(cell.text.size(), text.size());
    QCOMPARE(cell.text, text);
}

void RoundTripTest::sharedStringTable()
{
    const OdsSheet &sheet = m_texts.sheet(QStringLiteral("Teksty"));
    for (int i = 0; i < GeneratedTexts; ++i)
        QCOMPARE(sheet.cell(i, 1).text, generatedText(i));
    for (int i = 0; i < 50; ++i)
        QCOMPARE(sheet.cell(i, 2).text, QStringLiteral("Etap 1: Stan surowy"));
}

void RoundTripTest::numbers_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("value");
    for (int i = 0; i < int(std::size(NumberCases)); ++i)
        QTest::newRow(NumberCases[i].name) << i << NumberCases[i].value;
}

void RoundTripTest::numbers()
{
    QFETCH(int, row);
    QFETCH(double, value);
    const OdsCell cell = m_estimate.sheet(QStringLiteral("Materiały")).cell(row, 1);
    QCOMPARE(cell.valueType, QStringLiteral("float"));
    QCOMPARE(cell.value, value);
}

void RoundTripTest::numberFormats_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("valueType");
    QTest::addColumn<QString>("shown");
    // Expected texts for the same 1234.5: two decimals under the amount format, only the needed
    // one under the quantity format, and the plain number in general.
    QTest::newRow("amount") << 3 << "float" << QStringLiteral("1") + Nbsp + QStringLiteral("234.50");
    QTest::newRow("quantity") << 4 << "float" << QStringLiteral("1") + Nbsp + QStringLiteral("234.5");
    QTest::newRow("percent") << 5 << "percentage" << QStringLiteral("5%");
    QTest::newRow("general") << 6 << "float" << QStringLiteral("1234.5");
}

void RoundTripTest::numberFormats()
{
    QFETCH(int, column);
    QFETCH(QString, valueType);
    QFETCH(QString, shown);
    const OdsCell cell = estimate().cell(AmountsRow, column);
    QCOMPARE(cell.valueType, valueType);
    QCOMPARE(cell.text, shown);
}

void RoundTripTest::cellStyles_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("textAlign");
    QTest::addColumn<QString>("verticalAlign");
    // Font heights in pixels at 96 DPI: 16 px is 12 pt, 12 px 9 pt, 11 px 8.25 pt.
    QTest::newRow("header") << int(HeaderRow) << 1 << "#c0c0c0"
                            << "Arial" << 10.0 << false << "center"
                            << "automatic";
    QTest::newRow("stage") << int(StageRow) << 0 << "#ffcc99"
                           << "Verdana" << 12.0 << true << ""
                           << "automatic";
    QTest::newRow("group") << int(GroupRow) << 1 << "#ccffcc"
                           << "Verdana" << 12.0 << false << ""
                           << "automatic";
    QTest::newRow("amount") << int(AmountsRow) << 3 << "transparent"
                            << "Arial" << 10.0 << false << "end"
                            << "automatic";
    QTest::newRow("quantity") << int(AmountsRow) << 4 << "#ffffcc"
                              << "Arial" << 10.0 << false << "end"
                              << "automatic";
    QTest::newRow("percent") << int(AmountsRow) << 5 << "transparent"
                             << "Tahoma" << 8.25 << false << "center"
                             << "automatic";
    QTest::newRow("left") << int(AmountsRow) << 7 << "transparent"
                          << "Tahoma" << 9.0 << false << "start"
                          << "automatic";
    QTest::newRow("totals") << int(TotalsRow) << 0 << "#ccffff"
                            << "Verdana" << 12.0 << true << "end"
                            << "middle";
    // Only the fill was set on this blank, so the font falls back to Arial 10 pt and no horizontal
    // alignment is expected.
    QTest::newRow("custom colour on a blank") << int(TotalsRow) << 1 << "#123456"
                                              << "Arial" << 10.0 << false << ""
                                              << "automatic";
}

void RoundTripTest::cellStyles()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, background);
    QFETCH(QString, font);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(QString, textAlign);
    QFETCH(QString, verticalAlign);
    const OdsCellStyle style = estimate().cell(row, column).style;
    // LibreOffice reads a cell without a fill of an .xls file as transparent and its default
    // vertical alignment as automatic; an .xlsx file's as no background and bottom.
    QCOMPARE(style.background.isEmpty() ? QStringLiteral("transparent") : style.background, background);
    QCOMPARE(style.fontName, font);
    QCOMPARE(style.fontSize, size);
    QCOMPARE(style.bold, bold);
    QCOMPARE(style.textAlign, textAlign);
    QCOMPARE(style.verticalAlign == u"bottom" ? QStringLiteral("automatic") : style.verticalAlign, verticalAlign);
}

void RoundTripTest::headerBorders()
{
    const OdsCellStyle header = estimate().cell(HeaderRow, 0).style;
    // Only the style and colour at the end of the border string are compared; the width before
    // them is left out.
    QVERIFY2(header.borderLeft.endsWith(QStringLiteral("solid #808080")), qPrintable(header.borderLeft));
    QVERIFY2(header.borderRight.endsWith(QStringLiteral("solid #808080")), qPrintable(header.borderRight));
    QVERIFY2(header.borderTop.endsWith(QStringLiteral("solid #808080")), qPrintable(header.borderTop));
    QCOMPARE(header.borderBottom, QStringLiteral("none"));
    const OdsCellStyle stage = estimate().cell(StageRow, 0).style;
    QVERIFY2(stage.borderTop.endsWith(QStringLiteral("solid #808080")), qPrintable(stage.borderTop));
    QCOMPARE(stage.borderLeft, QStringLiteral("none"));
}

void RoundTripTest::mergedCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("stage, columns 1 to 3") << int(StageRow) << 0 << 3 << 1;
    QTest::newRow("group, columns 2 to 3") << int(GroupRow) << 1 << 2 << 1;
    QTest::newRow("two by two") << int(BlockRow) << 0 << 2 << 2;
    QTest::newRow("not merged") << int(HeaderRow) << 0 << 1 << 1;
}

void RoundTripTest::mergedCells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const OdsCell cell = estimate().cell(row, column);
    QCOMPARE(cell.columnsSpanned, columns);
    QCOMPARE(cell.rowsSpanned, rows);
}

void RoundTripTest::columnWidths()
{
    // Readers size columns by the digit width of the font they substitute for Arial, so only
    // the proportion between two columns is the same everywhere.
    const auto &widths = estimate().columnWidths;
    QVERIFY(widths.at(0) > 0);
    // Widths are in points; 200 px over 100 px must give a ratio of 2 within 0.01.
    QVERIFY2(qAbs(widths.at(1) / widths.at(0) - 2.0) < 0.01,
             qPrintable(QStringLiteral("%1 pt against %2 pt").arg(widths.at(1)).arg(widths.at(0))));
}

void RoundTripTest::rowHeights()
{
    // Heights are in points, three quarters of the pixels written (36 to 27, 34 to 25.5, 22 to
    // 16.5), checked within 0.05 to allow for rounding.
    const auto &heights = estimate().rowHeights;

    QVERIFY(qAbs(heights.at(StageRow) - 27.0) < 0.05); // 36 px
    QVERIFY(qAbs(heights.at(GroupRow) - 25.5) < 0.05); // 34 px
    QVERIFY(qAbs(heights.at(EmptyRow) - 16.5) < 0.05); // 22 px, a row without cells
}

QTEST_GUILESS_MAIN(RoundTripTest)
#include "tst_roundtrip.moc"
