/*
 * Checks that the xls library refuses what the target format cannot hold, by expecting an Error
 * whose message contains a given Polish phrase, and that a refused call leaves the workbook as it
 * was. Each data function feeds rows to the slot of the same name through QFETCH, and messageOf
 * turns a thrown Error into its message, so a row expects either an empty string (accepted) or a
 * phrase. The file-writing tests work in a QTemporaryDir and compare folder listings before and
 * after, so a failed write must leave no stray file and must not alter a file already there. Tests
 * that depend on the format branch on TypeUnderTest.
 */
#include "tests/xls/file_type_under_test.h"
#include "xls/error.h"
#include "xls/workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace xls;

namespace {

// A one-sheet workbook that writes without error; failedWriteKeepsExistingFile adds a broken
// formula to a copy of it to make writing fail.
Workbook smallWorkbook()
{
    Workbook workbook;
    Worksheet &sheet = workbook.addSheet(QStringLiteral("Kosztorys"));
    sheet.setText(0, 0, QStringLiteral("Etap"));
    sheet.setFormula(0, 1, QStringLiteral("=SUM(C1:C3)"), 0);
    return workbook;
}

// Hidden entries are included, so a leftover hidden temporary file from a failed write would still
// show up in the before/after comparisons.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Returns an empty string when the action returns normally; an exception of any other type is not
// caught and fails the test. The auto parameter makes this a function template, one instance per
// lambda type.
QString messageOf(const auto &action)
{
    try {
        action();
    } catch (const Error &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class ErrorsTest : public QObject {
    Q_OBJECT

private slots:
    void sheetNames_data();
    void sheetNames();
    void duplicateNames_data();
    void duplicateNames();
    void cellsOutsideSheet_data();
    void cellsOutsideSheet();
    void lastCellOfSheet();
    void merges_data();
    void merges();
    void valuesTheFormatCannotHold();
    void emptyWorkbook();
    void tooManyColours();
    void unwritableTargets_data();
    void unwritableTargets();
    void failedWriteKeepsExistingFile();
    void writeReplacesExistingFile();
};

void ErrorsTest::sheetNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal"); // empty when the name is accepted
    QTest::newRow("Polish name") << QStringLiteral("Zestawienie etapów") << QString();
    // ż is not ASCII, so 31 of them take 62 bytes in UTF-8; accepting them shows the limit counts
    // characters.
    QTest::newRow("31 characters") << QString(31, u'ż') << QString();
    QTest::newRow("apostrophe inside") << QStringLiteral("O'Neil ceny") << QString();
    QTest::newRow("empty") << QString() << QStringLiteral("nazwa jest pusta");
    QTest::newRow("32 characters") << QString(32, u'ż') << QStringLiteral("dłuższa niż 31 znaków");
    // QByteArray built from a literal stops at its terminating zero, so this adds seven rows, one
    // for each forbidden character.
    for (const char c : QByteArray("[]:*?/\\"))
        QTest::addRow("holds %c", c) << QStringLiteral("Koszty%1").arg(QLatin1Char(c))
                                     << QStringLiteral("zawiera znak %1").arg(QLatin1Char(c));
    // Only an apostrophe at either end is refused; one inside the name is accepted by the row
    // above.
    QTest::newRow("leading apostrophe") << QStringLiteral("'Kosztorys") << QStringLiteral("apostrofem");
    QTest::newRow("trailing apostrophe") << QStringLiteral("Kosztorys'") << QStringLiteral("apostrofem");
}

void ErrorsTest::sheetNames()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    Workbook workbook;
    const QString message = messageOf([&] { workbook.addSheet(name); });
    // A refused name must not leave a sheet behind, so the sheet count stays zero.
    if (refusal.isEmpty()) {
        QCOMPARE(message, QString());
        QCOMPARE(workbook.sheet(0).name(), name);
    } else {
        QVERIFY2(message.contains(refusal), qPrintable(message));
        QCOMPARE(workbook.sheetCount(), 0);
    }
}

void ErrorsTest::duplicateNames_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("same") << QStringLiteral("Kosztorys") << QStringLiteral("Kosztorys");
    // Names are compared without regard to case, and the next row shows this holds for the
    // non-ASCII pair ł and Ł too.
    QTest::newRow("other case") << QStringLiteral("Kosztorys") << QStringLiteral("kOSZTORYS");
    QTest::newRow("Polish letters in other case") << QStringLiteral("Koszty stałe") << QStringLiteral("KOSZTY STAŁE");
}

