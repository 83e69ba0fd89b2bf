/*
 * Checks the formula compiler three ways: the tokens compileFormula produces for each source text,
 * the formula and value LibreOffice reads back from a written file, and the refusal message for
 * bad input. initTestCase writes every FormulaCases formula once into column Z of Kosztorys in a
 * copy of fixtureWorkbook, along with a control formula whose cached result is deliberately wrong,
 * and reads the file back before any row runs. The data-driven slots then look up their row in
 * that stored read. For .xlsx a second read without recalculation checks the cached results
 * written beside each formula.
 */
#include "tests/xls/file_type_under_test.h"
#include "tests/xls/libreoffice_reader.h"
#include "xls/error.h"
#include "xls/formula_compiler.h"
#include "xls/workbook.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace xls;

namespace {

// Formulas go into column Z of "Kosztorys", one row each from FirstFormulaRow on, beside the
// values they read.
constexpr int FormulaColumn = 25;
// The fixture's data ends at F30 (row 29), so the formulas from row 100 on and the control row 99
// just above them never overwrite a value they read.
constexpr int FirstFormulaRow = 100;

// tokens is the compiler's output in printTokens' spelling, in postfix order; the number before !
// in a tRef3d or tArea3d token is the sheet's position in fixtureWorkbook.
struct FormulaCase {
    const char *name;
    const char *formula;
    const char *tokens;
    const char *readerFormula; // as LibreOffice shows it
    double value;              // as LibreOffice computes it, written as the cached result
    // An .xlsx file keeps the formula's text as written; where LibreOffice shows that otherwise.
    const char *xlsxReaderFormula = nullptr;
};

// Values trace the fixture: product 26.5 × 10 = 265; SUM(F7:F30) = 150 + 300 = 450 as F8:F29 are
// empty; fixed costs 150 + 100 / 300 × 150 = 200; net amount 1000 + 1000 × 0.05 = 1050. A reversed
// area is compiled in normal order, and only the .xlsx reader keeps the text as written, which is
// why that case has an xlsxReaderFormula.
const FormulaCase FormulaCases[] = {
    {"product", "=C4*E4", "tRefV(C4) tRefV(E4) tMul", "of:=[.C4]*[.E4]", 265},
    {"spaces are ignored", "= C4 * E4 ", "tRefV(C4) tRefV(E4) tMul", "of:=[.C4]*[.E4]", 265, "of:=[.C4] * [.E4]"},
    {"sum of an area", "=SUM(F7:F30)", "tAreaR(F7:F30) tFuncVarV(SUM,1)", "of:=SUM([.F7:.F30])", 450},
    {"sum of several arguments", "=SUM(C4,E4,2)", "tRefR(C4) tRefR(E4) tInt(2) tFuncVarV(SUM,3)", "of:=SUM([.C4];[.E4];2)", 38.5},
    {"function name in lower case", "=sum(C4:E4)", "tAreaR(C4:E4) tFuncVarV(SUM,1)", "of:=SUM([.C4:.E4])", 36.5},
    {"reversed area", "=SUM(E4:C4)", "tAreaR(C4:E4) tFuncVarV(SUM,1)", "of:=SUM([.C4:.E4])", 36.5, "of:=SUM([.E4:.C4])"},
    {"absolute and mixed", "=SUM($C$4:E$4)", "tAreaR($C$4:E$4) tFuncVarV(SUM,1)", "of:=SUM([.$C$4:.E$4])", 36.5},
    {"fixed costs spread over a group", "=F7+('Koszty stałe'!$E$9/$F$30*F7)",
     "tRefV(F7) tRef3dV(1!$E$9) tRefV($F$30) tDiv tRefV(F7) tMul tParen tAdd", "of:=[.F7]+([$'Koszty stałe'.$E$9]/[.$F$30]*[.F7])", 200},
    {"totals over stage rows", "=0+F7+F30", "tInt(0) tRefV(F7) tAdd tRefV(F30) tAdd", "of:=0+[.F7]+[.F30]", 450},
    {"margin of the first stage", "=$H$2", "tRefV($H$2)", "of:=[.$H$2]", 0.05},
    {"net amount", "=G2+G2*H2", "tRefV(G2) tRefV(G2) tRefV(H2) tMul tAdd", "of:=[.G2]+[.G2]*[.H2]", 1050},
    {"quoted sheet", "='Koszty scalone'!G5", "tRef3dV(0!G5)", "of:=[$'Koszty scalone'.G5]", 26.5},
    {"unquoted sheet", "=Kosztorys!C4", "tRef3dV(2!C4)", "of:=[$Kosztorys.C4]", 26.5},
    {"unquoted Polish sheet name", "=Materiały!A1*2", "tRef3dV(4!A1) tInt(2) tMul", "of:=[$Materiały.A1]*2", 6},
    {"apostrophe inside a sheet name", "='O''Neil ceny'!A1", "tRef3dV(3!A1)", "of:=[$'O''Neil ceny'.A1]", 7},
    {"area in another sheet", "=SUM('Koszty scalone'!D5:F5)", "tArea3dR(0!D5:F5) tFuncVarV(SUM,1)", "of:=SUM([$'Koszty scalone'.D5:.F5])",
     14.5},
    {"other sheet times own cell", "='Koszty scalone'!F5*$F$7", "tRef3dV(0!F5) tRefV($F$7) tMul", "of:=[$'Koszty scalone'.F5]*[.$F$7]",
     300},
    {"unary minus", "=-C4*2", "tRefV(C4) tUminus tInt(2) tMul", "of:=-[.C4]*2", -53},
    {"unary plus", "=+C4", "tRefV(C4) tUplus", "of:=+[.C4]", 26.5},
    {"parentheses", "=(C4+E4)/2", "tRefV(C4) tRefV(E4) tAdd tParen tInt(2) tDiv", "of:=([.C4]+[.E4])/2", 18.25},
    {"subtraction is left-associative", "=C4-E4-2", "tRefV(C4) tRefV(E4) tSub tInt(2) tSub", "of:=[.C4]-[.E4]-2", 14.5},
    {"parentheses group to the right", "=C4-(E4-2)", "tRefV(C4) tRefV(E4) tInt(2) tSub tParen tSub", "of:=[.C4]-([.E4]-2)", 18.5},
    {"multiplication before addition", "=C4+E4*2", "tRefV(C4) tRefV(E4) tInt(2) tMul tAdd", "of:=[.C4]+[.E4]*2", 46.5},
    {"decimal number", "=1.05*G2", "tNum(1.05) tRefV(G2) tMul", "of:=1.05*[.G2]", 1050},
    {"integer too big for tInt", "=70000+C4", "tNum(70000) tRefV(C4) tAdd", "of:=70000+[.C4]", 70026.5},
    {"exponent", "=2.5E3-C4", "tNum(2500) tRefV(C4) tSub", "of:=2500-[.C4]", 2473.5},
    {"last cell of a sheet", "=IV65536+C4", "tRefV(IV65536) tRefV(C4) tAdd", "of:=[.IV65536]+[.C4]", 26.5},
    {"fixed costs guarded against a zero total", "=F7+IF($F$30,'Koszty stałe'!$E$9/$F$30*F7,0)",
     "tRefV(F7) tRefV($F$30) tAttrIf(23) tRef3dV(1!$E$9) tRefV($F$30) tDiv tRefV(F7) tMul tAttrGoto(10) tInt(0) tAttrGoto(3) "
     "tFuncVarV(IF,3) tAdd",
     "of:=[.F7]+IF([.$F$30];[$'Koszty stałe'.$E$9]/[.$F$30]*[.F7];0)", 200},
    {"empty condition takes the false branch", "=IF(A1,1,C4)",
     "tRefV(A1) tAttrIf(7) tInt(1) tAttrGoto(12) tRefV(C4) tAttrGoto(3) tFuncVarV(IF,3)", "of:=IF([.A1];1;[.C4])", 26.5},
    // 12.3 × 1.15 is just below 14.145 in binary; ROUND takes it as the decimal tie it is and
    // rounds away from zero, either way.
    {"rounded to cents", "=ROUND(12.3*1.15,2)", "tNum(12.3) tNum(1.15) tMul tInt(2) tFuncV(ROUND)", "of:=ROUND(12.3*1.15;2)", 14.15},
    {"negative tie rounded away from zero", "=ROUND(0-12.3*1.15,2)", "tInt(0) tNum(12.3) tNum(1.15) tMul tSub tInt(2) tFuncV(ROUND)",
     "of:=ROUND(0-12.3*1.15;2)", -14.15},
    {"IF without a false branch", "=IF(C4,2)", "tRefV(C4) tAttrIf(7) tInt(2) tAttrGoto(3) tFuncVarV(IF,2)", "of:=IF([.C4];2)", 2},
};

// reason is a phrase the Error message must contain; refuses also requires the message to quote
// the whole formula.
struct RefusedCase {
    const char *name;
    const char *formula;
    const char *reason;
};

// IW is one column past IV, 65537 one row past 65536, and A1 notation has no row 0.
const RefusedCase RefusedCases[] = {
    {"no equals sign", "C4*2", "formuła zaczyna się od „=”"},
    {"nothing after equals", "=", "brakuje argumentu działania"},
    {"missing operand", "=C4*", "brakuje argumentu działania"},
    {"unclosed parenthesis", "=(C4+1", "brakuje „)”"},
    {"extra parenthesis", "=C4+1)", "„)” nie może tu stać"},
    {"intersection", "=C4 E4", "„E” nie może tu stać"},
    {"semicolon", "=C4*;", "„;” nie może tu stać"},
    {"unknown function", "=FOO(1)", "funkcja FOO nie jest obsługiwana"},
    {"SUM without arguments", "=SUM()", "SUM przyjmuje od 1 do 30 argumentów, nie 0"},
    {"SUM with 31 arguments", "=SUM(1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1)",
     "SUM przyjmuje od 1 do 30 argumentów, nie 31"},
    {"IF with its condition alone", "=IF(C4)", "IF przyjmuje od 2 do 3 argumentów, nie 1"},
    {"unknown quoted sheet", "='Nieznany'!A1", "nie ma arkusza „Nieznany”"},
    {"unknown sheet", "=Nieznany!A1", "nie ma arkusza „Nieznany”"},
    {"quoted sheet without !", "='Koszty stałe'E9", "musi stać „!”"},
    {"unclosed quote", "='Koszty stałe!E9", "brakuje zamykającego apostrofu"},
    {"column beyond IV", "=IW1", "IW1 leży poza arkuszem"},
    {"row beyond 65536", "=A65537", "A65537 leży poza arkuszem"},
    {"row zero", "=A0", "A0 leży poza arkuszem"},
    {"four column letters", "=ABCD1", "„ABCD1” nie jest odwołaniem do komórki"},
    {"name that is no reference", "=Kwota", "„Kwota” nie jest odwołaniem do komórki"},
    {"area without its end", "=SUM(A1:)", "brakuje odwołania do komórki"},
    {"two decimal points", "=1.2.3", "„1.2.3” nie jest liczbą"},
    {"number run into letters", "=2A", "„2A” nie jest liczbą"},
};

// Sheet order fixes the indices in the expected tokens: 0 Koszty scalone, 1 Koszty stałe, 2
// Kosztorys, 3 O'Neil ceny, 4 Materiały.
Workbook fixtureWorkbook()
{
    Workbook workbook;
    Worksheet &merged = workbook.addSheet(QStringLiteral("Koszty scalone"));
    merged.setNumber(4, 3, 12.5); // D5
    merged.setNumber(4, 5, 2);    // F5
    merged.setNumber(4, 6, 26.5); // G5
    Worksheet &fixed = workbook.addSheet(QStringLiteral("Koszty stałe"));
    fixed.setNumber(8, 4, 100); // E9
    Worksheet &estimate = workbook.addSheet(QStringLiteral("Kosztorys"));
    estimate.setNumber(1, 6, 1000); // G2
    estimate.setNumber(1, 7, 0.05); // H2
    estimate.setNumber(3, 2, 26.5); // C4
    estimate.setNumber(3, 4, 10);   // E4
    estimate.setNumber(6, 5, 150);  // F7
    estimate.setNumber(29, 5, 300); // F30
    workbook.addSheet(QStringLiteral("O'Neil ceny")).setNumber(0, 0, 7);
    workbook.addSheet(QStringLiteral("Materiały")).setNumber(0, 0, 3);
    return workbook;
}

} // namespace

class FormulaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void compiles_data();
    void compiles();
    void readerRecalculates();
    void cachedResults();
    void refuses_data();
    void refuses();
    void writerNamesTheCell();

private:
    // A separate fixture with the same sheet order as the written file; compiles uses it only to
    // resolve sheet names, so it needs none of the formulas.
    Workbook m_workbook = fixtureWorkbook();
    OdsWorkbook m_read;
    OdsWorkbook m_cached; // read without recalculating
    // Row 99, just above the first case.
    static constexpr int ControlRow = FirstFormulaRow - 1;
};

void FormulaTest::initTestCase()
{
    Workbook workbook = fixtureWorkbook();
    Worksheet &sheet = workbook.sheet(workbook.sheetIndex(QStringLiteral("Kosztorys")));
    for (int i = 0; i < int(std::size(FormulaCases)); ++i) {
        const FormulaCase &c = FormulaCases[i];
        // Case i goes to row FirstFormulaRow + i, the row compiles_data passes to compiles; its
        // value is written as the cached result.
        sheet.setFormula(FirstFormulaRow + i, FormulaColumn, QString::fromUtf8(c.formula), c.value);
    }
    // A wrong cached result: the reader's value can only match the right one by recalculating.
    sheet.setFormula(ControlRow, FormulaColumn, QStringLiteral("=C4*E4"), -1);

    // The folder and the file are removed when this function returns; the reads are already kept
    // in members by then.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(fileNameUnderTest(QStringLiteral("formuly")));
    writeWorkbookFile(workbook, file);
    // The default Recalculation::Always, so values come from LibreOffice's own computation rather
    // than the cache.
    m_read = readWithLibreOffice({file}).first();
    // Only for .xlsx, since LibreOffice recalculates an .xls file whatever is asked.
    if (TypeUnderTest == FileType::Xlsx)
        m_cached = readWithLibreOffice({file}, Recalculation::Never).first();
}

