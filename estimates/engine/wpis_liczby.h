#pragma once

#include "util/kwota.h"

#include <QString>

// What an editor of the workbook makes of the text typed into it: the text the cell stores,
// or the reason (in Polish) why the text is refused.
struct Wpis {
    bool przyjety = false;
    QString tekst;
    QString powod;
};

// The largest numbers the workbook's editors accept, and why. Amounts hold up to 9,2·10^14
// (Kwota). A typed quantity q multiplies a unit rate r: r·q in sheets 4 and 5, multiplier·q
// and then price·that in sheet 7; the fixed costs are spread in proportion. Per stage the
// calculation then forms the products K·m and N·v before dividing them by 100 (NETTO
// N = K + K·m/100, BRUTTO N + N·v/100), and the totals add the stages up. With q ≤ 10^6 and
// m, v ≤ 1000 % the largest of these, N·v, is at most 1,1·10^10 times the rates of the stage,
// and a total at most 1,2·10^8 times the rates of the estimate. So with every quantity,
// margin and VAT at its bound the amounts stay in range while a stage's unit rates (its
// groups' rates and its share of the fixed costs) add up to less than 84 000 zł and the
// estimate's to less than 7,6 million zł; with a margin of 100 % and VAT of 23 % a stage may
// reach 9 million zł. Larger amounts can come only from the catalogues, which no editor here
// bounds: the calculation then marks what overflows as out of range (Kwota) and the workbook
// says so (Skoroszyt::pozaZakresem); it never shows a wrong number.
inline constexpr Kwota MaksIlosci = Kwota::zCalkowitej(1'000'000);
inline constexpr Kwota MaksProcentu = Kwota::zCalkowitej(1'000);

// A non-negative decimal number typed the way Polish users type them: digits, spaces or
// no-break spaces between them ("1 000"), one decimal comma or point with at most four
// decimals ("1000,50", "7.5", ",5", "5."). Accepted as its canonical text: no grouping, a
// decimal comma, no trailing zeros ("1000", "1000,5", "7,5", "0,5", "5"); an empty input is
// accepted as an empty text (the cell is cleared). Refused: a sign, an exponent, letters or
// other characters, more than four decimals, a number above `maks`.
Wpis KanonicznaLiczba(const QString &wpisany, Kwota maks);
