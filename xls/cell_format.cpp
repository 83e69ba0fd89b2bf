#include "xls/cell_format.h"

namespace xls {

namespace {

// Outside the 24-bit colour range, so "no colour" never hashes like black.
quint32 colourKey(const std::optional<Rgb> &colour)
{
    return colour ? colour->hex() : 0x1000000u;
}

} // namespace

size_t qHash(const Font &font, size_t seed)
{
    return qHashMulti(seed, font.family, font.height, font.bold);
}

size_t qHash(const CellFormat &format, size_t seed)
{
    const Borders &b = format.borders;
    return qHashMulti(seed, format.numberFormat, format.font, colourKey(format.fill), colourKey(b.left), colourKey(b.right),
                      colourKey(b.top), colourKey(b.bottom), int(format.horizontal), int(format.vertical));
}

} // namespace xls
