#pragma once

#include "xls/colour.h"

#include <QString>
#include <array>

namespace xls {

class BiffStream;
struct Font;

// Records of the workbook globals substream and those every substream shares, one function a
// record.

enum class Substream : quint16 { Globals = 0x0005, Worksheet = 0x0010 };

void writeBof(BiffStream &out, Substream type);
void writeEof(BiffStream &out);
void writeCodePage(BiffStream &out);
void writeWindow1(BiffStream &out);
void writeFont(BiffStream &out, const Font &font);
void writeFormat(BiffStream &out, quint16 number, const QString &code);

// An XF record with its indices resolved; colours are palette indices.
struct XfRecord {
    quint16 font = 0;
    quint16 format = 0;
    quint8 horizontal = 0;                  // 0 general, 1 left, 2 centre, 3 right
    quint8 vertical = 2;                    // 1 centre, 2 bottom
    std::array<quint16, 4> borderColours{}; // left, right, top, bottom; 0 for no line
    quint16 fill = 0;                       // 0 for no fill
};
void writeStyleXf(BiffStream &out);
void writeCellXf(BiffStream &out, const XfRecord &xf);
void writeNormalStyle(BiffStream &out);
void writePalette(BiffStream &out, const std::array<Rgb, PaletteSize> &colours);
// Returns the position of the sheet's stream offset, which is known only once the globals end.
qsizetype writeBoundSheet(BiffStream &out, const QString &name);
// References into the workbook's own sheets go through one internal SUPBOOK and an
// EXTERNSHEET entry for every sheet, in sheet order.
void writeInternalSupBook(BiffStream &out, int sheetCount);
void writeExternSheet(BiffStream &out, int sheetCount);

} // namespace xls
