#pragma once

#include <QtGlobal>

namespace xls {

struct Rgb {
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;

    // 0xFFCC99 -> red 0xFF, green 0xCC, blue 0x99.
    static constexpr Rgb fromHex(quint32 rrggbb) { return {quint8(rrggbb >> 16), quint8(rrggbb >> 8), quint8(rrggbb)}; }
    constexpr quint32 hex() const { return quint32(red) << 16 | quint32(green) << 8 | blue; }
    constexpr bool operator==(const Rgb &) const = default;
};

inline constexpr int PaletteSize = 56;

// Entry `number` (1 to 56) of the format's standard palette, numbered as spreadsheet programs
// number their colour indices: 15 is the 25 % grey #C0C0C0, 16 the 50 % grey #808080.
// Throws Error for a number outside the palette.
Rgb standardPaletteColour(int number);

} // namespace xls
