/*
 * Tries three exact encodings in turn, plain integer, hundredths and truncated double, and gives
 * up when none reproduces the value.
 */
#include "xls/rk_number.h"

#include <cmath>
#include <cstring>

namespace xls {

namespace {

// The integer fills the top 30 bits, so whole values from -2^29 to 2^29 - 1 fit.
constexpr double RkIntegerLimit = 1 << 29;
constexpr quint32 IsInteger = 0x2;
constexpr quint32 IsHundredths = 0x1;

std::optional<quint32> rkInteger(double value, quint32 flags)
{
    if (value != std::floor(value) || value < -RkIntegerLimit || value >= RkIntegerLimit)
        return std::nullopt;
    // Example: 5 shifts to 20 (0x14) and gains the integer bit, giving 0x16.
    return quint32(qint32(value)) << 2 | IsInteger | flags;
}

} // namespace

std::optional<quint32> rkNumber(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (auto rk = rkInteger(value, 0))
        return rk;
    // Readers divide by 100, so the hundredths form counts only when that gives the value back.
    const double hundredths = value * 100;
    // Example: 0.5 is not whole, but 50 hundredths is and 50 / 100 gives 0.5 back, so it takes
    // this form.
    if (auto rk = rkInteger(hundredths, IsHundredths); rk && std::floor(hundredths) / 100 == value)
        return rk;
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    // The mask covers bits 0 to 33: the low 32 are dropped, and bits 32 and 33 become the RK
    // flags, which must be zero for a plain double.
    if ((bits & 0x3FFFFFFFFull) == 0)
        return quint32(bits >> 32);
    return std::nullopt;
}

} // namespace xls
