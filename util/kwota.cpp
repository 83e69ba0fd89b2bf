#include "kwota.h"

#include <cmath>
#include <limits>

namespace {

// 128-bit intermediates keep products and scaled quotients of 64-bit counts exact.
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

constexpr QChar TwardaSpacja(0x00A0);

// n / d rounded to nearest, ties to even; d > 0.
template <typename T>
T dzielZaokraglajac(T n, T d)
{
    T q = n / d;
    T r = n % d;
    if (r < 0)
        r = -r;
    const T dwaR = 2 * r;
    if (dwaR > d || (dwaR == d && (q % 2 != 0)))
        q += (n < 0) ? -1 : 1;
    return q;
}

// The counts an amount may hold: the 64-bit range without its smallest value, which marks
// an amount out of range.
Kwota naKwote(Int128 jednostki)
{
    return jednostki > std::numeric_limits<std::int64_t>::min() && jednostki <= std::numeric_limits<std::int64_t>::max()
               ? Kwota::zJednostek(static_cast<std::int64_t>(jednostki))
               : Kwota::PozaZakresem();
}

} // namespace

Kwota Kwota::zDouble(double wartosc)
{
    const double j = std::nearbyint(wartosc * Skala); // default rounding mode: ties to even
    // 2^63 is the first double beyond the range; its opposite is the marker's count.
    if (!std::isfinite(j) || std::fabs(j) >= 9223372036854775808.0)
        return PozaZakresem();
    return Kwota(static_cast<std::int64_t>(j));
}

Kwota mul(Kwota a, Kwota b)
{
    if (a.pozaZakresem() || b.pozaZakresem())
        return Kwota::PozaZakresem();
    // Most products fit in 64 bits, which is several times cheaper than 128.
    std::int64_t maly;
    if (!__builtin_mul_overflow(a.jednostki(), b.jednostki(), &maly) && maly != std::numeric_limits<std::int64_t>::min())
        return Kwota::zJednostek(dzielZaokraglajac<std::int64_t>(maly, Kwota::Skala));
    const Int128 iloczyn = static_cast<Int128>(a.jednostki()) * b.jednostki();
    return naKwote(dzielZaokraglajac<Int128>(iloczyn, Kwota::Skala));
}

Kwota div(Kwota a, Kwota b)
{
    if (a.pozaZakresem() || b.pozaZakresem())
        return Kwota::PozaZakresem();
    if (b.zero())
        return Kwota();
    return naKwote(static_cast<Int128>(a.jednostki()) * Kwota::Skala / b.jednostki());
}

Kwota pct(Kwota x)
{
    return div(x, Kwota::zCalkowitej(100));
}

Kwota Zaokraglij(Kwota kwota, int miejsca)
{
    if (kwota.pozaZakresem())
        return kwota;
    std::int64_t skala = 1;
    for (int k = qBound(0, miejsca, 4); k < 4; ++k)
        skala *= 10;
    const std::int64_t j = kwota.jednostki();
    const std::int64_t reszta = j % skala;
    std::int64_t wynik = j - reszta;
    // Rounding up at the very end of the range leaves it.
    if (2 * (reszta < 0 ? -reszta : reszta) >= skala && __builtin_add_overflow(wynik, j < 0 ? -skala : skala, &wynik))
        return Kwota::PozaZakresem();
    return naKwote(wynik);
}

Kwota Proporcja(Kwota a, Kwota b, Kwota c)
{
    if (a.pozaZakresem() || b.pozaZakresem() || c.pozaZakresem())
        return Kwota::PozaZakresem();
    if (c.zero())
        return Kwota();
    // Both factors are below 2^63, so their product fits; the divisor counts hundredths.
    Int128 n = static_cast<Int128>(a.jednostki()) * b.jednostki();
    Int128 d = static_cast<Int128>(c.jednostki()) * 100;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    Int128 q = n / d;
    const Int128 r = n % d;
    if (2 * (r < 0 ? -r : r) >= d)
        q += n < 0 ? -1 : 1;
    return naKwote(q * 100);
}

