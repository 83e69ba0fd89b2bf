#pragma once

#include <QByteArray>

namespace xls {

// `workbookStream` as the "Workbook" stream of an OLE2 compound file, the container of an .xls
// file. Throws Error when the container cannot be built.
QByteArray compoundFile(const QByteArray &workbookStream);

} // namespace xls
