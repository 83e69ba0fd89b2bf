#pragma once

namespace xls {

// Screen pixels are taken at 96 DPI: one pixel is 0.75 pt, that is 15 twips. Row heights and
// font heights are both given in twips.
constexpr int twipsFromPixels(int pixels)
{
    return pixels * 15;
}

// Column widths are counted in 1/256 of the width of the digit zero in the default font
// (Arial 10: 7 pixels at 96 DPI); the count includes the cell's padding.
constexpr int columnWidthFromPixels(int pixels)
{
    return (pixels * 256 + 3) / 7;
}

} // namespace xls
