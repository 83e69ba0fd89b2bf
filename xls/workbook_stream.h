#pragma once

#include <QByteArray>

namespace xls {

class Workbook;

// The BIFF8 "Workbook" stream: the globals substream, then one worksheet substream a sheet.
// Throws Error for anything the format cannot hold.
QByteArray workbookStream(const Workbook &workbook);

} // namespace xls
