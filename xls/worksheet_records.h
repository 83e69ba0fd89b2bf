#pragma once

#include <QByteArray>
#include <span>

namespace xls {

class BiffStream;
struct CellRange;

// Records of a worksheet substream, one function a record. Rows and columns are zero-based;
// `xf` is the index of the cell's XF record.

void writeWsBool(BiffStream &out);
void writeColInfo(BiffStream &out, int column, int width);
// The used area: rows [firstRow, endRow), columns [firstColumn, endColumn); all zero when empty.
void writeDimensions(BiffStream &out, int firstRow, int endRow, int firstColumn, int endColumn);
// `height` in twips; 0 leaves the row at the default height.
void writeRow(BiffStream &out, int row, int firstColumn, int endColumn, int height);
void writeBlank(BiffStream &out, int row, int column, quint16 xf);
void writeLabelSst(BiffStream &out, int row, int column, quint16 xf, quint32 string);
void writeNumber(BiffStream &out, int row, int column, quint16 xf, double value);
void writeRk(BiffStream &out, int row, int column, quint16 xf, quint32 rk);
void writeFormula(BiffStream &out, int row, int column, quint16 xf, double cachedResult, const QByteArray &tokens);
void writeWindow2(BiffStream &out, bool selected);
// As many records as the ranges need.
void writeMergedCells(BiffStream &out, std::span<const CellRange> ranges);

// The token bytes a FORMULA record has room for.
inline constexpr int MaxFormulaTokenBytes = 8224 - 22;

} // namespace xls
