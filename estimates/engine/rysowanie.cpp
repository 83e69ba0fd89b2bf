/*
 * Works out how each sheet is drawn: for each row a height, a merged span and per-cell alignment,
 * font and background, plus which columns are hidden. The constructor builds one style per
 * IndeksStylu from a common base and tailors them by sheet number. It then gives each row a style
 * index, chosen by the text of its kind column, or by position for the totals row of sheets 4 and
 * 6. styl, komorka and ukryta only look these up, falling back to the plain style or to visible
 * for indexes outside the grid. The row styles are fixed when the object is built, so it must be
 * rebuilt when rows are added or change kind.
 */
#include "rysowanie.h"

#include "arkusz.h"
#include "uklad.h"

#include <algorithm>
#include <initializer_list>

namespace {

using Styl = RysunekArkusza::StylWiersza;

constexpr std::uint32_t KolorEtapu = 0xFFCC99;
constexpr std::uint32_t KolorGrupy = 0xCCFFCC;
constexpr std::uint32_t KolorSumy = 0xCCFFFF;
// Marks the quantity cells a user can edit.
constexpr std::uint32_t KolorObmiaru = 0xFFFFCC;

const Czcionka Verdana16{QStringLiteral("Verdana"), 16, false};
const Czcionka Verdana16Pogrubiona{QStringLiteral("Verdana"), 16, true};
const Czcionka Tahoma11{QStringLiteral("Tahoma"), 11, false};
const Czcionka Tahoma12{QStringLiteral("Tahoma"), 12, false};

// The order of the enumerators indexes m_style, and LiczbaStylow is its size.
enum IndeksStylu : std::uint8_t { Naglowek, Zwykly, Etap, Grupa, Suma, LiczbaStylow };

// Any other text, including an empty one or a position row's kind, draws as a plain row.
IndeksStylu StylRodzaju(const QString &rodzaj)
{
    if (rodzaj == Rodzaj::Etap)
        return Etap;
    if (rodzaj == Rodzaj::Grupa)
        return Grupa;
    if (rodzaj == Rodzaj::Suma)
        return Suma;
    return Zwykly;
}

// Every row shows its row number centred in column 0.
Styl StylPodstawowy(int kolumny)
{
    Styl s;
    s.komorki.resize(kolumny);
    s.komorki[0].wyrownanie = Wyrownanie::Srodek;
    s.komorki[0].czcionka = Tahoma12;
    return s;
}

bool istnieje(const Styl &s, int kolumna)
{
    // Column 0 is excluded so the helpers never touch the row-number cell, and negative or too
    // large indexes are skipped, so a column a sheet lacks changes nothing.
    return kolumna >= 1 && kolumna < int(s.komorki.size());
}

Styl &wyrownaj(Styl &s, std::initializer_list<int> kolumny, Wyrownanie wyrownanie)
{
    for (int k : kolumny)
        if (istnieje(s, k))
            s.komorki[k].wyrownanie = wyrownanie;
    return s;
}

Styl &czcionka(Styl &s, std::initializer_list<int> kolumny, const Czcionka &c)
{
    for (int k : kolumny)
        if (istnieje(s, k))
            s.komorki[k].czcionka = c;
    return s;
}

Styl &tloKolumny(Styl &s, int kolumna, std::uint32_t kolor)
{
    if (istnieje(s, kolumna))
        s.komorki[kolumna].tlo = kolor;
    return s;
}

// A stage, group or totals row: taller, its cells from column 1 on coloured and in a
// larger font.
Styl &wyroznij(Styl &s, double wysokosc, std::pair<int, int> scalenie, std::uint32_t kolor, const Czcionka &c)
{
    s.wysokosc = wysokosc;
    s.scalenie = scalenie;
    // Starts at 1, so column 0 keeps the base font and no background.
    for (size_t k = 1; k < s.komorki.size(); ++k) {
        s.komorki[k].tlo = kolor;
        s.komorki[k].czcionka = c;
    }
    return s;
}

// The caption of a totals row, bold and to the right.
Styl &podpisSumy(Styl &s)
{
    if (istnieje(s, 1)) {
        s.komorki[1].czcionka.pogrubiona = true;
        s.komorki[1].wyrownanie = Wyrownanie::Prawo;
    }
    return s;
}

} // namespace

