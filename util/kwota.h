#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <limits>

// A fixed-point amount: a signed 64-bit count of ten-thousandths.
// Margins, VAT rates, prices, multipliers and totals are all amounts.
//
// Amounts hold up to 922 337 203 685 477,5807 either way. A result beyond that is not a
// number but "out of range" (PozaZakresem): no sum, product or quotient wraps or turns into
// 0, and whatever is computed from an out-of-range amount is out of range too, so a
// calculation needs to look only at its results. Its count is the one the range leaves
// over (the smallest 64-bit integer); it compares below every amount.
class Kwota {
public:
    static constexpr std::int64_t Skala = 10000;

    constexpr Kwota() = default;
    static constexpr Kwota zJednostek(std::int64_t dziesieciotysieczne) { return Kwota(dziesieciotysieczne); }
    // Out of range when the value is.
    static constexpr Kwota zCalkowitej(std::int64_t wartosc)
    {
        std::int64_t j = 0;
        return __builtin_mul_overflow(wartosc, Skala, &j) ? PozaZakresem() : Kwota(j);
    }
    // Rounded to the nearest ten-thousandth, ties to even; out of range beyond the range
    // and for what is not a number.
    static Kwota zDouble(double wartosc);
    static constexpr Kwota PozaZakresem() { return Kwota(NieLiczba); }

    constexpr std::int64_t jednostki() const { return m_jednostki; }
    double naDouble() const { return double(m_jednostki) / Skala; }
    constexpr bool zero() const { return m_jednostki == 0; }
    constexpr bool pozaZakresem() const { return m_jednostki == NieLiczba; }

    constexpr Kwota operator+(Kwota b) const
    {
        std::int64_t j = 0;
        return pozaZakresem() || b.pozaZakresem() || __builtin_add_overflow(m_jednostki, b.m_jednostki, &j) ? PozaZakresem() : Kwota(j);
    }
    constexpr Kwota operator-(Kwota b) const
    {
        std::int64_t j = 0;
        return pozaZakresem() || b.pozaZakresem() || __builtin_sub_overflow(m_jednostki, b.m_jednostki, &j) ? PozaZakresem() : Kwota(j);
    }
    // The range is symmetric: only an out-of-range amount has no opposite.
    constexpr Kwota operator-() const { return pozaZakresem() ? *this : Kwota(-m_jednostki); }
    constexpr Kwota &operator+=(Kwota b) { return *this = *this + b; }
    constexpr Kwota &operator-=(Kwota b) { return *this = *this - b; }
    constexpr auto operator<=>(const Kwota &) const = default;

private:
    static constexpr std::int64_t NieLiczba = std::numeric_limits<std::int64_t>::min();
    constexpr explicit Kwota(std::int64_t j) : m_jednostki(j) {}
    std::int64_t m_jednostki = 0;
};

Q_DECLARE_METATYPE(Kwota)

// Product, rounded to the nearest ten-thousandth with ties to even.
Kwota mul(Kwota a, Kwota b);
// Quotient cut to four decimals (truncated toward zero); a zero divisor gives 0.
Kwota div(Kwota a, Kwota b);
// x per cent: x / 100 cut to four decimals.
Kwota pct(Kwota x);
// Rounded to `miejsca` places (0 to 4), a tie away from zero, as a spreadsheet's ROUND does:
// what a computed cell holds, so that the exported file recalculates to the same amount.
Kwota Zaokraglij(Kwota kwota, int miejsca);
// a × b / c, exact, then rounded to two places with a tie away from zero; 0 when c is 0.
Kwota Proporcja(Kwota a, Kwota b, Kwota c);

// What an out-of-range amount shows instead of digits, and reads back as.
inline constexpr QStringView TekstPozaZakresem = u"#LICZBA!";

// Reads an amount written the Polish way; a sign, spaces, no-break spaces and a decimal
// point are accepted. A text that is not a number counts as 0; a number beyond the range,
// and TekstPozaZakresem, read as out of range.
Kwota TekstNaKwote(const QString &tekst);
// Like TekstNaKwote, but tells whether the text was a number within the range.
bool CzytajKwote(const QString &tekst, Kwota *wynik);
// Digits grouped by three with a no-break space, decimal comma, rounded to `miejsca`
// places (0 to 4) to nearest, ties to the even digit: 1234.5 -> "1 234,50".
QString KwotaNaTekst(Kwota kwota, int miejsca);
// The shortest decimal text with a comma and no grouping: 5 -> "5", 5.5 -> "5,5".
QString KwotaNaKrotkiTekst(Kwota kwota);
