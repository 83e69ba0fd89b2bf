#include "haslo.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>

#include <iconv.h>

namespace {

// One character at a time, so that a character Windows-1250 lacks becomes "?" (the
// same byte a Windows-1250 program would hash for it) and the rest still converts.
QByteArray naCp1250(const QString &tekst)
{
    QByteArray wynik;
    iconv_t cd = iconv_open("CP1250", "UTF-32LE");
    if (cd == iconv_t(-1))
        return tekst.toLatin1();
    const QList<uint> znaki = tekst.toUcs4();
    wynik.reserve(znaki.size());
    for (uint znak : znaki) {
        char wej[4] = {char(znak & 0xFF), char((znak >> 8) & 0xFF), char((znak >> 16) & 0xFF), char(znak >> 24)};
        char wyj[4];
        char *pWej = wej;
        char *pWyj = wyj;
        size_t ileWej = sizeof wej;
        size_t ileWyj = sizeof wyj;
        if (iconv(cd, &pWej, &ileWej, &pWyj, &ileWyj) == size_t(-1) || pWyj == wyj) {
            wynik.append('?');
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else {
            wynik.append(wyj, pWyj - wyj);
        }
    }
    iconv_close(cd);
    return wynik;
}

} // namespace

QString SkrotHasla(const QString &haslo)
{
    return QString::fromLatin1(QCryptographicHash::hash(naCp1250(haslo), QCryptographicHash::Md5).toHex());
}