void FormulaTest::compiles_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("tokens");
    QTest::addColumn<QString>("readerFormula");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(FormulaCases)); ++i) {
        const FormulaCase &c = FormulaCases[i];
        // Uses the .xlsx spelling only where a case defines one; otherwise both formats expect the
        // same text.
        const char *readerFormula = TypeUnderTest == FileType::Xlsx && c.xlsxReaderFormula ? c.xlsxReaderFormula : c.readerFormula;
        QTest::newRow(c.name) << QString::fromUtf8(c.formula) << QString::fromUtf8(c.tokens) << QString::fromUtf8(readerFormula)
                              << c.value << FirstFormulaRow + i;
    }
}

void FormulaTest::compiles()
{
    QFETCH(QString, formula);
    QFETCH(QString, tokens);
    QFETCH(QString, readerFormula);
    QFETCH(double, value);
    QFETCH(int, row);

    QCOMPARE(printTokens(compileFormula(formula, m_workbook)), tokens);
    const OdsCell read = m_read.sheet(QStringLiteral("Kosztorys")).cell(row, FormulaColumn);
    QCOMPARE(read.formula, readerFormula);
    // QCOMPARE on doubles is fuzzy, so results such as 0.05 or 18.25 match despite binary
    // rounding.
    QCOMPARE(read.value, value);
}

