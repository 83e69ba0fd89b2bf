#include "czesci_mime.h"

namespace {

// Cuts the part's headers (up to the first empty line) and the line break that belongs
// to the next boundary.
QByteArray TrescCzesci(QByteArray czesc)
{
    qsizetype poczatek = -1;
    if (czesc.startsWith("\r\n"))
        poczatek = 2;
    else if (czesc.startsWith('\n'))
        poczatek = 1;
    else if (const qsizetype crlf = czesc.indexOf("\r\n\r\n"), lf = czesc.indexOf("\n\n"); crlf >= 0 && (lf < 0 || crlf < lf))
        poczatek = crlf + 4;
    else if (lf >= 0)
        poczatek = lf + 2;
    if (poczatek < 0)
        return {};
    czesc.remove(0, poczatek);
    if (czesc.endsWith('\r'))
        czesc.chop(1);
    return czesc;
}

} // namespace

QList<QByteArray> CzesciMime(const QByteArray &tresc)
{
    qsizetype pozycja = 0;
    while (pozycja < tresc.size() && (tresc[pozycja] == '\r' || tresc[pozycja] == '\n' || tresc[pozycja] == ' '))
        ++pozycja;
    const qsizetype koniecGranicy = tresc.indexOf('\n', pozycja);
    const QByteArray granica = koniecGranicy < 0 ? QByteArray() : tresc.mid(pozycja, koniecGranicy - pozycja).trimmed();
    if (!granica.startsWith("--") || granica.size() <= 2)
        return {tresc};

    // Each further boundary opens a line of its own; the closing one ends in "--".
    const QByteArray nastepnaGranica = '\n' + granica;
    QList<QByteArray> czesci;
    pozycja = koniecGranicy + 1;
    while (pozycja < tresc.size()) {
        const qsizetype nastepna = tresc.indexOf(nastepnaGranica, pozycja);
        const qsizetype koniec = nastepna < 0 ? tresc.size() : nastepna;
        czesci << TrescCzesci(tresc.mid(pozycja, koniec - pozycja));
        if (nastepna < 0)
            break;
        pozycja = nastepna + nastepnaGranica.size();
        if (tresc.mid(pozycja, 2) == "--")
            break;
        const qsizetype koniecLinii = tresc.indexOf('\n', pozycja);
        if (koniecLinii < 0)
            break;
        pozycja = koniecLinii + 1;
    }
    return czesci;
}
