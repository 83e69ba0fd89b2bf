#pragma once

#include "xls/formula_tokens.h"

#include <QString>
#include <vector>

namespace xls {

class Workbook;

// Compiles formula text such as "=F7+('Koszty stałe'!$E$9/$F$30*F7)" into tokens. It knows
// numbers, cell references with or without "$", areas, references into other sheets of
// `workbook` by name (in apostrophes when the name needs them), + - * /, unary minus and
// plus, parentheses, SUM and IF (with the control tokens that let readers skip the branch not
// taken). Throws Error saying, in Polish, what it cannot compile.
std::vector<FormulaToken> compileFormula(const QString &text, const Workbook &workbook);

// Whether the compiled formula fits one FORMULA record (a long sum of single cells may not);
// throws Error like compileFormula. No formula text of up to a third of the record's room
// can exceed it: a character never takes more than three bytes of tokens.
bool fitsFormulaRecord(const QString &text, const Workbook &workbook);

} // namespace xls
