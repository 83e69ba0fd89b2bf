/*
 * Turns a workbook into an .xls file by wrapping its BIFF8 Workbook stream in a compound file,
 * then saving it.
 */
#include "xls/xls_file.h"

#include "xls/compound_file.h"
#include "xls/save_file.h"
#include "xls/workbook_stream.h"

namespace xls {

QByteArray xlsFile(const Workbook &workbook)
{
    return compoundFile(workbookStream(workbook));
}

void writeXlsFile(const Workbook &workbook, const QString &fileName)
{
    saveFile(xlsFile(workbook), fileName);
}

} // namespace xls
