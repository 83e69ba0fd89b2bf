#pragma once

#include <QtGlobal>
#include <optional>

namespace xls {

// The 32-bit RK form of `value` when it holds the value exactly: a whole number of 30 bits, a
// whole number of hundredths of 30 bits, or a double whose lowest 34 bits are zero. An RK
// cell takes 14 bytes against a NUMBER cell's 18.
std::optional<quint32> rkNumber(double value);

} // namespace xls
