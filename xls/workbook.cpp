/*
 * Implements the worksheet and workbook model, checking each value against the format's limits as
 * it is set, so errors name the sheet and cell at once. Every cell setter goes through cellAt,
 * which checks the position and creates the cell on first use, so setFormat alone makes a cell
 * that will be written. Merges are checked against one another, widths and heights against their
 * ranges, and sheet names for validity and case-insensitive uniqueness.
 */
#include "xls/workbook.h"

#include "xls/error.h"
#include "xls/sheet_name.h"

#include <cmath>

namespace xls {

namespace {

constexpr int MinFontHeight = 20; // twips: 1 pt to 409 pt
constexpr int MaxFontHeight = 8180;
constexpr int MaxFontNameLength = 31;
// The .xlsx writer's library keeps a number format in 127 bytes of UTF-8 (the .xls format
// would take 255 characters).
constexpr int MaxNumberFormatBytes = 127;
constexpr int MinRowHeight = 2; // twips
constexpr int MaxRowHeight = 8192;

void checkPosition(const QString &sheet, int row, int column)
{
    // Messages count rows and columns from 1, so zero-based row 0 is reported as row 1.
    if (!isInsideSheet(row, column))
        throw Error(QStringLiteral("Arkusz „%1”: komórka w wierszu %2 i kolumnie %3 wykracza poza arkusz "
                                   "(najwyżej %4 wierszy i %5 kolumn).")
                        .arg(sheet)
                        .arg(row + 1)
                        .arg(column + 1)
                        .arg(MaxRows)
                        .arg(MaxColumns));
}

void checkFinite(const QString &sheet, int row, int column, double value)
{
    // NaN and infinities are refused, for plain numbers and for cached formula results alike.
    if (!std::isfinite(value))
        throw Error(QStringLiteral("Arkusz „%1”, komórka %2: %3 nie jest liczbą, którą można zapisać w arkuszu.")
                        .arg(sheet, cellName(row, column))
                        .arg(value));
}

void checkFormat(const QString &sheet, int row, int column, const CellFormat &format)
{
    const auto refuse = [&](const QString &why) {
        throw Error(QStringLiteral("Arkusz „%1”, komórka %2: %3.").arg(sheet, cellName(row, column), why));
    };
    const Font &font = format.font;
    if (font.height < MinFontHeight || font.height > MaxFontHeight)
        refuse(QStringLiteral("czcionka nie może mieć %1 twipów wysokości").arg(font.height));
    if (font.family.isEmpty() || font.family.size() > MaxFontNameLength)
        refuse(QStringLiteral("nazwa czcionki ma od 1 do %1 znaków").arg(MaxFontNameLength));
    // No character takes more than three bytes: short formats need no count.
    if (format.numberFormat.size() > MaxNumberFormatBytes / 3 && format.numberFormat.toUtf8().size() > MaxNumberFormatBytes)
        refuse(QStringLiteral("format liczby ma najwyżej %1 bajtów w UTF-8").arg(MaxNumberFormatBytes));
}

bool overlap(const CellRange &a, const CellRange &b)
{
    // Inclusive ranges overlap when they overlap on both axes, so sharing even one edge cell
    // counts.
    return a.firstRow <= b.lastRow && b.firstRow <= a.lastRow && a.firstColumn <= b.lastColumn && b.firstColumn <= a.lastColumn;
}

QString rangeName(const CellRange &r)
{
    return cellName(r.firstRow, r.firstColumn) + u':' + cellName(r.lastRow, r.lastColumn);
}

} // namespace

Cell &Worksheet::cellAt(int row, int column)
{
    checkPosition(m_name, row, column);
    return m_cells[{row, column}];
}

void Worksheet::setText(int row, int column, const QString &text)
{
    // Length is checked before position, so an overlong text is reported even at a position
    // outside the sheet.
    if (text.size() > MaxTextLength)
        throw Error(QStringLiteral("Arkusz „%1”, komórka %2: tekst może mieć najwyżej %3 znaków.")
                        .arg(m_name, cellName(row, column))
                        .arg(MaxTextLength));
    Cell &cell = cellAt(row, column);
    // An empty text keeps the cell and its format, now as a blank.
    if (text.isEmpty())
        cell.value = std::monostate{};
    else
        cell.value = text;
}

void Worksheet::setNumber(int row, int column, double value)
{
    checkFinite(m_name, row, column, value);
    cellAt(row, column).value = value;
}

void Worksheet::setFormula(int row, int column, const QString &formula, double cachedResult)
{
    checkFinite(m_name, row, column, cachedResult);
    cellAt(row, column).value = Formula{formula, cachedResult};
}

void Worksheet::setFormat(int row, int column, const CellFormat &format)
{
    checkFormat(m_name, row, column, format);
    cellAt(row, column).format = format;
}

const Cell *Worksheet::cell(int row, int column) const
{
    const auto found = m_cells.find({row, column});
    // Looks up without creating, unlike cellAt.
    return found == m_cells.end() ? nullptr : &found->second;
}

void Worksheet::merge(const CellRange &range)
{
    // Checking both corners bounds the whole range; reversed ranges and single cells are then
    // refused.
    checkPosition(m_name, range.firstRow, range.firstColumn);
    checkPosition(m_name, range.lastRow, range.lastColumn);
    if (range.lastRow < range.firstRow || range.lastColumn < range.firstColumn ||
        (range.lastRow == range.firstRow && range.lastColumn == range.firstColumn))
        throw Error(QStringLiteral("Arkusz „%1”: %2 nie łączy kilku komórek.").arg(m_name, rangeName(range)));
    // Linear scan: each merge is compared with every merge already made.
    for (const CellRange &other : m_merges) {
        if (overlap(range, other))
            throw Error(QStringLiteral("Arkusz „%1”: scalone komórki %2 nachodzą na %3.").arg(m_name, rangeName(range), rangeName(other)));
    }
    m_merges.push_back(range);
}

void Worksheet::setColumnWidth(int column, int width)
{
    // Row 0 lets checkPosition test only the column.
    checkPosition(m_name, 0, column);
    if (width < 0 || width > MaxColumnWidth)
        throw Error(
            QStringLiteral("Arkusz „%1”: kolumna %2 nie może mieć %3/256 znaku szerokości.").arg(m_name, columnName(column)).arg(width));
    m_columnWidths[column] = width;
}

void Worksheet::setRowHeight(int row, int twips)
{
    checkPosition(m_name, row, 0);
    if (twips < MinRowHeight || twips > MaxRowHeight)
        throw Error(QStringLiteral("Arkusz „%1”: wiersz %2 nie może mieć %3 twipów wysokości (dozwolone od %4 do %5).")
                        .arg(m_name)
                        .arg(row + 1)
                        .arg(twips)
                        .arg(MinRowHeight)
                        .arg(MaxRowHeight));
    m_rowHeights[row] = twips;
}

Worksheet &Workbook::addSheet(const QString &name)
{
    checkSheetName(name);
    if (sheetIndex(name) >= 0)
        throw Error(QStringLiteral("Skoroszyt ma już arkusz „%1”.").arg(name));
    // Worksheet's constructor is private and reachable only through the friend declaration, so
    // std::make_unique could not call it.
    m_sheets.push_back(std::unique_ptr<Worksheet>(new Worksheet(name)));
    return *m_sheets.back();
}

int Workbook::sheetIndex(const QString &name) const
{
    for (int i = 0; i < sheetCount(); ++i) {
        // Case-insensitive comparison, so addSheet refuses a name that differs from an existing
        // one only by case.
        if (m_sheets[i]->name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace xls
