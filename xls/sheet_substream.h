#pragma once

namespace xls {

class BiffStream;
class SharedStrings;
class StyleTable;
class Workbook;
class Worksheet;

// Writes `sheet` as a worksheet substream, adding its texts to `strings` and its formats to
// `styles`. Throws Error naming the cell of a formula it cannot compile.
void writeSheetSubstream(BiffStream &out, const Worksheet &sheet, bool selected, const Workbook &workbook, StyleTable &styles,
                         SharedStrings &strings);

} // namespace xls
