#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>

// A fixed-point amount: a signed 64-bit count of ten-thousandths.
// Margins, VAT rates, prices, multipliers and totals are all amounts.
class Kwota {
public:
    static constexpr std::int64_t Skala = 10000;

    constexpr Kwota() = default;
    static constexpr Kwota zJednostek(std::int64_t dziesieciotysieczne) { return Kwota(dziesieciotysieczne); }
    static constexpr Kwota zCalkowitej(std::int64_t wartosc) { return Kwota(wartosc * Skala); }
    // Rounded to the nearest ten-thousandth, ties to even.
    static Kwota zDouble(double wartosc);

    constexpr std::int64_t jednostki() const { return m_jednostki; }
    double naDouble() const { return double(m_jednostki) / Skala; }
    constexpr bool zero() const { return m_jednostki == 0; }

    constexpr Kwota operator+(Kwota b) const { return Kwota(m_jednostki + b.m_jednostki); }
    constexpr Kwota operator-(Kwota b) const { return Kwota(m_jednostki - b.m_jednostki); }
    constexpr Kwota operator-() const { return Kwota(-m_jednostki); }
    constexpr Kwota &operator+=(Kwota b)
    {
        m_jednostki += b.m_jednostki;
        return *this;
    }
    constexpr Kwota &operator-=(Kwota b)
    {
        m_jednostki -= b.m_jednostki;
        return *this;
    }
    constexpr auto operator<=>(const Kwota &) const = default;

private:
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

// Reads an amount written the Polish way; spaces, no-break spaces and a decimal point are
// accepted. A text that is not a number counts as 0.
Kwota TekstNaKwote(const QString &tekst);
// Like TekstNaKwote, but tells whether the text was a number at all.
bool CzytajKwote(const QString &tekst, Kwota *wynik);
// Digits grouped by three with a no-break space, decimal comma, rounded to `miejsca`
// places (0 to 4) to nearest, ties to the even digit: 1234.5 -> "1 234,50".
QString KwotaNaTekst(Kwota kwota, int miejsca);
// The shortest decimal text with a comma and no grouping: 5 -> "5", 5.5 -> "5,5".
QString KwotaNaKrotkiTekst(Kwota kwota);
