#pragma once

#include <QString>
#include <compare>

namespace xls {

inline constexpr int MaxRows = 65536;
inline constexpr int MaxColumns = 256;

// Zero-based row and column; ordered row by row, as the records must follow each other.
struct CellPosition {
    int row = 0;
    int column = 0;
    constexpr auto operator<=>(const CellPosition &) const = default;
};

constexpr bool isInsideSheet(int row, int column)
{
    return row >= 0 && row < MaxRows && column >= 0 && column < MaxColumns;
}

// "A" for column 0, "IV" for column 255.
QString columnName(int column);
// "B3" for row 2, column 1.
QString cellName(int row, int column);

} // namespace xls
