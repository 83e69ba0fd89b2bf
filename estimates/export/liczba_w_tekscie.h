#pragma once

#include <QString>

#include <optional>

// The number a cell's displayed text stands for, when it is written the Polish way:
// optional minus, digits grouped by three with no-break spaces (or not grouped), an optional
// decimal comma with digits; followed by "%" it is that number of per cent (5% -> 0.05).
// Anything else ("12,5x", "1 234,5 6", "???") is a text and answers nothing.
std::optional<double> LiczbaWTekscie(const QString &tekst);
