#pragma once

#include <QByteArray>

namespace xls {

class Workbook;

// The complete Office Open XML (.xlsx) file of `workbook`: the same sheets, cells, formats,
// merges and sizes the .xls file holds, each formula as its text with its cached result. It
// refuses what the .xls writer refuses (a formula it cannot compile, a workbook without sheets),
// so both files of one workbook say the same. Throws Error.
QByteArray xlsxFile(const Workbook &workbook);

} // namespace xls
