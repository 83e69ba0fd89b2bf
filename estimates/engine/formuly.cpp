/*
 * Builds A1-style formula texts for the computed cells of the workbook's sheets, mirroring how the
 * engine derives them. The constructor indexes the workbook once. It records the stage rows of the
 * estimate sheet and the first of them. For the breakdown sheet it records the group rows and, for
 * each row, the nearest group row at or above it. FormulaKomorki dispatches by sheet number, and
 * each sheet's method picks a formula from the row's kind and the column. An empty text means the
 * cell keeps its stored value. Grid row w is spreadsheet row w+1.
 */
#include "formuly.h"

#include "edycja.h"
#include "skoroszyt.h"

namespace {

// "A7": a relative reference to a grid cell.
QString Adres(int kolumna, int wiersz)
{
    // Grid row 6 becomes spreadsheet row 7, with the column letter from LiteraKolumny.
    return LiteraKolumny(kolumna) + QString::number(wiersz + 1);
}

// The prefix that names another sheet: "'Koszty scalone'!", "Kosztorys!".
QString Przedrostek(int nr)
{
    const QString nazwa = NazwaArkusza(nr);
    // A sheet name containing a space must be quoted in a reference.
    return nazwa.contains(u' ') ? u'\'' + nazwa + QStringLiteral("'!") : nazwa + u'!';
}

// The engine keeps a computed amount rounded to two decimals, a tie away from zero; a
// formula whose result may have more (a product, a quotient) rounds the same way.
QString Zaokraglona(const QString &wyrazenie)
{
    return QStringLiteral("=ROUND(%1,2)").arg(wyrazenie);
}

QString Iloczyn(int kolumna1, int kolumna2, int wiersz)
{
    return Zaokraglona(Adres(kolumna1, wiersz) + u'*' + Adres(kolumna2, wiersz));
}

// An empty range has no formula: "=SUM(E2:E1)" would be a sum over its own cell.
QString SumaZakresu(int kolumna, int od, int do_)
{
    // For od=1 and do_=0 this gives an empty text.
    return do_ < od ? QString() : QStringLiteral("=SUM(%1:%2)").arg(Adres(kolumna, od), Adres(kolumna, do_));
}

// "=0+F2+F9": the cells of the given rows, added one by one.
QString SumaWierszy(int kolumna, const std::vector<int> &wiersze)
{
    // Starting from "=0" keeps the formula valid when the list is empty.
    QString f = QStringLiteral("=0");
    for (int w : wiersze)
        f += u'+' + Adres(kolumna, w);
    return f;
}

} // namespace

FormulyArkuszy::FormulyArkuszy(const Skoroszyt &s, bool szef)
    : m_s(s), m_szef(szef), m_k3(s.arkusz(ArkuszKosztyScalone)), m_k4(s.arkusz(ArkuszKosztyStale)), m_k5(s.arkusz(ArkuszKosztorys)),
      m_indeks3(s.arkusz(ArkuszKosztyScalone)), m_indeks5(s.arkusz(ArkuszKosztorys))
{
    const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    for (int w = 1; w < a5.ostatniWiersz(); ++w)
        if (a5.tekst(m_k5.rodzaj, w) == Rodzaj::Etap)
            m_etapy5.push_back(w);
    m_pierwszyEtap5 = PierwszyWierszEtapu(a5);

    const Arkusz &a7 = s.arkusz(ArkuszRozbicie);
    // Row 0 holds 0, so rows before the first group map to 0, which rozbicie treats as having no
    // group. Rows 1 Pozycja, 2 Grupa, 3 Pozycja give [0, 0, 2, 2].
    m_grupaNad7.assign(a7.wiersze(), 0);
    for (int w = 1; w < a7.ostatniWiersz(); ++w) {
        const bool grupa = a7.tekst(KolumnyRozbicia::Rodzaj, w) == Rodzaj::Grupa;
        if (grupa)
            m_grupy7.push_back(w);
        m_grupaNad7[w] = grupa ? w : m_grupaNad7[w - 1];
    }
}

QString FormulyArkuszy::FormulaKomorki(int nr, int kolumna, int wiersz) const
{
    // The last row is allowed here, since totals rows have formulas.
    if (nr < 1 || nr > LiczbaArkuszy || kolumna < 1 || wiersz < 1 || wiersz >= m_s.arkusz(nr).wiersze())
        return QString();
    switch (nr) {
    case ArkuszKosztyScalone: return kosztyScalone(kolumna, wiersz);
    case ArkuszKosztyStale: return kosztyStale(kolumna, wiersz);
    case ArkuszKosztorys: return kosztorys(kolumna, wiersz);
    case ArkuszZestawienie: return zestawienie(kolumna, wiersz);
    case ArkuszRozbicie: return rozbicie(kolumna, wiersz);
    }
    return QString();
}