RysunekArkusza::RysunekArkusza(int nr, const Arkusz &a, bool szef)
    : m_style(LiczbaStylow, StylPodstawowy(a.kolumny())), m_stylWiersza(a.wiersze(), Zwykly), m_ukryte(a.kolumny(), false)
{
    Styl &zwykly = m_style[Zwykly];
    Styl &etap = m_style[Etap];
    Styl &grupa = m_style[Grupa];
    Styl &suma = m_style[Suma];
    // -1 means rows are not styled by their kind text; sheet 4 keeps it, so only its last row is
    // styled, by position.
    int rodzaj = -1;
    // The technical columns, from "Rodzaj" to the last, are hidden.
    int ukryteOd = a.kolumny();
    const auto ukryjOd = [&](int kolumna) {
        // An index below 1 is ignored, so the row-number column is never hidden from here.
        if (kolumna >= 1)
            ukryteOd = kolumna;
    };
    bool sumaWOstatnim = false;

    switch (nr) {
    case ArkuszMaterialy:
    case ArkuszRobocizna:
        wyrownaj(zwykly, {3}, Wyrownanie::Prawo);
        wyrownaj(zwykly, {4}, Wyrownanie::Srodek);
        break;
    case ArkuszKosztyScalone: {
        const KolumnyKosztowScalonych k(a);
        wyrownaj(zwykly, {k.cena, k.mnoznik, k.kwota}, Wyrownanie::Prawo);
        wyrownaj(zwykly, {k.jm, k.typ}, Wyrownanie::Srodek);
        // Copied after the alignments are set, so stage and group rows keep the right-aligned
        // amounts before being highlighted.
        etap = grupa = zwykly;
        wyroznij(etap, 1.4, {1, 3}, KolorEtapu, Verdana16Pogrubiona);
        wyroznij(grupa, 1.3, {2, 3}, KolorGrupy, Verdana16);
        rodzaj = k.rodzaj;
        ukryjOd(k.rodzaj);
        break;
    }
    case ArkuszKosztyStale: {
        const KolumnyKosztowStalych k(a);
        wyrownaj(zwykly, {k.stawka, k.obmiar, k.kwota}, Wyrownanie::Prawo);
        wyrownaj(zwykly, {a.kolumna(u"JM")}, Wyrownanie::Srodek);
        tloKolumny(zwykly, k.obmiar, KolorObmiaru);
        // The totals style of sheet 4 starts from the base, not from the plain style, so only
        // KWOTA is right aligned on it.
        wyrownaj(podpisSumy(wyroznij(suma, 1.3, {0, 0}, KolorSumy, Verdana16)), {k.kwota}, Wyrownanie::Prawo);
        sumaWOstatnim = true;
        ukryjOd(k.rodzaj);
        break;
    }
    case ArkuszKosztorys: {
        const KolumnyKosztorysu k(a);
        // Sheet 5 styles only stage, group and totals rows; its plain style stays the base.
        wyrownaj(grupa, {k.stawka, k.obmiar, k.kwotaBK, k.kwota}, Wyrownanie::Prawo);
        wyrownaj(grupa, {k.jm}, Wyrownanie::Srodek);
        tloKolumny(grupa, k.obmiar, KolorObmiaru);
        wyroznij(etap, 1.3, {1, 3}, KolorEtapu, Verdana16);
        podpisSumy(wyroznij(suma, 1.3, {1, 3}, KolorSumy, Verdana16));
        for (Styl *s : {&etap, &suma}) {
            wyrownaj(*s, {k.kwotaBK, k.kwota, k.netto, k.brutto, k.zysk}, Wyrownanie::Prawo);
            czcionka(wyrownaj(*s, {k.marza, k.vat}, Wyrownanie::Srodek), {k.marza, k.vat}, Tahoma11);
        }
        rodzaj = k.rodzaj;
        ukryjOd(k.rodzaj);
        // Users without role Szef still see KWOTA BK and BRUTTO. The index check matters because
        // m_ukryte is indexed directly here.
        if (!szef)
            for (int kolumna : {k.kwota, k.marza, k.netto, k.vat, k.zysk})
                if (kolumna >= 0)
                    m_ukryte[kolumna] = true;
        break;
    }
    case ArkuszZestawienie: {
        namespace K6 = KolumnyZestawienia;
        wyrownaj(zwykly, {K6::Kwota, K6::Netto, K6::Brutto}, Wyrownanie::Prawo);
        wyrownaj(zwykly, {K6::Marza, K6::Vat}, Wyrownanie::Srodek);
        czcionka(zwykly, {K6::Marza, K6::Vat}, Czcionka{QString(), 11, false});
        suma = zwykly;
        podpisSumy(wyroznij(suma, 1.3, {0, 0}, KolorSumy, Verdana16));
        sumaWOstatnim = true;
        ukryjOd(K6::Rodzaj);
        break;
    }
    case ArkuszRozbicie: {
        namespace K7 = KolumnyRozbicia;
        wyrownaj(zwykly, {K7::Stawka, K7::Obmiar, K7::KwotaBK}, Wyrownanie::Prawo);
        wyrownaj(zwykly, {K7::Jm}, Wyrownanie::Srodek);
        // All three copy the plain alignments before each is highlighted.
        etap = grupa = suma = zwykly;
        wyroznij(etap, 1.4, {1, 3}, KolorEtapu, Verdana16Pogrubiona);
        wyroznij(grupa, 1.3, {2, 3}, KolorGrupy, Verdana16);
        podpisSumy(wyroznij(suma, 1.4, {1, 3}, KolorSumy, Verdana16));
        rodzaj = K7::Rodzaj;
        ukryjOd(K7::Rodzaj);
        break;
    }
    }

    // Runs after the switch, so it adds to the columns hidden for users without role Szef and
    // never unhides them.
    for (int k = ukryteOd; k < a.kolumny(); ++k)
        m_ukryte[k] = true;

    // Row 0 always takes the header style, whatever its kind cell holds.
    m_stylWiersza[0] = Naglowek;
    for (int w = 1; w < a.wiersze(); ++w) {
        // On sheets 4 and 6 the last row is totals whatever its text. On sheets 1 and 2 neither
        // branch applies, so every data row stays plain.
        if (sumaWOstatnim && w == a.ostatniWiersz()) {
            m_stylWiersza[w] = Suma;
        } else if (rodzaj >= 0) {
            m_stylWiersza[w] = StylRodzaju(a.tekst(rodzaj, w));
        }
    }
}

const RysunekArkusza::StylWiersza &RysunekArkusza::styl(int wiersz) const
{
    // A row outside the grid, such as -1 or one added after construction, draws as plain.
    const bool wSiatce = wiersz >= 0 && wiersz < int(m_stylWiersza.size());
    return m_style[wSiatce ? m_stylWiersza[wiersz] : std::uint8_t(Zwykly)];
}

const StylKomorki &RysunekArkusza::komorka(int kolumna, int wiersz) const
{
    // Shared default for columns outside the row's style, such as a negative index.
    static const StylKomorki Zwykla;
    const Styl &s = styl(wiersz);
    return kolumna >= 0 && kolumna < int(s.komorki.size()) ? s.komorki[kolumna] : Zwykla;
}

bool RysunekArkusza::ukryta(int kolumna) const
{
    // Columns outside the grid count as visible.
    return kolumna >= 0 && kolumna < int(m_ukryte.size()) && m_ukryte[kolumna];
}
