#include "xls/workbook_records.h"

#include "xls/biff_stream.h"
#include "xls/cell_format.h"

namespace xls {

namespace {

enum RecordId : quint16 {
    BofId = 0x0809,
    EofId = 0x000A,
    CodePageId = 0x0042,
    Window1Id = 0x003D,
    FontId = 0x0031,
    FormatId = 0x041E,
    XfId = 0x00E0,
    StyleId = 0x0293,
    PaletteId = 0x0092,
    BoundSheetId = 0x0085,
    SupBookId = 0x01AE,
    ExternSheetId = 0x0017,
};

constexpr quint16 Biff8 = 0x0600;
constexpr quint16 Utf16CodePage = 1200;
constexpr quint16 AutomaticFontColour = 0x7FFF;
constexpr quint16 SystemForeground = 64;
constexpr quint16 SystemBackground = 65;
constexpr quint8 ThinLine = 1;
constexpr quint8 SolidFill = 1;

// The XF fields after the alignment bytes: border lines, their colours and the fill.
void writeXfBordersAndFill(BiffStream &out, const XfRecord &xf)
{
    const auto line = [&xf](int side) -> quint32 { return xf.borderColours[side] ? ThinLine : 0; };
    const auto &c = xf.borderColours;
    out.u32(line(0) | line(1) << 4 | line(2) << 8 | line(3) << 12 | quint32(c[0]) << 16 | quint32(c[1]) << 23);
    out.u32(c[2] | quint32(c[3]) << 7 | quint32(xf.fill ? SolidFill : 0) << 26);
    out.u16(quint16((xf.fill ? xf.fill : SystemForeground) | SystemBackground << 7));
}

} // namespace

void writeBof(BiffStream &out, Substream type)
{
    out.beginRecord(BofId);
    out.u16(Biff8);
    out.u16(quint16(type));
    out.u16(0x0DBB); // build and year of the first BIFF8 application
    out.u16(0x07CC);
    out.u32(0x00000001); // last edited on Windows
    out.u32(0x00000006); // lowest BIFF version that can read the file
    out.endRecord();
}

void writeEof(BiffStream &out)
{
    out.beginRecord(EofId);
    out.endRecord();
}

void writeCodePage(BiffStream &out)
{
    out.beginRecord(CodePageId);
    out.u16(Utf16CodePage);
    out.endRecord();
}

void writeWindow1(BiffStream &out)
{
    out.beginRecord(Window1Id);
    out.u16(0); // position and size of the window, in twips
    out.u16(0);
    out.u16(16000);
    out.u16(9000);
    out.u16(0x0038); // horizontal and vertical scroll bars, sheet tabs
    out.u16(0);      // active sheet
    out.u16(0);      // first visible tab
    out.u16(1);      // selected tabs
    out.u16(600);    // width of the tab bar against the scroll bar, in thousandths
    out.endRecord();
}

void writeFont(BiffStream &out, const Font &font)
{
    out.beginRecord(FontId);
    out.u16(quint16(font.height));
    out.u16(0); // not italic, not struck out
    out.u16(AutomaticFontColour);
    out.u16(font.bold ? 700 : 400);
    out.u16(0);  // no super- or subscript
    out.u8(0);   // no underline
    out.u8(0);   // font family left to the reader
    out.u8(238); // Central European character set, that of the Polish texts
    out.u8(0);
    out.shortString(font.family);
    out.endRecord();
}

void writeFormat(BiffStream &out, quint16 number, const QString &code)
{
    out.beginRecord(FormatId);
    out.u16(number);
    out.string(code);
    out.endRecord();
}

void writeStyleXf(BiffStream &out)
{
    out.beginRecord(XfId);
    out.u16(0);      // font
    out.u16(0);      // general number format
    out.u16(0xFFF5); // locked, a style XF, no parent
    out.u8(0x20);    // general, bottom
    out.u8(0);
    out.u8(0);
    out.u8(0); // every attribute valid
    writeXfBordersAndFill(out, XfRecord{});
    out.endRecord();
}

void writeCellXf(BiffStream &out, const XfRecord &xf)
{
    out.beginRecord(XfId);
    out.u16(xf.font);
    out.u16(xf.format);
    out.u16(0x0001); // locked, a cell XF, parent: the Normal style
    out.u8(quint8(xf.horizontal | xf.vertical << 4));
    out.u8(0);    // no rotation
    out.u8(0);    // no indent
    out.u8(0xFC); // all attributes its own, none taken from the style
    writeXfBordersAndFill(out, xf);
    out.endRecord();
}

void writeNormalStyle(BiffStream &out)
{
    out.beginRecord(StyleId);
    out.u16(0x8000); // built-in style of XF 0
    out.u8(0);       // Normal
    out.u8(0xFF);    // no outline level
    out.endRecord();
}

void writePalette(BiffStream &out, const std::array<Rgb, PaletteSize> &colours)
{
    out.beginRecord(PaletteId);
    out.u16(PaletteSize);
    for (Rgb c : colours) {
        out.u8(c.red);
        out.u8(c.green);
        out.u8(c.blue);
        out.u8(0);
    }
    out.endRecord();
}

qsizetype writeBoundSheet(BiffStream &out, const QString &name)
{
    out.beginRecord(BoundSheetId);
    const qsizetype offsetPosition = out.size();
    out.u32(0);
    out.u8(0); // visible
    out.u8(0); // a worksheet
    out.shortString(name);
    out.endRecord();
    return offsetPosition;
}

void writeInternalSupBook(BiffStream &out, int sheetCount)
{
    out.beginRecord(SupBookId);
    out.u16(quint16(sheetCount));
    out.u16(0x0401); // marks the workbook itself
    out.endRecord();
}

void writeExternSheet(BiffStream &out, int sheetCount)
{
    out.beginRecord(ExternSheetId);
    out.u16(quint16(sheetCount));
    for (int sheet = 0; sheet < sheetCount; ++sheet) {
        out.u16(0); // the internal SUPBOOK
        out.u16(quint16(sheet));
        out.u16(quint16(sheet));
    }
    out.endRecord();
}

} // namespace xls