QString FormulyArkuszy::kosztyScalone(int kolumna, int wiersz) const
{
    const Arkusz &a3 = m_s.arkusz(ArkuszKosztyScalone);
    if (kolumna != m_k3.kwota)
        return QString();
    const QString &rodzaj = a3.tekst(m_k3.rodzaj, wiersz);
    if (rodzaj == Rodzaj::Pozycja)
        return Iloczyn(m_k3.cena, m_k3.mnoznik, wiersz);
    if (rodzaj != Rodzaj::Grupa)
        return QString();
    // The group's positions follow it; a group without any has no formula.
    const QString &gid = a3.tekst(m_k3.gid, wiersz);
    int ostatnia = wiersz;
    // Takes only the positions that directly follow with the same gid, stopping at the first other
    // row. A group at row 4 with positions at rows 5 and 6 sums rows 5..6, spreadsheet rows 6 to
    // 7.
    while (ostatnia + 1 < a3.wiersze() && a3.tekst(m_k3.rodzaj, ostatnia + 1) == Rodzaj::Pozycja && a3.tekst(m_k3.gid, ostatnia + 1) == gid)
        ++ostatnia;
    return ostatnia > wiersz ? SumaZakresu(kolumna, wiersz + 1, ostatnia) : QString();
}

QString FormulyArkuszy::kosztyStale(int kolumna, int wiersz) const
{
    const Arkusz &a4 = m_s.arkusz(ArkuszKosztyStale);
    if (kolumna != m_k4.kwota)
        return QString();
    const QString &rodzaj = a4.tekst(m_k4.rodzaj, wiersz);
    if (rodzaj == Rodzaj::Pozycja)
        return Iloczyn(m_k4.stawka, m_k4.obmiar, wiersz);
    if (rodzaj == Rodzaj::Suma)
        return SumaZakresu(kolumna, 1, wiersz - 1);
    return QString();
}

QString FormulyArkuszy::kosztorys(int kolumna, int wiersz) const
{
    const Arkusz &a5 = m_s.arkusz(ArkuszKosztorys);
    const QString &rodzaj = a5.tekst(m_k5.rodzaj, wiersz);
    const int r = wiersz + 1;

    if (rodzaj == Rodzaj::Grupa) {
        if (kolumna == m_k5.stawka) {
            // The group's rate links to the KWOTA of the group with the same eid and gid on the
            // merged-costs sheet. When no such group exists, the cell has no formula.
            const int w3 = m_indeks3.grupa(a5.tekst(m_k5.eid, wiersz), a5.tekst(m_k5.gid, wiersz));
            return w3 < 0 ? QString() : u'=' + Przedrostek(ArkuszKosztyScalone) + Adres(m_k3.kwota, w3);
        }
        if (kolumna == m_k5.kwotaBK)
            return Iloczyn(m_k5.stawka, m_k5.obmiar, wiersz);
        // The share of the fixed costs; while the KWOTA B/K total is 0 there is none, as in
        // the workbook, and the cell stays live for quantities typed into the file.
        if (kolumna == m_k5.kwota) {
            const QString bk = Adres(m_k5.kwotaBK, wiersz);
            // %1 is this row's KWOTA B/K, %2%4 the fixed-cost reference prefixed with its sheet,
            // and %3 the B/K total read on this sheet. Together they give the group's amount plus
            // its share of the fixed costs in proportion to that total.
            return Zaokraglona(QStringLiteral("%1+IF(%3,%2%4/%3*%1,0)")
                                   .arg(bk, Przedrostek(ArkuszKosztyStale), m_s.odwolanieKwotyBK, m_s.odwolanieKosztowStalych));
        }
        return QString();
    }

    if (rodzaj == Rodzaj::Etap) {
        if (kolumna == m_k5.kwotaBK || kolumna == m_k5.kwota) {
            // The stage's groups: the rows down to the next stage or the totals row.
            int ostatni = wiersz;
            while (ostatni + 1 < a5.ostatniWiersz() && a5.tekst(m_k5.rodzaj, ostatni + 1) != Rodzaj::Etap)
                ++ostatni;
            return ostatni > wiersz ? SumaZakresu(kolumna, wiersz + 1, ostatni) : QString();
        }
        // The first stage row holds the rates of the whole estimate.
        if ((kolumna == m_k5.marza || kolumna == m_k5.vat) && wiersz != m_pierwszyEtap5)
            return QStringLiteral("=$%1$%2").arg(LiteraKolumny(kolumna)).arg(m_pierwszyEtap5 + 1);
        const QString g = LiteraKolumny(m_k5.kwota), i = LiteraKolumny(m_k5.netto);
        if (kolumna == m_k5.netto)
            return Zaokraglona(QStringLiteral("%1%3+%1%3*%2%3").arg(g, LiteraKolumny(m_k5.marza)).arg(r));
        if (kolumna == m_k5.brutto && m_szef)
            return Zaokraglona(QStringLiteral("%1%3+%1%3*%2%3").arg(i, LiteraKolumny(m_k5.vat)).arg(r));
        if (kolumna == m_k5.zysk)
            return QStringLiteral("=%1%3-%2%3").arg(i, g).arg(r);
        return QString();
    }

    if (rodzaj == Rodzaj::Suma) {
        const bool sumowana = kolumna == m_k5.kwotaBK || kolumna == m_k5.kwota || kolumna == m_k5.netto || kolumna == m_k5.zysk ||
                              (kolumna == m_k5.brutto && m_szef);
        // The stage rows are added one by one rather than as a range, because a range would also
        // take in the group rows that the stages already sum.
        return sumowana ? SumaWierszy(kolumna, m_etapy5) : QString();
    }
    return QString();
}

