/*
 * Collects the distinct fonts, number format codes, colours and cell formats a workbook uses,
 * giving each an index when first seen. xfIndex is the entry point: a new format pulls in its
 * font, number format and colours. write then emits FONT, FORMAT, XF, STYLE and maybe PALETTE,
 * resolving colours to palette indices only at that point.
 */
#include "xls/style_table.h"

#include "xls/biff_stream.h"
#include "xls/error.h"
#include "xls/palette.h"
#include "xls/workbook_records.h"

namespace xls {

namespace {

// XF records 0 to 14 are the styles readers require, 15 the format of cells that have none.
constexpr int StyleXfCount = 15;
constexpr quint16 DefaultCellXf = 15;
constexpr quint16 FirstCustomFormat = 164;
constexpr quint16 GeneralFormat = 0;
constexpr int MaxCellFormats = 4000;
constexpr int MaxFonts = 510;
constexpr int MaxNumberFormats = 200;

void checkLimit(qsizetype count, int limit, const QString &what)
{
    if (count > limit)
        throw Error(QStringLiteral("Skoroszyt używa więcej niż %1 %2.").arg(limit).arg(what));
}

// Readers skip index 4 when they number FONT records.
quint16 fontRecordIndex(qsizetype position)
{
    // Example: positions 0 to 3 keep their index, position 4 becomes 5 and position 5 becomes 6.
    return quint16(position < 4 ? position : position + 1);
}

quint8 horizontalCode(HorizontalAlignment a)
{
    switch (a) {
    case HorizontalAlignment::General: return 0;
    case HorizontalAlignment::Left: return 1;
    case HorizontalAlignment::Centre: return 2;
    case HorizontalAlignment::Right: return 3;
    }
    return 0;
}

quint8 verticalCode(VerticalAlignment a)
{
    // Only centre gets its own code; every other vertical alignment is written as bottom.
    return a == VerticalAlignment::Centre ? 1 : 2;
}

quint16 colourIndex(const Palette &palette, const std::optional<Rgb> &colour)
{
    return colour ? palette.index(*colour) : 0;
}

} // namespace

StyleTable::StyleTable()
{
    // Registering the default font first gives Font{} record index 0, the font the style XFs name.
    fontIndex(Font{});
    // The default format maps to XF 15 without a stored entry; write emits it as XfRecord{}.
    m_xfIndices.insert(CellFormat{}, DefaultCellXf);
}

quint16 StyleTable::xfIndex(const CellFormat &format)
{
    const auto found = m_xfIndices.constFind(format);
    if (found != m_xfIndices.constEnd())
        return *found;
    checkLimit(m_cellXfs.size() + 1, MaxCellFormats, QStringLiteral("formatów komórek"));
    // The first new format gets 15 + 1 + 0 = 16, the next 17, matching the order in which write
    // emits m_cellXfs.
    const quint16 index = quint16(DefaultCellXf + 1 + m_cellXfs.size());
    m_cellXfs.append({format, fontIndex(format.font), numberFormat(format.numberFormat)});
    m_xfIndices.insert(format, index);
    // Colours are only collected here; their palette indices exist once write builds the Palette.
    addColour(format.fill);
    addColour(format.borders.left);
    addColour(format.borders.right);
    addColour(format.borders.top);
    addColour(format.borders.bottom);
    return index;
}

quint16 StyleTable::fontIndex(const Font &font)
{
    const auto found = m_fontIndices.constFind(font);
    if (found != m_fontIndices.constEnd())
        return *found;
    checkLimit(m_fonts.size() + 1, MaxFonts, QStringLiteral("czcionek"));
    const quint16 index = fontRecordIndex(m_fonts.size());
    m_fonts.append(font);
    m_fontIndices.insert(font, index);
    return index;
}

quint16 StyleTable::numberFormat(const QString &code)
{
    // An empty code is the built-in General format, 0, and gets no FORMAT record.
    if (code.isEmpty())
        return GeneralFormat;
    const auto found = m_formatNumbers.constFind(code);
    if (found != m_formatNumbers.constEnd())
        return *found;
    checkLimit(m_formatCodes.size() + 1, MaxNumberFormats, QStringLiteral("formatów liczb"));
    const quint16 number = quint16(FirstCustomFormat + m_formatCodes.size());
    m_formatCodes.append(code);
    m_formatNumbers.insert(code, number);
    return number;
}

void StyleTable::addColour(const std::optional<Rgb> &colour)
{
    if (colour && !m_colours.contains(*colour))
        m_colours.append(*colour);
}

void StyleTable::write(BiffStream &out) const
{
    const Palette palette(m_colours);
    for (const Font &font : m_fonts)
        writeFont(out, font);
    for (qsizetype i = 0; i < m_formatCodes.size(); ++i)
        writeFormat(out, quint16(FirstCustomFormat + i), m_formatCodes[i]);
    // XF records are indexed by position, so the 15 style XFs, then the default at 15, then
    // m_cellXfs in order must line up with the indices xfIndex returned.
    for (int i = 0; i < StyleXfCount; ++i)
        writeStyleXf(out);
    writeCellXf(out, XfRecord{});
    for (const CellXf &xf : m_cellXfs) {
        const CellFormat &f = xf.format;
        XfRecord record;
        record.font = xf.font;
        record.format = xf.numberFormat;
        record.horizontal = horizontalCode(f.horizontal);
        record.vertical = verticalCode(f.vertical);
        record.borderColours = {colourIndex(palette, f.borders.left), colourIndex(palette, f.borders.right),
                                colourIndex(palette, f.borders.top), colourIndex(palette, f.borders.bottom)};
        record.fill = colourIndex(palette, f.fill);
        writeCellXf(out, record);
    }
    writeNormalStyle(out);
    // PALETTE is written only when the collected colours change the standard palette.
    if (!palette.isStandard())
        writePalette(out, palette.entries());
}

} // namespace xls
