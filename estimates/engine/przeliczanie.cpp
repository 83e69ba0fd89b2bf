#include "przeliczanie.h"

#include "indeksy.h"
#include "przeliczanierozbicia.h"
#include "skoroszyt.h"
#include "uklad.h"

#include <optional>

namespace {

// Each group's KWOTA is the price of one unit of the group: the sum of price × multiplier
// over its positions, which lie below it. Answers whether an amount is out of range.
bool PrzeliczKosztyScalone(Arkusz &a3)
{
    const KolumnyKosztowScalonych k(a3);
    Kwota suma;
    bool poza = false;
    for (int w = a3.ostatniWiersz(); w >= 1; --w) {
        const QString &rodzaj = a3.tekst(k.rodzaj, w);
        if (rodzaj == Rodzaj::Pozycja) {
            const Kwota kwota = a3.ustawKwote(k.kwota, w, mul(a3.kwota(k.cena, w), a3.kwota(k.mnoznik, w)));
            poza |= kwota.pozaZakresem();
            suma += kwota;
        } else if (rodzaj == Rodzaj::Grupa) {
            a3.ustawKwote(k.kwota, w, suma);
            suma = Kwota();
        }
    }
    return poza;
}

Kwota PrzeliczKosztyStale(Arkusz &a4)
{
    const KolumnyKosztowStalych k(a4);
    Kwota suma;
    for (int w = 1; w < a4.ostatniWiersz(); ++w) {
        suma += a4.ustawKwote(k.kwota, w, mul(a4.kwota(k.stawka, w), a4.kwota(k.obmiar, w)));
    }
    a4.ustawKwote(k.kwota, a4.ostatniWiersz(), suma);
    return suma;
}

void PrzeniesStawkiGrup(const Arkusz &a3, const IndeksKosztowScalonych &indeks3, Arkusz &a5)
{
    const KolumnyKosztowScalonych k3(a3);
    const KolumnyKosztorysu k5(a5);
    for (int w = 1; w < a5.wiersze(); ++w) {
        if (a5.tekst(k5.rodzaj, w) != Rodzaj::Grupa)
            continue;
        const int w3 = indeks3.grupa(a5.tekst(k5.eid, w), a5.tekst(k5.gid, w));
        a5.ustaw(k5.stawka, w, w3 < 0 ? TekstBrakuOdpowiednika : a3.tekst(k3.kwota, w3));
    }
}

// Three passes from the row above the totals row up: the cost without fixed costs, the
// cost with the fixed costs spread in proportion to it, and per stage margin, VAT and profit.
// Answers whether an amount is out of range.
bool PrzeliczKosztorys(Skoroszyt &s)
{
    Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    const KolumnyKosztorysu k(a5);
    const int razem = a5.ostatniWiersz();
    bool poza = false;
    const auto zapisz = [&](int kolumna, int w, Kwota kwota) {
        kwota = a5.ustawKwote(kolumna, w, kwota);
        poza |= kwota.pozaZakresem();
        return kwota;
    };

    Kwota suma, sumaBK;
    for (int w = razem - 1; w >= 1; --w) {
        const QString &rodzaj = a5.tekst(k.rodzaj, w);
        if (rodzaj == Rodzaj::Grupa) {
            suma += zapisz(k.kwotaBK, w, mul(a5.kwota(k.stawka, w), a5.kwota(k.obmiar, w)));
        } else if (rodzaj == Rodzaj::Etap) {
            zapisz(k.kwotaBK, w, suma);
            sumaBK += suma;
            suma = Kwota();
        }
    }
    s.koszt = sumaBK;

    // Each group's share of the fixed costs is fixed × its cost / the whole cost, exact
    // before the rounding of the cell, as the file computes it; a cost of 0 spreads nothing.
    Kwota sumaZeStalymi;
    suma = Kwota();
    for (int w = razem - 1; w >= 1; --w) {
        const QString &rodzaj = a5.tekst(k.rodzaj, w);
        if (rodzaj == Rodzaj::Grupa) {
            const Kwota bezStalych = a5.kwota(k.kwotaBK, w);
            suma += zapisz(k.kwota, w, bezStalych + Proporcja(s.kosztyStale, bezStalych, s.koszt));
        } else if (rodzaj == Rodzaj::Etap) {
            zapisz(k.kwota, w, suma);
            sumaZeStalymi += suma;
            suma = Kwota();
        }
    }

    Kwota sumaNetto, sumaBrutto, sumaZysku;
    for (int w = razem - 1; w >= 1; --w) {
        if (a5.tekst(k.rodzaj, w) != Rodzaj::Etap)
            continue;
        const Kwota kwota = a5.kwota(k.kwota, w);
        const Kwota netto = zapisz(k.netto, w, kwota + pct(mul(kwota, a5.kwota(k.marza, w))));
        const Kwota brutto = zapisz(k.brutto, w, netto + pct(mul(netto, a5.kwota(k.vat, w))));
        const Kwota zysk = zapisz(k.zysk, w, netto - kwota);
        sumaNetto += netto;
        sumaBrutto += brutto;
        sumaZysku += zysk;
    }

    zapisz(k.kwotaBK, razem, s.koszt);
    zapisz(k.kwota, razem, sumaZeStalymi);
    zapisz(k.netto, razem, sumaNetto);
    zapisz(k.brutto, razem, sumaBrutto);
    zapisz(k.zysk, razem, sumaZysku);
    return poza;
}

// The stage lines of the estimate, copied as stored: what is kept never depends on who
// had the workbook open.
void PrzeniesDoZestawienia(const Arkusz &a5, const IndeksKosztorysu &indeks5, Arkusz &a6)
{
    const KolumnyKosztorysu k5(a5);
    namespace K6 = KolumnyZestawienia;
    const std::pair<int, int> kolumny[] = {
        {k5.kwota, K6::Kwota}, {k5.marza, K6::Marza}, {k5.netto, K6::Netto}, {k5.vat, K6::Vat}, {k5.brutto, K6::Brutto}};
    for (int w = 1; w < a6.ostatniWiersz(); ++w) {
        const int w5 = indeks5.etap(a6.tekst(K6::Eid, w));
        for (const auto &[z, do6] : kolumny)
            a6.ustaw(do6, w, w5 < 0 ? TekstBrakuOdpowiednika : a5.tekst(z, w5));
    }
}

// The totals; an amount out of range among the stages makes its total one.
bool PrzeliczZestawienie(Arkusz &a6)
{
    namespace K6 = KolumnyZestawienia;
    bool poza = false;
    for (int kolumna : {K6::Kwota, K6::Netto, K6::Brutto}) {
        Kwota suma;
        for (int w = 1; w < a6.ostatniWiersz(); ++w)
            suma += a6.kwota(kolumna, w);
        a6.ustawKwote(kolumna, a6.ostatniWiersz(), suma);
        poza |= suma.pozaZakresem();
    }
    return poza;
}

} // namespace

