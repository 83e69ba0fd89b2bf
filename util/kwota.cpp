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

bool CzytajKwote(const QString &tekst, Kwota *wynik)
{
    *wynik = Kwota();
    if (tekst == TekstPozaZakresem) {
        *wynik = Kwota::PozaZakresem();
        return false;
    }
    QString t;
    t.reserve(tekst.size());
    for (QChar c : tekst) {
        if (c == u' ' || c == TwardaSpacja)
            continue;
        t.append(c == u'.' ? QChar(u',') : c);
    }
    t = t.trimmed();

    qsizetype i = 0;
    bool ujemna = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ujemna = t[i++] == u'-';

    Int128 calosc = 0;
    int cyfrCalosci = 0;
    bool zaDuza = false;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        if (!zaDuza)
            calosc = calosc * 10 + (t[i].unicode() - u'0');
        zaDuza = zaDuza || calosc > std::numeric_limits<std::int64_t>::max();
        ++i;
        ++cyfrCalosci;
    }
    // Decimals beyond the fourth are rounded, ties to even.
    Int128 ulamek = 0;
    int cyfrUlamka = 0;
    if (i < t.size() && t[i] == u',') {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            if (cyfrUlamka < 18) {
                ulamek = ulamek * 10 + (t[i].unicode() - u'0');
                ++cyfrUlamka;
            }
            ++i;
        }
    }
    if (i != t.size() || cyfrCalosci + cyfrUlamka == 0)
        return false;

    Int128 skalaUlamka = 1;
    for (int k = 0; k < cyfrUlamka; ++k)
        skalaUlamka *= 10;
    const Int128 ulamekJednostki = dzielZaokraglajac<Int128>(ulamek * Kwota::Skala, skalaUlamka);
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
    Int128 skala = 1;
    for (int k = miejsca; k < 4; ++k)
        skala *= 10;
    const Int128 zaokraglona = dzielZaokraglajac<Int128>(kwota.jednostki(), skala);
    const bool ujemna = zaokraglona < 0;
    UInt128 wartosc = ujemna ? -zaokraglona : zaokraglona;

    QString cyfryUlamka;
    for (int k = 0; k < miejsca; ++k) {
        cyfryUlamka.prepend(QChar(u'0' + int(wartosc % 10)));
        wartosc /= 10;
    }
    QString calosc;
    int wGrupie = 0;
    do {
        if (wGrupie == 3) {
            calosc.prepend(TwardaSpacja);
            wGrupie = 0;
        }
        calosc.prepend(QChar(u'0' + int(wartosc % 10)));
        wartosc /= 10;
        ++wGrupie;
    } while (wartosc != 0);

    QString wynik = ujemna ? QStringLiteral("-") + calosc : calosc;
    if (miejsca > 0)
        wynik += u',' + cyfryUlamka;
    return wynik;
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
