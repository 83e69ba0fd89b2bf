/*
 * Holds fixed code-to-text dictionaries for estimate statuses and role letters, each built once on
 * first use, plus lookups in both directions.
 */
#include "kody.h"

const Slownik &SlownikStatusow()
{
    static const Slownik s = {{"N", "Nowe"}, {"W", "Wykonane"}, {"A", "Anulowane"}};
    return s;
}

const Slownik &SlownikRol()
{
    static const Slownik s = {{"A", "Admin"}, {"S", "Szef"}, {"M", "Manager"}};
    return s;
}

QString StatusNaTekst(const QString &kod)
{
    // An unknown code gives an empty text.
    for (const auto &[k, tekst] : SlownikStatusow())
        if (k == kod)
            return tekst;
    return {};
}

QStringList ListaStatusow()
{
    QStringList lista;
    for (const auto &wpis : SlownikStatusow())
        lista << wpis.second;
    return lista;
}

// Several role letters can be given at once: "SA" gives "Admin, Szef", in dictionary order rather
// than the order of the letters.
QString RoleNaTekst(const QString &kody)
{
    return KodyNaTekst(SlownikRol(), kody);
}

QString KodyNaTekst(const Slownik &slownik, const QString &kody)
{
    QStringList teksty;
    for (const auto &[kod, tekst] : slownik)
        if (kody.contains(kod))
            teksty << tekst;
    return teksty.join(QStringLiteral(", "));
}

QString TekstNaKod(const Slownik &slownik, const QString &tekst)
{
    QString wynik = tekst;
    for (const auto &[kod, t] : slownik)
        if (t == tekst)
            wynik = kod;
    return wynik;
}

QString TypMRNaTekst(const QString &kod)
{
    if (kod == u"M")
        return QStringLiteral("Materiał");
    if (kod == u"R")
        return QStringLiteral("Robota");
    // Any code other than "M" or "R" gives this placeholder.
    return QStringLiteral("???");
}
