#pragma once

#include "xls/cell_format.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace xls {

class BiffStream;

// The formats a workbook's cells use, each written once: fonts, number formats, colours and
// the XF records that combine them.
class StyleTable {
public:
    StyleTable();

    // The XF index for `format`, added when new. Throws Error past the format's limits.
    quint16 xfIndex(const CellFormat &format);

    // FONT, FORMAT, XF, STYLE and, when a colour is not in the standard palette, PALETTE.
    // Throws Error when the workbook uses more colours than the palette holds.
    void write(BiffStream &out) const;

private:
    struct CellXf {
        CellFormat format;
        quint16 font;
        quint16 numberFormat;
    };

    quint16 fontIndex(const Font &font);
    quint16 numberFormat(const QString &code);
    void addColour(const std::optional<Rgb> &colour);

    QHash<CellFormat, quint16> m_xfIndices;
    QList<CellXf> m_cellXfs;
    QHash<Font, quint16> m_fontIndices;
    QList<Font> m_fonts;
    QHash<QString, quint16> m_formatNumbers;
    QStringList m_formatCodes;
    QList<Rgb> m_colours;
};

} // namespace xls
