/*
 * Turns a cell's shown text into a number. Most columns go through a strict match of the Polish
 * display form. Amount and rate columns go through CzytajKwote instead, so they accept exactly
 * what the engine accepts. A trailing "%", and every value of a rate column, is divided by 100.
 */
#include "liczba_w_tekscie.h"

#include "util/kwota.h"

#include <QRegularExpression>

namespace {

std::optional<double> wyswietlana(const QString &tekst)
{
    // Either digit groups of three joined by no-break spaces or one unbroken run of digits.
    // Capture 4 holds the "%", empty when it is absent.
    static const QRegularExpression liczba(QStringLiteral("^-?(\\d{1,3}(\u00A0\\d{3})*|\\d+)(,\\d+)?(%?)$"));
    const QRegularExpressionMatch m = liczba.match(tekst);
    if (!m.hasMatch())
        return std::nullopt;
    const bool procent = !m.captured(4).isEmpty();
    QString cyfry = tekst;
    if (procent)
        cyfry.chop(1);
    cyfry.remove(QChar(0x00A0)).replace(u',', u'.');
    bool ok = false;
    const double wartosc = cyfry.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return procent ? wartosc / 100 : wartosc;
}

} // namespace

std::optional<double> LiczbaWTekscie(const QString &tekst, OdczytLiczby odczyt)
{
    if (odczyt == OdczytLiczby::Wyswietlany)
        return wyswietlana(tekst);
    // In a rate column the "%" is optional: "7,5%" and "7,5" both give 0.075. In an amount column
    // the whole text, "%" included, is left to CzytajKwote.
    const bool procent = odczyt == OdczytLiczby::Procent && tekst.endsWith(u'%');
    Kwota kwota;
    if (!CzytajKwote(procent ? tekst.chopped(1) : tekst, &kwota))
        return std::nullopt;
    return odczyt == OdczytLiczby::Procent ? kwota.naDouble() / 100 : kwota.naDouble();
}
