#pragma once

#include <QByteArray>
#include <QString>

namespace xls {

class Workbook;

// The complete .xls file of `workbook`. Throws Error, before anything is written anywhere,
// for whatever the format cannot hold.
QByteArray xlsFile(const Workbook &workbook);

// Writes `workbook` to `fileName` as an .xls file (see saveFile). The file appears, or replaces an existing
// one, only once it is complete: on any failure (an invalid workbook, a missing or read-only
// folder, a full disk) this throws Error and leaves no file of its own behind.
void writeXlsFile(const Workbook &workbook, const QString &fileName);

} // namespace xls
