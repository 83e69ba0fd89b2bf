/*
 * Validates a number typed into a cell and turns it into its canonical text. KanonicznaLiczba
 * scans the trimmed input once, skipping spaces, turning a point into a comma and counting
 * decimals. It then reads the collected text with CzytajKwote and writes it back with
 * KwotaNaKrotkiTekst.
 */
#include "wpis_liczby.h"

namespace {

bool odstep(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

Wpis odrzuc(const QString &powod)
{
    return {false, QString(), powod};
}

} // namespace

Wpis KanonicznaLiczba(const QString &wpisany, Kwota maks)
{
    const QString t = wpisany.trimmed();
    if (t.isEmpty())
        return {true, QString(), QString()};

    QString cyfry;
    cyfry.reserve(t.size());
    // cyfrZnaczacychPoPrzecinku ends at the place of the last non-zero decimal, so trailing zeros
    // are not counted: "1,500000" has six decimals but one that counts, and is accepted.
    int przecinkow = 0, cyfrPoPrzecinku = 0, cyfrZnaczacychPoPrzecinku = 0;
    for (QChar c : t) {
        if (odstep(c))
            continue;
        if (c == u'+' || c == u'-')
            return odrzuc(QStringLiteral("Wpisz liczbę bez znaku."));
        if (c == u',' || c == u'.') {
            if (++przecinkow > 1)
                return odrzuc(QStringLiteral("Liczba może mieć tylko jeden przecinek."));
            cyfry += u',';
            continue;
        }
        if (c < u'0' || c > u'9')
            return odrzuc(QStringLiteral("„%1” nie jest liczbą: wpisz cyfry, najwyżej z jednym przecinkiem.").arg(t));
        if (przecinkow > 0) {
            ++cyfrPoPrzecinku;
            if (c != u'0')
                cyfrZnaczacychPoPrzecinku = cyfrPoPrzecinku;
        }
        cyfry += c;
    }
    // Only commas were kept, as in "," or " , ", so no digit was typed.
    if (cyfry.size() == przecinkow)
        return odrzuc(QStringLiteral("Wpisz liczbę."));
    if (cyfrZnaczacychPoPrzecinku > 4)
        return odrzuc(QStringLiteral("Liczba może mieć najwyżej cztery cyfry po przecinku."));

    Kwota kwota;
    // An unreadable value and one above `maks` are refused with the same message.
    if (!CzytajKwote(cyfry, &kwota) || kwota > maks)
        return odrzuc(QStringLiteral("Liczba nie może być większa niż %1.").arg(KwotaNaTekst(maks, 0)));
    return {true, KwotaNaKrotkiTekst(kwota), QString()};
}
