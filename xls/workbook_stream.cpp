/*
 * Builds the BIFF8 Workbook stream in two buffers. Every sheet substream is written first, and
 * writing their cells fills the shared style and string tables. The globals substream is written
 * next and writes those tables. Each BOUNDSHEET offset is patched once the final size of the
 * globals is known.
 */
#include "xls/workbook_stream.h"

#include "xls/biff_stream.h"
#include "xls/error.h"
#include "xls/shared_strings.h"
#include "xls/sheet_substream.h"
#include "xls/style_table.h"
#include "xls/workbook.h"
#include "xls/workbook_records.h"

#include <vector>

namespace xls {

QByteArray workbookStream(const Workbook &workbook)
{
    if (workbook.sheetCount() == 0)
        throw Error(QStringLiteral("Skoroszyt musi mieć co najmniej jeden arkusz."));

    // The sheets go first, so that the globals can list the strings and formats they use.
    StyleTable styles;
    SharedStrings strings;
    BiffStream sheets;
    std::vector<qsizetype> sheetStarts;
    for (int i = 0; i < workbook.sheetCount(); ++i) {
        sheetStarts.push_back(sheets.size());
        writeSheetSubstream(sheets, workbook.sheet(i), i == 0, workbook, styles, strings);
    }

    BiffStream globals;
    writeBof(globals, Substream::Globals);
    writeCodePage(globals);
    writeWindow1(globals);
    styles.write(globals);
    std::vector<qsizetype> sheetOffsetPositions;
    for (int i = 0; i < workbook.sheetCount(); ++i)
        sheetOffsetPositions.push_back(writeBoundSheet(globals, workbook.sheet(i).name()));
    writeInternalSupBook(globals, workbook.sheetCount());
    writeExternSheet(globals, workbook.sheetCount());
    strings.write(globals);
    writeEof(globals);

    for (int i = 0; i < workbook.sheetCount(); ++i)
        globals.patchU32(sheetOffsetPositions[i], quint32(globals.size() + sheetStarts[i]));
    return globals.bytes() + sheets.bytes();
}

} // namespace xls
