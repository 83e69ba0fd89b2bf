/*
 * Spells integers in Polish words and spells amounts as złoty words plus grosze written as
 * "NN/100". A number is split into thousand groups, each group below 1000 is spelled by trojka,
 * and the word for its order takes the grammatical form FormaPoLiczbie picks for that group.
 */
#include "kwota_slownie.h"

#include <QStringList>

#include <array>

namespace {

// Indexed directly by 0 to 19; trojka uses it for any remainder below 20.
const std::array<const char16_t *, 20> Jednosci = {
    u"zero",       u"jeden",        u"dwa",           u"trzy",         u"cztery",
    u"pięć",       u"sześć",        u"siedem",        u"osiem",        u"dziewięć",
    u"dziesięć",   u"jedenaście",   u"dwanaście",     u"trzynaście",   u"czternaście",
    u"piętnaście", u"szesnaście",   u"siedemnaście",  u"osiemnaście",  u"dziewiętnaście",
};
// Entries 0 and 1 are never read, because remainders below 20 go to Jednosci.
const std::array<const char16_t *, 10> Dziesiatki = {
    u"", u"", u"dwadzieścia", u"trzydzieści", u"czterdzieści",
    u"pięćdziesiąt", u"sześćdziesiąt", u"siedemdziesiąt", u"osiemdziesiąt", u"dziewięćdziesiąt",
};
const std::array<const char16_t *, 10> Setki = {
    u"", u"sto", u"dwieście", u"trzysta", u"czterysta",
    u"pięćset", u"sześćset", u"siedemset", u"osiemset", u"dziewięćset",
};

// The word after 1, after numbers ending in 2 to 4 (except 12 to 14), and after all other numbers.
struct Rzad {
    QString pojedyncza, mnoga, dopelniacz;
};
// 10^3, 10^6, 10^9, 10^12, 10^15 and 10^18: enough for every 64-bit number.
const std::array<Rzad, 6> &Rzedy()
{
    static const std::array<Rzad, 6> rzedy = {{
        {QStringLiteral("tysiąc"), QStringLiteral("tysiące"), QStringLiteral("tysięcy")},
        {QStringLiteral("milion"), QStringLiteral("miliony"), QStringLiteral("milionów")},
        {QStringLiteral("miliard"), QStringLiteral("miliardy"), QStringLiteral("miliardów")},
        {QStringLiteral("bilion"), QStringLiteral("biliony"), QStringLiteral("bilionów")},
        {QStringLiteral("biliard"), QStringLiteral("biliardy"), QStringLiteral("biliardów")},
        {QStringLiteral("trylion"), QStringLiteral("tryliony"), QStringLiteral("trylionów")},
    }};
    return rzedy;
}

// 1 … 999.
void trojka(int n, QStringList &slowa)
{
    // 215 gives "dwieście", then the remainder 15 is below 20 and gives "piętnaście".
    if (n >= 100)
        slowa << QString::fromUtf16(Setki[size_t(n / 100)]);
    n %= 100;
    if (n >= 20) {
        slowa << QString::fromUtf16(Dziesiatki[size_t(n / 10)]);
        n %= 10;
    }
    if (n > 0)
        slowa << QString::fromUtf16(Jednosci[size_t(n)]);
}

} // namespace

const QString &FormaPoLiczbie(std::int64_t liczba, const QString &pojedyncza, const QString &mnoga, const QString &dopelniacz)
{
    // The magnitude is taken in unsigned arithmetic, so even the smallest 64-bit value works.
    // Examples: 22 and 104 give mnoga, 12, 0 and 101 give dopelniacz, and only 1 gives pojedyncza.
    const std::uint64_t n = liczba < 0 ? 0 - std::uint64_t(liczba) : std::uint64_t(liczba);
    if (n == 1)
        return pojedyncza;
    const std::uint64_t dwie = n % 100, jedna = n % 10;
    if (jedna >= 2 && jedna <= 4 && (dwie < 12 || dwie > 14))
        return mnoga;
    return dopelniacz;
}

QString LiczbaSlownie(std::int64_t liczba)
{
    if (liczba == 0)
        return QString::fromUtf16(Jednosci[0]);
    QStringList slowa;
    if (liczba < 0)
        slowa << QStringLiteral("minus");
    std::uint64_t n = liczba < 0 ? 0 - std::uint64_t(liczba) : std::uint64_t(liczba);

    // Seven groups cover the largest 64-bit magnitude, whose top group is 18 and is named through
    // the last entry of Rzedy.
    std::array<int, 7> trojki{};
    for (int &t : trojki) {
        t = int(n % 1000);
        n /= 1000;
    }
    for (int r = int(trojki.size()) - 1; r >= 0; --r) {
        const int t = trojki[size_t(r)];
        if (t == 0)
            continue;
        if (r == 0) {
            trojka(t, slowa);
            continue;
        }
        // A thousand alone is "tysiąc"; larger orders keep their "jeden".
        if (!(t == 1 && r == 1))
            trojka(t, slowa);
        const Rzad &rzad = Rzedy()[size_t(r - 1)];
        // 2000 gives "dwa tysiące", 5000 gives "pięć tysięcy", and 1 000 000 gives "jeden milion".
        slowa << FormaPoLiczbie(t, rzad.pojedyncza, rzad.mnoga, rzad.dopelniacz);
    }
    return slowa.join(u' ');
}

QString KwotaSlownie(Kwota kwota)
{
    if (kwota.pozaZakresem())
        return TekstPozaZakresem.toString();
    // Grosze rounded to nearest, a tie going to the even grosz, as KwotaNaTekst does.
    const std::int64_t j = kwota.jednostki();
    // Dividing ten-thousandths by 100 cuts toward zero, and the remainder keeps the sign of j. For
    // 12350, that is 123 grosze with a remainder of 50; 123 is odd, so it becomes 124, while 12250
    // stays at 122.
    std::int64_t grosze = j / 100;
    const std::int64_t reszta = j % 100;
    if (reszta > 50 || (reszta == 50 && grosze % 2 != 0))
        ++grosze;
    else if (reszta < -50 || (reszta == -50 && grosze % 2 != 0))
        --grosze;
    const std::int64_t zlote = grosze / 100;
    // Both parts are cut toward zero, and the grosze are shown without a sign.
    const std::int64_t ulamek = grosze < 0 ? -(grosze % 100) : grosze % 100;

    static const QString zloty = QStringLiteral("złoty"), zlote2 = QStringLiteral("złote"), zlotych = QStringLiteral("złotych");
    QString slowa = LiczbaSlownie(zlote);
    // A negative amount under one złoty still says so.
    if (grosze < 0 && zlote == 0)
        slowa = QStringLiteral("minus ") + slowa;
    // 2,05 gives "dwa złote 05/100", and -0,50 gives "minus zero złotych 50/100".
    return slowa + u' ' + FormaPoLiczbie(zlote, zloty, zlote2, zlotych) + u' ' + QStringLiteral("%1/100").arg(ulamek, 2, 10, QLatin1Char('0'));
}
