/*
 * Builds a two-way table for all 256 bytes once, on first use, by asking iconv to convert each
 * byte on its own. ZCp1250 indexes it by byte, and NaCp1250 looks characters up in its reverse
 * hash.
 */
#include "cp1250.h"

#include <QHash>
#include <QList>

#include <array>

#include <iconv.h>

namespace {

struct TablicaCp1250 {
    std::array<char16_t, 256> znak{};
    QHash<char16_t, char> bajt;

    TablicaCp1250()
    {
        iconv_t cd = iconv_open("UTF-16LE", "CP1250");
        for (int b = 0; b < 256; ++b) {
            char wej = char(b);
            char wyj[4];
            char *pWej = &wej;
            char *pWyj = wyj;
            size_t ileWej = 1;
            size_t ileWyj = sizeof wyj;
            // A byte counts as defined only if iconv produces exactly one UTF-16 unit, that is two
            // output bytes.
            const bool jest = cd != iconv_t(-1) && iconv(cd, &pWej, &ileWej, &pWyj, &ileWyj) != size_t(-1) && pWyj - wyj == 2;
            // Without the converter (a stripped system) the ASCII half still holds.
            znak[size_t(b)] = jest ? char16_t(uchar(wyj[0]) | uchar(wyj[1]) << 8) : b < 0x80 ? char16_t(b) : char16_t(0xFFFD);
            // U+FFFD is kept out of the reverse hash, so encoding it yields "?".
            if (znak[size_t(b)] != 0xFFFD)
                bajt.insert(znak[size_t(b)], char(b));
            // Resets the conversion state before the next byte.
            if (cd != iconv_t(-1))
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        if (cd != iconv_t(-1))
            iconv_close(cd);
    }
};

const TablicaCp1250 &tablica()
{
    // A function-local static is built on the first call, and C++ initialises it only once, even
    // when several threads call this.
    static const TablicaCp1250 t;
    return t;
}

} // namespace

QByteArray NaCp1250(const QString &tekst)
{
    const TablicaCp1250 &t = tablica();
    QByteArray wynik;
    // By code point, so that a character beyond the 16-bit plane is one "?", not two.
    const QList<uint> znaki = tekst.toUcs4();
    wynik.reserve(znaki.size());
    for (uint znak : znaki)
        wynik.append(znak <= 0xFFFF ? t.bajt.value(char16_t(znak), '?') : '?');
    return wynik;
}

QString ZCp1250(const QByteArray &bajty)
{
    const TablicaCp1250 &t = tablica();
    QString wynik;
    wynik.reserve(bajty.size());
    for (char b : bajty)
        wynik.append(QChar(t.znak[uchar(b)]));
    return wynik;
}
