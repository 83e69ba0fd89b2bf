#pragma once

#include "xls/formula_tokens.h"

#include <QString>
#include <vector>

namespace xls {

class Workbook;

// Compiles formula text such as "=F7+('Koszty stałe'!$E$9/$F$30*F7)" into tokens. It knows
// numbers, cell references with or without "$", areas, references into other sheets of
// `workbook` by name (in apostrophes when the name needs them), + - * /, unary minus and
// plus, parentheses and SUM. Throws Error saying what it cannot compile.
std::vector<FormulaToken> compileFormula(const QString &text, const Workbook &workbook);

} // namespace xls