void FormulaTest::readerRecalculates()
{
    // 265 is 26.5 × 10; the cached -1 would show here if LibreOffice had not recalculated.
    QCOMPARE(m_read.sheet(QStringLiteral("Kosztorys")).cell(ControlRow, FormulaColumn).value, 265.0);
}

// The file carries the result of every formula, for readers that do not compute.
void FormulaTest::cachedResults()
{
    if (TypeUnderTest == FileType::Xls)
        QSKIP("LibreOffice recalculates every .xls file it opens.");
    const OdsSheet &sheet = m_cached.sheet(QStringLiteral("Kosztorys"));
    // -1 shows these values come from the file's cache, not from recomputation.
    QCOMPARE(sheet.cell(ControlRow, FormulaColumn).value, -1.0);
    for (int i = 0; i < int(std::size(FormulaCases)); ++i)
        QCOMPARE(sheet.cell(FirstFormulaRow + i, FormulaColumn).value, FormulaCases[i].value);
}

void FormulaTest::refuses_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("reason");
    for (const RefusedCase &c : RefusedCases)
        QTest::newRow(c.name) << QString::fromUtf8(c.formula) << QString::fromUtf8(c.reason);
}

void FormulaTest::refuses()
{
    QFETCH(QString, formula);
    QFETCH(QString, reason);
    try {
        compileFormula(formula, m_workbook);
        QFAIL("compiled");
    } catch (const Error &e) {
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        // The message must also repeat the formula text so a reader can find it.
        QVERIFY2(e.message().contains(formula), qPrintable(e.message()));
    }
}

void FormulaTest::writerNamesTheCell()
{
    Workbook workbook = fixtureWorkbook();
    // Sheet 1 is Koszty stałe and row 11, column 2 is C12; setFormula accepts the unknown sheet,
    // and only writing reports it, prefixed with the sheet and cell.
    workbook.sheet(1).setFormula(11, 2, QStringLiteral("=SUM(Brak!A1)"), 0);
    try {
        workbookFile(workbook, TypeUnderTest);
        QFAIL("written");
    } catch (const Error &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Arkusz „Koszty stałe”, komórka C12: ")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("nie ma arkusza „Brak”")), qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(FormulaTest)
#include "tst_formulas.moc"