QString FormulyArkuszy::zestawienie(int kolumna, int wiersz) const
{
    namespace K6 = KolumnyZestawienia;
    const Arkusz &a6 = m_s.arkusz(ArkuszZestawienie);
    const QString &rodzaj = a6.tekst(K6::Rodzaj, wiersz);

    if (rodzaj == Rodzaj::Suma) {
        const bool sumowana = kolumna == K6::Kwota || kolumna == K6::Netto || kolumna == K6::Brutto;
        // Each totalled column of the summary adds every data row above the totals row.
        return sumowana ? SumaZakresu(kolumna, 1, wiersz - 1) : QString();
    }
    if (rodzaj != Rodzaj::Etap)
        return QString();
    int kolumna5 = -1;
    switch (kolumna) {
    case K6::Kwota: kolumna5 = m_k5.kwota; break;
    case K6::Marza: kolumna5 = m_k5.marza; break;
    case K6::Netto: kolumna5 = m_k5.netto; break;
    case K6::Vat: kolumna5 = m_k5.vat; break;
    case K6::Brutto: kolumna5 = m_k5.brutto; break;
    default: return QString();
    }
    // The stage is found on the estimate sheet by its eid. Without a match the cell has no
    // formula.
    const int w5 = m_indeks5.etap(a6.tekst(K6::Eid, wiersz));
    return w5 < 0 ? QString() : u'=' + Przedrostek(ArkuszKosztorys) + Adres(kolumna5, w5);
}

QString FormulyArkuszy::rozbicie(int kolumna, int wiersz) const
{
    namespace K7 = KolumnyRozbicia;
    const Arkusz &a7 = m_s.arkusz(ArkuszRozbicie);
    const QString &rodzaj = a7.tekst(K7::Rodzaj, wiersz);

    if (rodzaj == Rodzaj::Suma)
        return kolumna == K7::KwotaBK ? SumaWierszy(kolumna, m_grupy7) : QString();
    if (rodzaj != Rodzaj::Grupa && rodzaj != Rodzaj::Pozycja)
        return QString();
    if (kolumna == K7::KwotaBK)
        return Iloczyn(K7::Stawka, K7::Obmiar, wiersz);
    if (kolumna != K7::Stawka && kolumna != K7::Obmiar)
        return QString();

    if (rodzaj == Rodzaj::Grupa) {
        // A group row of the breakdown links its rate and quantity to the estimate-sheet row with
        // the same eid and gid.
        const int w5 = m_indeks5.wiersz(a7.tekst(K7::Eid, wiersz), a7.tekst(K7::Gid, wiersz));
        if (w5 < 0)
            return QString();
        return u'=' + Przedrostek(ArkuszKosztorys) + Adres(kolumna == K7::Stawka ? m_k5.stawka : m_k5.obmiar, w5);
    }
    const int w3 = m_indeks3.pozycja(a7.tekst(K7::Eid, wiersz), a7.tekst(K7::Gid, wiersz), a7.tekst(K7::Pid, wiersz));
    if (w3 < 0)
        return QString();
    if (kolumna == K7::Stawka)
        return u'=' + Przedrostek(ArkuszKosztyScalone) + Adres(m_k3.cena, w3);
    // A position's quantity: its multiplier times the quantity of its group.
    const int grupa = m_grupaNad7[wiersz];
    if (grupa < 1)
        return QString();
    // The row is absolute, so the quantity always reads from the group row's OBMIAR cell.
    return Zaokraglona(Przedrostek(ArkuszKosztyScalone) + Adres(m_k3.mnoznik, w3) +
                       QStringLiteral("*$%1$%2").arg(LiteraKolumny(K7::Obmiar)).arg(grupa + 1));
}
