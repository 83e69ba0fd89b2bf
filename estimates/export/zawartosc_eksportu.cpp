/*
 * Decides what each exported cell holds. The constructor builds the kept-column layout, then one
 * grid, column reader and state table per exported sheet. komorka turns a cell's shown text into a
 * number by its column's rule and asks ocen to decide the cell. ocen keeps the formula live only
 * when formulaZywa finds that every referenced cell gives a value (dajeWartosc), which may decide
 * those cells in turn. States are stored per cell, so each cell is decided once, and a reference
 * cycle meets WTrakcie and falls back to values.
 */
#include "zawartosc_eksportu.h"

#include "estimates/engine/skoroszyt.h"

namespace {

std::array<std::vector<bool>, LiczbaArkuszy> KolumnyWPliku(const Skoroszyt &s, const UstawieniaEksportu &ustawienia)
{
    std::array<std::vector<bool>, LiczbaArkuszy> kolumny;
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr) {
        // A sheet the user may not see keeps an empty list, which UkladEksportu reads as not
        // exported.
        if (!ustawienia.widoczne[size_t(nr - 1)])
            continue;
        const Arkusz &a = s.arkusz(nr);
        const RysunekArkusza rysunek(nr, a, ustawienia.szef);
        for (int c = 0; c < a.kolumny(); ++c)
            kolumny[size_t(nr - 1)].push_back(c >= 1 && !rysunek.ukryta(c));
    }
    return kolumny;
}

} // namespace

UstawieniaEksportu UstawieniaEksportu::WszystkieArkusze(bool szef)
{
    UstawieniaEksportu u;
    // Every sheet is visible; only the boss flag varies.
    u.widoczne.fill(true);
    u.szef = szef;
    return u;
}

ZawartoscEksportu::ZawartoscEksportu(const Skoroszyt &s, const UstawieniaEksportu &ustawienia)
    : m_uklad(KolumnyWPliku(s, ustawienia)), m_formuly(s, ustawienia.szef)
{
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr) {
        if (!m_uklad.eksportowany(nr))
            continue;
        const size_t i = size_t(nr - 1);
        m_siatki[i].emplace(s, nr, m_formuly, true, ustawienia.szef);
        m_kolumny[i].emplace(nr, s.arkusz(nr));
        // One state per grid cell, all Nieznany, indexed row * columns + column by stan.
        m_stany[i].assign(size_t(s.arkusz(nr).wiersze()) * size_t(s.arkusz(nr).kolumny()), Nieznany);
    }
}

std::int32_t &ZawartoscEksportu::stan(int nr, int wiersz, int kolumna)
{
    return m_stany[size_t(nr - 1)][size_t(wiersz) * size_t(siatka(nr).kolumny()) + size_t(kolumna)];
}

ZawartoscKomorki ZawartoscEksportu::komorka(int nr, int wiersz, int kolumna)
{
    const QString pokazany = siatka(nr).pokazany(wiersz, kolumna);
    const std::optional<double> liczba = LiczbaWTekscie(pokazany, m_kolumny[size_t(nr - 1)]->odczyt(kolumna));
    std::int32_t s = stan(nr, wiersz, kolumna);
    if (s == Nieznany)
        s = ocen(nr, wiersz, kolumna, pokazany, liczba);
    // The formula text is moved out, which is why each cell may be asked only once. A second call
    // would get an empty text.
    if (s >= 0)
        return {ZawartoscKomorki::Rodzaj::Formula, std::move(m_formulyZywe[size_t(s)].tekst), m_formulyZywe[size_t(s)].wartosc};
    if (liczba)
        return {ZawartoscKomorki::Rodzaj::Liczba, QString(), *liczba};
    if (pokazany.isEmpty())
        return {};
    return {ZawartoscKomorki::Rodzaj::Tekst, pokazany, 0};
}

std::int32_t ZawartoscEksportu::ocen(int nr, int wiersz, int kolumna, const QString &pokazany, const std::optional<double> &liczba)
{
    // Marked before the references are checked, so that a path leading back to this cell finds no
    // value instead of recursing forever.
    stan(nr, wiersz, kolumna) = WTrakcie;
    std::int32_t wynik;
    // A cell whose value is a text (a missing counterpart, an amount out of range) shows it
    // in the file too, whatever its formula would compute.
    const QString formula = liczba && wiersz >= 1 ? siatka(nr).formula(wiersz, kolumna) : QString();
    std::optional<QString> zywa = formula.isEmpty() ? std::nullopt : formulaZywa(nr, formula);
    if (zywa) {
        wynik = std::int32_t(m_formulyZywe.size());
        m_formulyZywe.push_back({std::move(*zywa), *liczba});
    } else if (liczba) {
        wynik = Liczba;
    } else {
        // Pusta requires that the workbook stores nothing either. A formula referring to it then
        // reads the empty file cell as the engine reads its own.
        wynik = pokazany.isEmpty() && siatka(nr).zapisany(wiersz, kolumna).isEmpty() ? Pusta : BezWartosci;
    }
    stan(nr, wiersz, kolumna) = wynik;
    return wynik;
}

// Whether the cell gives a formula that refers to it what the engine reads there.
bool ZawartoscEksportu::dajeWartosc(int nr, int wiersz, int kolumna)
{
    // A reference outside the grid or to a sheet that is not exported gives no value.
    if (!m_uklad.eksportowany(nr) || wiersz < 0 || wiersz >= siatka(nr).wiersze() || kolumna < 0 || kolumna >= siatka(nr).kolumny())
        return false;
    std::int32_t s = stan(nr, wiersz, kolumna);
    if (s == Nieznany) {
        const QString pokazany = siatka(nr).pokazany(wiersz, kolumna);
        s = ocen(nr, wiersz, kolumna, pokazany, LiczbaWTekscie(pokazany, m_kolumny[size_t(nr - 1)]->odczyt(kolumna)));
    }
    // Only a live formula (an index of 0 or more), a number or a truly empty cell gives a value.
    // WTrakcie does not.
    return s >= 0 || s == Liczba || s == Pusta;
}

std::optional<QString> ZawartoscEksportu::formulaZywa(int nr, const QString &formula)
{
    const std::vector<OdwolanieFormuly> odwolania = OdwolaniaFormuly(nr, formula);
    for (size_t i = 0; i < odwolania.size(); ++i) {
        const OdwolanieFormuly &od = odwolania[i];
        if (!m_uklad.wPliku(od))
            return std::nullopt;
        // A range is checked cell by cell, from its first corner to its second.
        const bool zakres = i + 1 < odwolania.size() && odwolania[i + 1].konczyZakres;
        const OdwolanieFormuly &do_ = zakres ? odwolania[i + 1] : od;
        for (int w = std::min(od.wiersz, do_.wiersz); w <= std::max(od.wiersz, do_.wiersz); ++w)
            for (int k = std::min(od.kolumna, do_.kolumna); k <= std::max(od.kolumna, do_.kolumna); ++k)
                if (!dajeWartosc(od.nr, w, k))
                    return std::nullopt;
        // The second corner has been covered by the rectangle, so it is skipped.
        if (zakres)
            ++i;
    }
    // Reached only when every referenced cell gives a value; przeniesFormule still maps the
    // columns.
    return m_uklad.przeniesFormule(formula, odwolania);
}
