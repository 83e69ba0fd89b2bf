#pragma once

// An estimate is a workbook of seven sheets, A1 to A7.
inline constexpr int LiczbaArkuszy = 7;
