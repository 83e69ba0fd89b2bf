/*
 * Finds the cell references in a formula and rewrites their column letters to the columns the file
 * keeps. OdwolaniaFormuly records each reference's sheet, grid column and zero-based row, and
 * where its letters stand. UkladEksportu maps grid columns to file columns, leaving out column 0
 * and the columns marked as not kept. przeniesFormule splices new letters in at the recorded
 * positions, so it must be given the references found in that same formula text.
 */
#include "uklad_eksportu.h"

#include "estimates/engine/uklad.h"

#include <QRegularExpression>

namespace {

// "A" is 1, "Z" 26, "AA" 27.
int numerKolumny(QStringView litery)
{
    int n = 0;
    for (QChar c : litery)
        n = n * 26 + (c.unicode() - u'A' + 1);
    return n;
}

QString literyKolumny(int numer)
{
    QString litery;
    // The inverse of numerKolumny: 28 gives "B" from (27 % 26), then numer becomes 27 / 26 = 1,
    // which gives "A", so the result is "AB".
    for (; numer > 0; numer = (numer - 1) / 26)
        litery.prepend(QChar(u'A' + (numer - 1) % 26));
    return litery;
}

// The sheet a reference names ('Koszty stałe'!, Kosztorys!), or 0 for an unknown name.
int numerArkusza(QString nazwa)
{
    if (nazwa.startsWith(u'\''))
        nazwa = nazwa.mid(1, nazwa.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        if (NazwaArkusza(nr) == nazwa)
            return nr;
    return 0;
}

} // namespace

std::vector<OdwolanieFormuly> OdwolaniaFormuly(int nr, const QString &formula)
{
    // [sheet!]$COL$ROW, the sheet quoted or plain; function names never end in digits.
    static const QRegularExpression odwolanie(
        QStringLiteral("((?:'(?:[^']|'')+'|[^\\s'!()+\\-*/=:,;$]+)!)?(\\$?)([A-Z]{1,3})(\\$?)([0-9]+)"));
    std::vector<OdwolanieFormuly> odwolania;
    qsizetype koniecPoprzedniego = -1;
    for (const QRegularExpressionMatch &m : odwolanie.globalMatch(formula)) {
        OdwolanieFormuly o;
        // A reference ends a range only when it starts right after a ":" that directly follows the
        // previous reference, as B in "A1:B2".
        o.konczyZakres = koniecPoprzedniego >= 0 && m.capturedStart() == koniecPoprzedniego + 1 && formula[koniecPoprzedniego] == u':';
        // The second corner of a range lies on the sheet of the first.
        o.nr = o.konczyZakres ? odwolania.back().nr : nr;
        if (m.hasCaptured(1) && !m.captured(1).isEmpty())
            o.nr = numerArkusza(m.captured(1).chopped(1));
        o.kolumna = numerKolumny(m.capturedView(3));
        // The row number is made zero-based: "C5" points at grid row 4.
        o.wiersz = m.capturedView(5).toInt() - 1;
        o.odLiter = m.capturedStart(3);
        o.doLiter = m.capturedEnd(3);
        odwolania.push_back(o);
        koniecPoprzedniego = m.capturedEnd();
    }
    return odwolania;
}

UkladEksportu::UkladEksportu(std::array<std::vector<bool>, LiczbaArkuszy> kolumny) : m_kolumny(std::move(kolumny))
{
    for (size_t a = 0; a < m_kolumny.size(); ++a) {
        int nastepna = 0;
        for (size_t c = 0; c < m_kolumny[a].size(); ++c)
            m_docelowe[a].push_back(c >= 1 && m_kolumny[a][c] ? nastepna++ : -1);
    }
}

int UkladEksportu::kolumna(int nr, int kolumnaSiatki) const
{
    if (!eksportowany(nr))
        return -1;
    const std::vector<int> &docelowe = m_docelowe[size_t(nr - 1)];
    return kolumnaSiatki >= 0 && kolumnaSiatki < int(docelowe.size()) ? docelowe[size_t(kolumnaSiatki)] : -1;
}

std::optional<QString> UkladEksportu::przeniesFormule(const QString &formula, const std::vector<OdwolanieFormuly> &odwolania) const
{
    QString wynik;
    qsizetype od = 0;
    for (const OdwolanieFormuly &o : odwolania) {
        const int docelowa = kolumna(o.nr, o.kolumna);
        // A single reference with no target column rejects the whole formula.
        if (docelowa < 0)
            return std::nullopt;
        wynik += QStringView(formula).mid(od, o.odLiter - od);
        // literyKolumny counts from 1. Only the letters change; "$" signs and row digits are
        // copied as they stand.
        wynik += literyKolumny(docelowa + 1);
        od = o.doLiter;
    }
    wynik += QStringView(formula).mid(od);
    return wynik;
}
