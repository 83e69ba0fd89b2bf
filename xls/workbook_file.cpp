/*
 * Routes a workbook to the .xlsx or .xls writer by file type and hands the finished bytes to
 * saveFile, so the whole file is built in memory before anything is written to disk.
 */
#include "xls/workbook_file.h"

#include "xls/save_file.h"
#include "xls/xls_file.h"
#include "xls/xlsx_file.h"

namespace xls {

FileType fileTypeOf(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? FileType::Xlsx : FileType::Xls;
}

QString suffixOf(FileType type)
{
    return type == FileType::Xlsx ? QStringLiteral("xlsx") : QStringLiteral("xls");
}

QByteArray workbookFile(const Workbook &workbook, FileType type)
{
    return type == FileType::Xlsx ? xlsxFile(workbook) : xlsFile(workbook);
}

void writeWorkbookFile(const Workbook &workbook, const QString &fileName)
{
    saveFile(workbookFile(workbook, fileTypeOf(fileName)), fileName);
}

} // namespace xls
