/*
 * Writes one worksheet substream: BOF, WSBOOL, column widths, DIMENSIONS, then ROW records and
 * their cells in blocks of 32 rows, then WINDOW2, merges and EOF. rowEntries merges cell positions
 * and custom heights into one ordered list that both the dimensions and the blocks read.
 * CellWriter registers each cell's format in StyleTable and its text in SharedStrings as it
 * writes, so those tables are complete only after every sheet has been written.
 */
#include "xls/sheet_substream.h"

#include "xls/biff_stream.h"
#include "xls/error.h"
#include "xls/formula_compiler.h"
#include "xls/rk_number.h"
#include "xls/shared_strings.h"
#include "xls/style_table.h"
#include "xls/workbook.h"
#include "xls/workbook_records.h"
#include "xls/worksheet_records.h"

#include <algorithm>
#include <vector>

namespace xls {

namespace {

// Readers expect ROW records in blocks of 32 rows, each block followed by the cells of its rows.
constexpr int RowsPerBlock = 32;

// endColumn is one past the last cell's column; both column fields left at 0 mark a row that has
// only a height.
struct RowEntry {
    int row;
    int firstColumn = 0;
    int endColumn = 0;
    int height = 0;
};

// Every row that has cells or a height of its own, in order.
std::vector<RowEntry> rowEntries(const Worksheet &sheet)
{
    std::vector<RowEntry> rows;
    // Relies on cells() iterating row by row with columns ascending: a row change starts an entry,
    // and each later cell of that row moves endColumn. Example: cells at B3 and E3 give one entry
    // for row 2, columns 1 to 5.
    for (const auto &[position, cell] : sheet.cells()) {
        if (rows.empty() || rows.back().row != position.row)
            rows.push_back({position.row, position.column, position.column + 1});
        else
            rows.back().endColumn = position.column + 1;
    }
    for (const auto &[row, height] : sheet.rowHeights()) {
        // Binary search keeps the list sorted: a height for a row without cells is inserted in
        // place, otherwise it is set on the existing entry.
        const auto at = std::lower_bound(rows.begin(), rows.end(), row, [](const RowEntry &e, int r) { return e.row < r; });
        if (at == rows.end() || at->row != row)
            rows.insert(at, RowEntry{row})->height = height;
        else
            at->height = height;
    }
    return rows;
}

// The rows of ROW records must lie inside the dimensions too, even those without cells.
void writeDimensionsOf(BiffStream &out, const std::vector<RowEntry> &rows)
{
    if (rows.empty()) {
        writeDimensions(out, 0, 0, 0, 0);
        return;
    }
    int firstColumn = 0;
    int endColumn = 0;
    for (const RowEntry &r : rows) {
        if (r.endColumn == 0)
            continue; // a height without cells
        // endColumn still 0 means no row with cells has been seen yet, so that row's firstColumn
        // is taken as is rather than compared with the 0.
        firstColumn = endColumn == 0 ? r.firstColumn : std::min(firstColumn, r.firstColumn);
        endColumn = std::max(endColumn, r.endColumn);
    }
    // Rows include height-only entries; columns come only from rows with cells.
    writeDimensions(out, rows.front().row, rows.back().row + 1, firstColumn, endColumn);
}

class CellWriter {
public:
    CellWriter(BiffStream &out, const Worksheet &sheet, const Workbook &workbook, StyleTable &styles, SharedStrings &strings)
        : m_out(out), m_sheet(sheet), m_workbook(workbook), m_styles(styles), m_strings(strings)
    {}

    void write(CellPosition at, const Cell &cell)
    {
        const quint16 xf = m_styles.xfIndex(cell.format);
        // The XF index is resolved first, which may add a format to the style table; the overload
        // below is then chosen by the value's alternative.
        std::visit([&](const auto &value) { write(at, xf, value); }, cell.value);
    }

private:
    void write(CellPosition at, quint16 xf, std::monostate) { writeBlank(m_out, at.row, at.column, xf); }

    void write(CellPosition at, quint16 xf, const QString &text) { writeLabelSst(m_out, at.row, at.column, xf, m_strings.add(text)); }

    void write(CellPosition at, quint16 xf, double number)
    {
        // RK is used only when rkNumber accepts the value; otherwise a full NUMBER record holds
        // it.
        if (const auto rk = rkNumber(number))
            writeRk(m_out, at.row, at.column, xf, *rk);
        else
            writeNumber(m_out, at.row, at.column, xf, number);
    }

    void write(CellPosition at, quint16 xf, const Formula &formula)
    {
        QByteArray tokens;
        try {
            tokens = encodeTokens(compileFormula(formula.text, m_workbook));
        } catch (const Error &e) {
            throw Error(QStringLiteral("Arkusz „%1”, komórka %2: %3").arg(m_sheet.name(), cellName(at.row, at.column), e.message()));
        }
        // The limit applies to the encoded token bytes, so it can only be checked after compiling.
        if (tokens.size() > MaxFormulaTokenBytes)
            throw Error(QStringLiteral("Arkusz „%1”, komórka %2: formuła jest za długa dla formatu XLS.")
                            .arg(m_sheet.name(), cellName(at.row, at.column)));
        writeFormula(m_out, at.row, at.column, xf, formula.cachedResult, tokens);
    }

    BiffStream &m_out;
    const Worksheet &m_sheet;
    const Workbook &m_workbook;
    StyleTable &m_styles;
    SharedStrings &m_strings;
};

} // namespace

void writeSheetSubstream(BiffStream &out, const Worksheet &sheet, bool selected, const Workbook &workbook, StyleTable &styles,
                         SharedStrings &strings)
{
    writeBof(out, Substream::Worksheet);
    writeWsBool(out);
    for (const auto &[column, width] : sheet.columnWidths())
        writeColInfo(out, column, width);
    const std::vector<RowEntry> rows = rowEntries(sheet);
    writeDimensionsOf(out, rows);

    CellWriter cellWriter(out, sheet, workbook, styles, strings);
    auto cell = sheet.cells().begin();
    // A block is the run of entries sharing row / 32: rows 3 and 30 form one block, rows 40 and 70
    // two more. The block's ROW records come first, then every cell below one past its last row,
    // and the single cell iterator carries on from where the previous block stopped.
    for (auto block = rows.begin(); block != rows.end();) {
        const auto blockEnd =
            std::find_if(block, rows.end(), [block](const RowEntry &e) { return e.row / RowsPerBlock != block->row / RowsPerBlock; });
        for (auto row = block; row != blockEnd; ++row)
            writeRow(out, row->row, row->firstColumn, row->endColumn, row->height);
        const int endRow = std::prev(blockEnd)->row + 1;
        for (; cell != sheet.cells().end() && cell->first.row < endRow; ++cell)
            cellWriter.write(cell->first, cell->second);
        block = blockEnd;
    }

    writeWindow2(out, selected);
    writeMergedCells(out, sheet.merges());
    writeEof(out);
}

} // namespace xls
