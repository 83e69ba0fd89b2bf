#include "xls/worksheet_records.h"

#include "xls/biff_stream.h"
#include "xls/workbook.h"

#include <algorithm>

namespace xls {

namespace {

enum RecordId : quint16 {
    WsBoolId = 0x0081,
    ColInfoId = 0x007D,
    DimensionsId = 0x0200,
    RowId = 0x0208,
    BlankId = 0x0201,
    LabelSstId = 0x00FD,
    NumberId = 0x0203,
    RkId = 0x027E,
    FormulaId = 0x0006,
    Window2Id = 0x023E,
    MergedCellsId = 0x00E5,
};

constexpr quint16 DefaultXf = 15;
constexpr quint16 DefaultRowHeight = 255; // twips: the height of the default font's rows
constexpr int MergesPerRecord = 1026;

void writeCellStart(BiffStream &out, quint16 id, int row, int column, quint16 xf)
{
    out.beginRecord(id);
    out.u16(quint16(row));
    out.u16(quint16(column));
    out.u16(xf);
}

} // namespace

void writeWsBool(BiffStream &out)
{
    out.beginRecord(WsBoolId);
    out.u16(0x04C1); // page breaks shown, outline symbols, summary rows below and right
    out.endRecord();
}

void writeColInfo(BiffStream &out, int column, int width)
{
    out.beginRecord(ColInfoId);
    out.u16(quint16(column));
    out.u16(quint16(column));
    out.u16(quint16(width));
    out.u16(DefaultXf);
    out.u16(0); // shown, no outline
    out.u16(0);
    out.endRecord();
}

void writeDimensions(BiffStream &out, int firstRow, int endRow, int firstColumn, int endColumn)
{
    out.beginRecord(DimensionsId);
    out.u32(quint32(firstRow));
    out.u32(quint32(endRow));
    out.u16(quint16(firstColumn));
    out.u16(quint16(endColumn));
    out.u16(0);
    out.endRecord();
}

void writeRow(BiffStream &out, int row, int firstColumn, int endColumn, int height)
{
    out.beginRecord(RowId);
    out.u16(quint16(row));
    out.u16(quint16(firstColumn));
    out.u16(quint16(endColumn));
    out.u16(quint16(height ? height : DefaultRowHeight));
    out.u16(0);
    out.u16(0);
    // Bit 8 is always set; bit 6 tells readers the height was chosen, not fitted to the text.
    out.u16(height ? 0x0140 : 0x0100);
    out.u16(DefaultXf);
    out.endRecord();
}

void writeBlank(BiffStream &out, int row, int column, quint16 xf)
{
    writeCellStart(out, BlankId, row, column, xf);
    out.endRecord();
}

void writeLabelSst(BiffStream &out, int row, int column, quint16 xf, quint32 string)
{
    writeCellStart(out, LabelSstId, row, column, xf);
    out.u32(string);
    out.endRecord();
}

void writeNumber(BiffStream &out, int row, int column, quint16 xf, double value)
{
    writeCellStart(out, NumberId, row, column, xf);
    out.f64(value);
    out.endRecord();
}

void writeRk(BiffStream &out, int row, int column, quint16 xf, quint32 rk)
{
    writeCellStart(out, RkId, row, column, xf);
    out.u32(rk);
    out.endRecord();
}

void writeFormula(BiffStream &out, int row, int column, quint16 xf, double cachedResult, const QByteArray &tokens)
{
    writeCellStart(out, FormulaId, row, column, xf);
    out.f64(cachedResult);
    out.u16(0); // flags: not volatile, not shared
    out.u32(0);
    out.u16(quint16(tokens.size()));
    out.append(tokens);
    out.endRecord();
}

void writeWindow2(BiffStream &out, bool selected)
{
    out.beginRecord(Window2Id);
    // Grid lines, row and column headings, zeros, automatic grid colour, outline symbols;
    // the selected sheet is also the one shown.
    out.u16(selected ? 0x06B6 : 0x00B6);
    out.u16(0);  // first visible row
    out.u16(0);  // first visible column
    out.u16(64); // grid line colour: the system's
    out.u16(0);
    out.u16(0); // zoom of the page break preview: default
    out.u16(0); // zoom of the normal view: default
    out.u32(0);
    out.endRecord();
}

void writeMergedCells(BiffStream &out, std::span<const CellRange> ranges)
{
    for (size_t start = 0; start < ranges.size(); start += MergesPerRecord) {
        const auto part = ranges.subspan(start, std::min<size_t>(MergesPerRecord, ranges.size() - start));
        out.beginRecord(MergedCellsId);
        out.u16(quint16(part.size()));
        for (const CellRange &r : part) {
            out.u16(quint16(r.firstRow));
            out.u16(quint16(r.lastRow));
            out.u16(quint16(r.firstColumn));
            out.u16(quint16(r.lastColumn));
        }
        out.endRecord();
    }
}

} // namespace xls