void PrzeliczArkusze(Skoroszyt &s, int n)
{
    Arkusz &a3 = s.arkusz(ArkuszKosztyScalone);
    Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    // Each sheet recalculated says whether it holds an amount out of range; the others keep
    // what they said.
    const auto poza = [&s](int nr) -> bool & { return s.pozaZakresemArkusza[size_t(nr - 1)]; };
    if (n <= ArkuszKosztyScalone)
        poza(ArkuszKosztyScalone) = PrzeliczKosztyScalone(a3);

    // The key cells stay as they are from here on, so the indexes hold.
    std::optional<IndeksKosztowScalonych> indeks3;
    std::optional<IndeksKosztorysu> indeks5;
    if (n <= ArkuszZestawienie)
        indeks5.emplace(a5);

    if (n <= ArkuszKosztyStale) {
        s.kosztyStale = PrzeliczKosztyStale(s.arkusz(ArkuszKosztyStale));
        poza(ArkuszKosztyStale) = s.kosztyStale.pozaZakresem();
        PrzeniesStawkiGrup(a3, indeks3.emplace(a3), a5);
    }
    if (n <= ArkuszKosztorys) {
        poza(ArkuszKosztorys) = PrzeliczKosztorys(s);
        PrzeniesDoZestawienia(a5, *indeks5, s.arkusz(ArkuszZestawienie));
    }
    if (n <= ArkuszZestawienie)
        poza(ArkuszZestawienie) = PrzeliczZestawienie(s.arkusz(ArkuszZestawienie));
    // The copy into sheet 7 (n <= 6) and its amounts (n <= 7) share one walk.
    if (n <= ArkuszRozbicie)
        poza(ArkuszRozbicie) = PrzeliczRozbicie(s, n <= ArkuszZestawienie ? &*indeks5 : nullptr, indeks3);
}