void ErrorsTest::duplicateNames()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    Workbook workbook;
    workbook.addSheet(first);
    const QString message = messageOf([&] { workbook.addSheet(second); });
    QVERIFY2(message.contains(QStringLiteral("Skoroszyt ma już arkusz")), qPrintable(message));
    QCOMPARE(workbook.sheetCount(), 1);
}

void ErrorsTest::cellsOutsideSheet_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // Each index is the first one past the zero-based limits of 65536 rows and 256 columns.
    QTest::newRow("row 65537") << 65536 << 0;
    QTest::newRow("column 257") << 0 << 256;
    QTest::newRow("negative row") << -1 << 0;
    QTest::newRow("negative column") << 0 << -1;
}

void ErrorsTest::cellsOutsideSheet()
{
    QFETCH(int, row);
    QFETCH(int, column);
    Workbook workbook;
    Worksheet &sheet = workbook.addSheet(QStringLiteral("Kosztorys"));
    QVERIFY_THROWS_EXCEPTION(Error, sheet.setText(row, column, QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(Error, sheet.setNumber(row, column, 1));
    QVERIFY_THROWS_EXCEPTION(Error, sheet.setFormula(row, column, QStringLiteral("=1"), 1));
    QVERIFY_THROWS_EXCEPTION(Error, sheet.setFormat(row, column, CellFormat{}));
    // Every refused setter must have checked before creating its cell, so no cell exists.
    QVERIFY(sheet.cells().empty());
    // Negative and too-large rows go to setRowHeight; the column rows have row 0, which is valid,
    // so only the column can make setColumnWidth throw.
    if (row < 0 || row >= MaxRows)
        QVERIFY_THROWS_EXCEPTION(Error, sheet.setRowHeight(row, 300));
    else
        QVERIFY_THROWS_EXCEPTION(Error, sheet.setColumnWidth(column, 1000));
}

void ErrorsTest::lastCellOfSheet()
{
    Workbook workbook;
    Worksheet &sheet = workbook.addSheet(QStringLiteral("Kosztorys"));
    // The zero-based last cell, IV65536 in A1 notation, must be accepted and written: the limits
    // are exclusive at MaxRows and MaxColumns.
    sheet.setText(MaxRows - 1, MaxColumns - 1, QStringLiteral("IV65536"));
    sheet.setRowHeight(MaxRows - 1, 300);
    sheet.setColumnWidth(MaxColumns - 1, 1000);
    QVERIFY(!workbookFile(workbook, TypeUnderTest).isEmpty());
}

void ErrorsTest::merges_data()
{
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<QString>("refusal");
    // An existing merge joins B2:D2.
    QTest::newRow("beyond the last column") << 0 << 0 << 0 << 256 << "wykracza poza arkusz";
    // Columns 2 down to 0 in one row: a reversed range is refused with the same message as a
    // single cell rather than swapped.
    QTest::newRow("reversed") << 0 << 2 << 0 << 0 << "nie łączy kilku komórek";
    QTest::newRow("single cell") << 3 << 3 << 3 << 3 << "nie łączy kilku komórek";
    // Rows 1–2, columns 3–4 make D2:E3, which shares D2 with the existing merge.
    QTest::newRow("overlapping") << 1 << 3 << 2 << 4 << "nachodzą na B2:D2";
    // C2:D2 lies wholly inside B2:D2.
    QTest::newRow("inside another") << 1 << 2 << 1 << 3 << "nachodzą na B2:D2";
    // B3:D3 is the row right below B2:D2; sharing an edge is not an overlap, so both merges are
    // kept.
    QTest::newRow("touching is fine") << 2 << 1 << 2 << 3 << "";
}

void ErrorsTest::merges()
{
    QFETCH(int, firstRow);
    QFETCH(int, firstColumn);
    QFETCH(int, lastRow);
    QFETCH(int, lastColumn);
    QFETCH(QString, refusal);
    Workbook workbook;
    Worksheet &sheet = workbook.addSheet(QStringLiteral("Kosztorys"));
    // Coordinates are zero-based first row, first column, last row, last column, so this is B2:D2.
    sheet.merge({1, 1, 1, 3});
    const QString message = messageOf([&] { sheet.merge({firstRow, firstColumn, lastRow, lastColumn}); });
    if (refusal.isEmpty()) {
        QCOMPARE(message, QString());
        QCOMPARE(sheet.merges().size(), size_t(2));
    } else {
        QVERIFY2(message.contains(refusal), qPrintable(message));
        QCOMPARE(sheet.merges().size(), size_t(1));
    }
}

void ErrorsTest::valuesTheFormatCannotHold()
{
    Workbook workbook;
    Worksheet &sheet = workbook.addSheet(QStringLiteral("Kosztorys"));
    // 32767 copies of the non-ASCII ą are accepted and 32768 refused, so the text limit counts
    // characters.
    sheet.setText(0, 0, QString(32767, u'ą'));
    QVERIFY_THROWS_EXCEPTION(Error, sheet.setText(0, 1, QString(32768, u'ą')));
    QVERIFY_THROWS_EXCEPTION(Error, sheet.setNumber(0, 2, qQNaN()));
    QVERIFY_THROWS_EXCEPTION(Error, sheet.setFormula(0, 3, QStringLiteral("=1/0"), qInf()));
    // 8192 is the largest accepted row height; 8193 and 0 are refused.
    sheet.setRowHeight(1, 8192);
    QVERIFY_THROWS_EXCEPTION(Error, sheet.setRowHeight(2, 8193));
    QVERIFY_THROWS_EXCEPTION(Error, sheet.setRowHeight(2, 0));
    // 65535 is the largest accepted column width.
    sheet.setColumnWidth(1, 65535);
    QVERIFY_THROWS_EXCEPTION(Error, sheet.setColumnWidth(2, 65536));
    CellFormat tiny;
    tiny.font.height = 19;
    QVERIFY_THROWS_EXCEPTION(Error, sheet.setFormat(0, 4, tiny));
    CellFormat unnamed;
    unnamed.font.family.clear();
    QVERIFY_THROWS_EXCEPTION(Error, sheet.setFormat(0, 5, unnamed));
    CellFormat longFormat;
    // 127 ASCII digits are accepted while 64 copies of ą are refused, so the number-format limit
    // counts UTF-8 bytes, unlike the text limit above.
    longFormat.numberFormat = QString(127, u'0');
    sheet.setFormat(0, 6, longFormat);
    longFormat.numberFormat = QString(64, u'ą'); // 128 bytes in UTF-8
    QVERIFY_THROWS_EXCEPTION(Error, sheet.setFormat(0, 7, longFormat));
    // Only A1 and G1 were stored; each refused call left its cell out.
    QCOMPARE(sheet.cells().size(), size_t(2));
}

void ErrorsTest::emptyWorkbook()
{
    // A workbook without sheets can be built; it is refused only when written.
    const QString message = messageOf([] { workbookFile(Workbook{}, TypeUnderTest); });
    QVERIFY2(message.contains(QStringLiteral("co najmniej jeden arkusz")), qPrintable(message));
}

void ErrorsTest::tooManyColours()
{
    if (TypeUnderTest != FileType::Xls)
        QSKIP("Only the .xls format holds its colours in a palette.");
    Workbook workbook;
    Worksheet &sheet = workbook.addSheet(QStringLiteral("Kosztorys"));
    // 57 distinct fills, one more than the 56 colours the message names; setting them is accepted
    // and only writing the .xls file fails.
    for (int i = 0; i < 57; ++i) {
        CellFormat format;
        format.fill = Rgb::fromHex(0x102030 + quint32(i));
        sheet.setFormat(i, 0, format);
    }
    const QString message = messageOf([&] { workbookFile(workbook, TypeUnderTest); });
    QVERIFY2(message.contains(QStringLiteral("więcej niż 56 kolorów")), qPrintable(message));
}

void ErrorsTest::unwritableTargets_data()
{
    QTest::addColumn<QString>("target"); // in a fresh folder holding "plik.txt" and "katalog"
    QTest::newRow("missing folder") << QStringLiteral("brak/") + fileNameUnderTest(QStringLiteral("kosztorys"));
    QTest::newRow("folder is a file") << QStringLiteral("plik.txt/") + fileNameUnderTest(QStringLiteral("kosztorys"));
    QTest::newRow("target is a folder") << QStringLiteral("katalog");
    QTest::newRow("read-only folder") << QStringLiteral("tylko do odczytu/") + fileNameUnderTest(QStringLiteral("kosztorys"));
    // An absolute path outside the temporary folder; the listings compared below only cover the
    // temporary folder, so for this row only the message and the missing file are checked.
    QTest::newRow("folder nobody may write to") << QStringLiteral("/proc/") + fileNameUnderTest(QStringLiteral("kosztorys"));
}

void ErrorsTest::unwritableTargets()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("plik.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("katalog")));
    const QString readOnly = dir.filePath(QStringLiteral("tylko do odczytu"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("tylko do odczytu")));
    // Read and execute only: the folder can be listed and entered but not written to.
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    // Declared after dir, so it runs before the temporary folder is removed and gives back the
    // write permission its deletion needs.
    const auto restore = qScopeGuard([&] { QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    if (target.startsWith(QStringLiteral("tylko"))) {
        QFile probe(readOnly + QStringLiteral("/probe"));
        // A user such as root that can still create a file there would make this row pass for the
        // wrong reason, so it is skipped.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("Folder permissions do not bind this user (root).");
        }
    }
    const QStringList before = entries(dir.path()) + entries(readOnly);

    const QString path = QDir(dir.path()).filePath(target);
    const QString message = messageOf([&] { writeWorkbookFile(smallWorkbook(), path); });
    // The message starts with the target in native separators, followed by a colon and the cause.
    QVERIFY2(message.startsWith(QStringLiteral("Nie można zapisać pliku %1: ").arg(QDir::toNativeSeparators(path))), qPrintable(message));
    QCOMPARE(entries(dir.path()) + entries(readOnly), before);
    // For the folder target the path stays a folder, so this holds there as well.
    QVERIFY(!QFileInfo(path).isFile());
}

void ErrorsTest::failedWriteKeepsExistingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(fileNameUnderTest(QStringLiteral("kosztorys")));
    writeWorkbookFile(smallWorkbook(), path);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    written.close();

    Workbook broken = smallWorkbook();
    // An unclosed SUM( at row 5, column 5 makes writing fail, and the message must name the cell
    // as F6, its one-based A1 form.
    broken.sheet(0).setFormula(5, 5, QStringLiteral("=SUM("), 0);
    const QString message = messageOf([&] { writeWorkbookFile(broken, path); });
    QVERIFY2(message.contains(QStringLiteral("komórka F6")), qPrintable(message));
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The bytes are unchanged and the folder still holds only the one file, so the failed write
    // neither touched the target nor left a temporary file.
    QCOMPARE(written.readAll(), bytes);
    QCOMPARE(entries(dir.path()), QStringList{fileNameUnderTest(QStringLiteral("kosztorys"))});
}

void ErrorsTest::writeReplacesExistingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(fileNameUnderTest(QStringLiteral("kosztorys")));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Content that is not a workbook, so the signature check below shows the file was replaced
    // rather than kept.
    old.write("stary plik");
    old.close();

    writeWorkbookFile(smallWorkbook(), path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // a compound file or a zip archive
    QVERIFY(old.readAll().startsWith(QByteArray::fromHex(TypeUnderTest == FileType::Xls ? "D0CF11E0A1B11AE1" : "504B0304")));
    // Replacing the file leaves no second file or backup in the folder.
    QCOMPARE(entries(dir.path()), QStringList{fileNameUnderTest(QStringLiteral("kosztorys"))});
}

QTEST_GUILESS_MAIN(ErrorsTest)
#include "tst_errors.moc"