bool CzytajKwote(const QString &tekst, Kwota *wynik)
{
    *wynik = Kwota();
    if (tekst == TekstPozaZakresem) {
        *wynik = Kwota::PozaZakresem();
        return false;
    }
    // Read in place: every amount cell of a sheet is read through here. Spaces between the
    // digits are skipped, other white space is allowed only around the number, and a point
    // reads as the decimal comma.
    const QChar *z = tekst.constData();
    const QChar *koniec = z + tekst.size();
    while (z < koniec && z->isSpace())
        ++z;
    while (koniec > z && koniec[-1].isSpace())
        --koniec;
    const auto nastepny = [&]() -> QChar {
        while (z < koniec && (*z == u' ' || *z == TwardaSpacja))
            ++z;
        return z < koniec ? *z : QChar();
    };
    const auto cyfra = [](QChar c) { return c >= u'0' && c <= u'9'; };

    bool ujemna = false;
    if (const QChar c = nastepny(); c == u'-' || c == u'+') {
        ujemna = c == u'-';
        ++z;
    }
    Int128 calosc = 0;
    int cyfrCalosci = 0;
    bool zaDuza = false;
    for (QChar c; cyfra(c = nastepny()); ++z) {
        if (!zaDuza)
            calosc = calosc * 10 + (c.unicode() - u'0');
        zaDuza = zaDuza || calosc > std::numeric_limits<std::int64_t>::max();
        ++cyfrCalosci;
    }
    // Decimals beyond the fourth are rounded, ties to even.
    std::int64_t ulamek = 0;
    int cyfrUlamka = 0;
    if (const QChar c = nastepny(); c == u',' || c == u'.') {
        ++z;
        for (QChar d; cyfra(d = nastepny()); ++z)
            if (cyfrUlamka < 18) {
                ulamek = ulamek * 10 + (d.unicode() - u'0');
                ++cyfrUlamka;
            }
    }
    nastepny();
    if (z != koniec || cyfrCalosci + cyfrUlamka == 0)
        return false;

    Int128 ulamekJednostki = ulamek;
    if (cyfrUlamka <= 4) {
        for (int k = cyfrUlamka; k < 4; ++k)
            ulamekJednostki *= 10;
    } else {
        Int128 skalaUlamka = 1;
        for (int k = 0; k < cyfrUlamka; ++k)
            skalaUlamka *= 10;
        ulamekJednostki = dzielZaokraglajac<Int128>(ulamekJednostki * Kwota::Skala, skalaUlamka);
    }
    const Int128 jednostki = calosc * Kwota::Skala + ulamekJednostki;
    *wynik = zaDuza ? Kwota::PozaZakresem() : naKwote(ujemna ? -jednostki : jednostki);
    return !wynik->pozaZakresem();
}

Kwota TekstNaKwote(const QString &tekst)
{
    Kwota k;
    CzytajKwote(tekst, &k);
    return k;
}

QString KwotaNaTekst(Kwota kwota, int miejsca)
{
    if (kwota.pozaZakresem())
        return TekstPozaZakresem.toString();
    miejsca = qBound(0, miejsca, 4);
    std::int64_t skala = 1;
    for (int k = miejsca; k < 4; ++k)
        skala *= 10;
    // An amount's count is never the smallest 64-bit value, so neither the quotient nor
    // its negation leaves the range.
    const std::int64_t zaokraglona = dzielZaokraglajac<std::int64_t>(kwota.jednostki(), skala);
    const bool ujemna = zaokraglona < 0;
    auto wartosc = std::uint64_t(ujemna ? -zaokraglona : zaokraglona);

    // Every sheet cell of an amount is written through here: the characters are put in one
    // buffer from the last, without a text per digit. At most 20 digits, 6 spaces, the
    // comma, 4 decimals and the sign.
    char16_t znaki[32];
    int i = 32;
    for (int k = 0; k < miejsca; ++k) {
        znaki[--i] = char16_t(u'0' + wartosc % 10);
        wartosc /= 10;
    }
    if (miejsca > 0)
        znaki[--i] = u',';
    int wGrupie = 0;
    do {
        if (wGrupie == 3) {
            znaki[--i] = TwardaSpacja.unicode();
            wGrupie = 0;
        }
        znaki[--i] = char16_t(u'0' + wartosc % 10);
        wartosc /= 10;
        ++wGrupie;
    } while (wartosc != 0);
    if (ujemna)
        znaki[--i] = u'-';
    return QString(reinterpret_cast<const QChar *>(znaki + i), 32 - i);
}

QString KwotaNaKrotkiTekst(Kwota kwota)
{
    if (kwota.pozaZakresem())
        return TekstPozaZakresem.toString();
    const std::int64_t j = kwota.jednostki();
    const std::uint64_t bez = j < 0 ? std::uint64_t(0) - std::uint64_t(j) : std::uint64_t(j);
    QString wynik = QString::number(bez / Kwota::Skala);
    std::uint64_t ulamek = bez % Kwota::Skala;
    if (ulamek != 0) {
        QString cyfry = QStringLiteral("%1").arg(ulamek, 4, 10, QChar(u'0'));
        while (cyfry.endsWith(u'0'))
            cyfry.chop(1);
        wynik += u',' + cyfry;
    }
    return j < 0 ? u'-' + wynik : wynik;
}
