#pragma once

#include "xls/cell_address.h"
#include "xls/cell_format.h"

#include <QString>
#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace xls {

// A cell's text is limited by the 16-bit character count of its string record.
inline constexpr int MaxTextLength = 32767;
// In 1/256 of a digit's width; see columnWidthFromPixels.
inline constexpr int MaxColumnWidth = 65535;

// Spreadsheet text such as "=SUM(G3:G5)", compiled when the workbook is written, and the value
// readers show until they recalculate.
struct Formula {
    QString text;
    double cachedResult = 0;
};

// A cell holds nothing (a blank that still carries its format), a text, a number or a formula.
using CellValue = std::variant<std::monostate, QString, double, Formula>;

struct Cell {
    CellValue value;
    CellFormat format;
};

// Inclusive, zero-based.
struct CellRange {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
};

// One worksheet. Positions are zero-based; one outside the format's 65536 rows and 256
// columns, like every other value the format cannot hold (a text beyond MaxTextLength, a
// width beyond MaxColumnWidth), throws Error at once.
class Worksheet {
public:
    const QString &name() const { return m_name; }

    // Setting a value keeps the cell's format, setting a format keeps its value.
    // An empty text leaves the cell blank.
    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double value);
    void setFormula(int row, int column, const QString &formula, double cachedResult);
    void setFormat(int row, int column, const CellFormat &format);
    // Null when nothing was set at that position.
    const Cell *cell(int row, int column) const;

    // Joins the cells of `range`, which must hold more than one cell and overlap no other merge.
    void merge(const CellRange &range);
    // In 1/256 of the default font's digit width; see columnWidthFromPixels.
    void setColumnWidth(int column, int width);
    // In twips (2 to 8192); see twipsFromPixels.
    void setRowHeight(int row, int twips);

    const std::map<CellPosition, Cell> &cells() const { return m_cells; }
    const std::vector<CellRange> &merges() const { return m_merges; }
    const std::map<int, int> &columnWidths() const { return m_columnWidths; }
    const std::map<int, int> &rowHeights() const { return m_rowHeights; }

private:
    friend class Workbook;
    explicit Worksheet(const QString &name) : m_name(name) {}
    Cell &cellAt(int row, int column);

    QString m_name;
    std::map<CellPosition, Cell> m_cells;
    std::vector<CellRange> m_merges;
    std::map<int, int> m_columnWidths;
    std::map<int, int> m_rowHeights;
};

class Workbook {
public:
    // Throws Error for a name the format refuses or one the workbook already has; names are
    // compared without regard to case, as spreadsheet programs compare them.
    Worksheet &addSheet(const QString &name);

    int sheetCount() const { return int(m_sheets.size()); }
    const Worksheet &sheet(int index) const { return *m_sheets.at(index); }
    Worksheet &sheet(int index) { return *m_sheets.at(index); }
    // -1 when there is no sheet of that name.
    int sheetIndex(const QString &name) const;

private:
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
};

} // namespace xls
