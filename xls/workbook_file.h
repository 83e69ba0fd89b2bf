#pragma once

#include <QByteArray>
#include <QString>

namespace xls {

class Workbook;

enum class FileType { Xlsx, Xls };

// The type a file's name asks for: ".xlsx" (in any case) is Office Open XML, any other name
// the .xls format.
FileType fileTypeOf(const QString &fileName);
// "xlsx" or "xls".
QString suffixOf(FileType type);

// The complete file in that type; see xlsFile and xlsxFile.
QByteArray workbookFile(const Workbook &workbook, FileType type);
// Writes `workbook` to `fileName` in the type its name asks for; the file appears, or
// replaces an existing one, only once complete (see saveFile). Throws Error.
void writeWorkbookFile(const Workbook &workbook, const QString &fileName);

} // namespace xls
