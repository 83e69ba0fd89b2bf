// The formula compiler of the spreadsheet writer on any formula text, against a workbook
// with the seven sheets of an estimate. It compiles or refuses with its error, and it
// answers the same way twice.

#include "xls/error.h"
#include "xls/formula_compiler.h"
#include "xls/workbook.h"

#include <cstdint>
#include <cstdlib>

namespace {
const xls::Workbook &skoroszyt()
{
    static const xls::Workbook w = [] {
        xls::Workbook w;
        for (const char *nazwa : {"Materiały", "Robocizna", "Koszty scalone", "Koszty stałe", "Kosztorys", "Zestawienie etapów",
                                  "Rozbicie kosztów"})
            w.addSheet(QString::fromUtf8(nazwa));
        return w;
    }();
    return w;
}

// The tokens as bytes, or the error's text.
QByteArray skompiluj(const QString &tekst)
{
    try {
        const std::vector<xls::FormulaToken> tokeny = xls::compileFormula(tekst, skoroszyt());
        xls::fitsFormulaRecord(tekst, skoroszyt());
        return xls::printTokens(tokeny).toUtf8() + '\0' + xls::encodeTokens(tokeny);
    } catch (const xls::Error &e) {
        return "E" + e.message().toUtf8();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dane, size_t rozmiar)
{
    const QString tekst = QString::fromUtf8(reinterpret_cast<const char *>(dane), qsizetype(rozmiar));
    if (skompiluj(tekst) != skompiluj(tekst))
        std::abort();
    return 0;
}
