#include "kolumny_eksportu.h"

#include "estimates/engine/arkusz.h"
#include "estimates/engine/uklad.h"

#include <QSet>

// Spreadsheet programs show "," in a format as the reader's digit grouping (a no-break
// space in Polish) and "." as his decimal separator.
const QString FormatKwoty = QStringLiteral("#,##0.00");
const QString FormatIlosci = QStringLiteral("#,###.##");
const QString FormatProcentu = QStringLiteral("0%");

namespace {

// The captions of a sheet's amount, quantity and rate columns.
struct Podpisy {
    QSet<QString> kwoty, ilosci, procenty;
};

Podpisy podpisy(int nr)
{
    switch (nr) {
    case ArkuszMaterialy: return {{"CENA"}, {}, {}};
    case ArkuszRobocizna: return {{"STAWKA"}, {}, {}};
    case ArkuszKosztyScalone: return {{"CENA", QStringLiteral("MNOŻNIK"), "KWOTA"}, {}, {}};
    case ArkuszKosztyStale: return {{"STAWKA", "KWOTA"}, {"OBMIAR"}, {}};
    case ArkuszKosztorys:
        return {{"STAWKA", "KWOTA B/K", "KWOTA", "NETTO", "BRUTTO", "ZYSK"}, {"OBMIAR"}, {QStringLiteral("MARŻA"), "VAT"}};
    // The rates come over from the estimate as fractions; without "0%" they would show as 0.05.
    case ArkuszZestawienie: return {{"KWOTA", "NETTO", "BRUTTO"}, {}, {QStringLiteral("MARŻA"), "VAT"}};
    case ArkuszRozbicie: return {{"STAWKA", "KWOTA B/K"}, {}, {}};
    }
    return {};
}

} // namespace

KolumnyEksportu::KolumnyEksportu(int nr, const Arkusz &arkusz)
{
    const Podpisy p = podpisy(nr);
    m_kolumny.resize(size_t(arkusz.kolumny()));
    for (int c = 0; c < arkusz.kolumny(); ++c) {
        const QString &naglowek = arkusz.tekst(c, 0);
        Kolumna &k = m_kolumny[size_t(c)];
        if (p.kwoty.contains(naglowek))
            k = {FormatKwoty, OdczytLiczby::Kwota};
        else if (p.ilosci.contains(naglowek))
            k = {FormatIlosci, OdczytLiczby::Kwota};
        else if (p.procenty.contains(naglowek))
            k = {FormatProcentu, OdczytLiczby::Procent};
        else if (nr == ArkuszRozbicie && naglowek == u"OBMIAR")
            k = {FormatKwoty, OdczytLiczby::Kwota, true};
    }
}

OdczytLiczby KolumnyEksportu::odczyt(int kolumna) const
{
    return kolumna >= 0 && kolumna < int(m_kolumny.size()) ? m_kolumny[size_t(kolumna)].odczyt : OdczytLiczby::Wyswietlany;
}

QString KolumnyEksportu::format(int kolumna, bool wierszPozycji) const
{
    if (kolumna < 0 || kolumna >= int(m_kolumny.size()))
        return QString();
    const Kolumna &k = m_kolumny[size_t(kolumna)];
    return !k.kwotaTylkoWPozycjach || wierszPozycji ? k.format : QString();
}
