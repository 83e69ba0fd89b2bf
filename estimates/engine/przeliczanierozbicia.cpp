#include "przeliczanierozbicia.h"

#include "skoroszyt.h"
#include "uklad.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace {

namespace K7 = KolumnyRozbicia;

// What one row of sheet 7 takes from the others: a group row its rate and quantity from
// sheet 5, a position row its price and multiplier from sheet 3 (unless there is no index
// of sheet 3: the positions are known to be in place).
class Przeniesienie {
public:
    Przeniesienie(const Arkusz &a3, const IndeksKosztowScalonych *indeks3, const Arkusz &a5, const IndeksKosztorysu &indeks5)
        : m_a3(a3), m_k3(a3), m_indeks3(indeks3), m_a5(a5), m_k5(a5), m_indeks5(indeks5)
    {}

    // Answers whether a text of the row changed.
    bool operator()(Arkusz &a7, int w, const QString &rodzaj) const
    {
        if (rodzaj == Rodzaj::Grupa) {
            const int w5 = m_indeks5.wiersz(a7.tekst(K7::Eid, w), a7.tekst(K7::Gid, w));
            return kopiuj(a7, w, m_a5, w5, {{m_k5.stawka, K7::Stawka}, {m_k5.obmiar, K7::Obmiar}});
        }
        if (m_indeks3 && rodzaj == Rodzaj::Pozycja) {
            const int w3 = m_indeks3->pozycja(a7.tekst(K7::Eid, w), a7.tekst(K7::Gid, w), a7.tekst(K7::Pid, w));
            return kopiuj(a7, w, m_a3, w3, {{m_k3.cena, K7::Stawka}, {m_k3.mnoznik, K7::Mnoznik}});
        }
        return false;
    }

private:
    static bool kopiuj(Arkusz &a7, int w, const Arkusz &z, int wz, std::initializer_list<std::pair<int, int>> kolumny)
    {
        bool zmiana = false;
        for (auto [zKolumny, doKolumny] : kolumny)
            zmiana |= a7.ustaw(doKolumny, w, wz < 0 ? TekstBrakuOdpowiednika : z.tekst(zKolumny, wz));
        return zmiana;
    }

    const Arkusz &m_a3;
    const KolumnyKosztowScalonych m_k3;
    const IndeksKosztowScalonych *m_indeks3;
    const Arkusz &m_a5;
    const KolumnyKosztorysu m_k5;
    const IndeksKosztorysu &m_indeks5;
};

// A group's cost: its rate times its quantity, which it answers.
Kwota PrzeliczGrupe(Arkusz &a7, int w, Kwota *suma)
{
    const Kwota obmiar = a7.kwota(K7::Obmiar, w);
    *suma += a7.ustawKwote(K7::KwotaBK, w, mul(a7.kwota(K7::Stawka, w), obmiar));
    return obmiar;
}

// A position's quantity is its multiplier times the quantity of its group. Answers whether
// an amount of it is out of range.
bool PrzeliczPozycje(Arkusz &a7, int w, Kwota obmiarGrupy)
{
    const Kwota obmiar = a7.ustawKwote(K7::Obmiar, w, mul(a7.kwota(K7::Mnoznik, w), obmiarGrupy));
    return a7.ustawKwote(K7::KwotaBK, w, mul(a7.kwota(K7::Stawka, w), obmiar)).pozaZakresem();
}

// The totals row; its sum of the group rows is out of range when one of them is. Answers
// whether the sheet holds an amount out of range.
bool ZapiszSume(Arkusz &a7, Kwota suma, const std::vector<std::uint8_t> &pozycjePoza)
{
    a7.ustawKwote(K7::KwotaBK, a7.ostatniWiersz(), suma);
    return suma.pozaZakresem() || std::find(pozycjePoza.begin(), pozycjePoza.end(), 1) != pozycjePoza.end();
}

// Every row, each copied into (when there is a copy) before it is computed.
void PrzeliczWszystko(Arkusz &a7, const Przeniesienie *przeniesienie, WierszeRozbicia &wiersze)
{
    wiersze.grupy.clear();
    wiersze.pozycjePoza.assign(1, 0);
    Kwota suma, obmiarGrupy;
    for (int w = 1; w < a7.ostatniWiersz(); ++w) {
        const QString &rodzaj = a7.tekst(K7::Rodzaj, w);
        if (przeniesienie)
            (*przeniesienie)(a7, w, rodzaj);
        if (rodzaj == Rodzaj::Grupa) {
            wiersze.grupy.push_back(w);
            wiersze.pozycjePoza.push_back(0);
            obmiarGrupy = PrzeliczGrupe(a7, w, &suma);
        } else if (rodzaj == Rodzaj::Pozycja) {
            wiersze.pozycjePoza.back() |= PrzeliczPozycje(a7, w, obmiarGrupy);
        }
    }
    wiersze.pozaZakresem = ZapiszSume(a7, suma, wiersze.pozycjePoza);
}

// With the positions in place only the group rows are copied into and computed, and the
// positions of a group whose rate or quantity changed: they follow it down to the next
// group row. The other positions keep their amounts, and what was known of them.
void PrzeliczZmienioneGrupy(Arkusz &a7, const Przeniesienie &przeniesienie, WierszeRozbicia &wiersze)
{
    Kwota suma;
    for (size_t i = 0; i < wiersze.grupy.size(); ++i) {
        const int g = wiersze.grupy[i];
        const bool zmiana = przeniesienie(a7, g, Rodzaj::Grupa);
        const Kwota obmiarGrupy = PrzeliczGrupe(a7, g, &suma);
        if (!zmiana)
            continue;
        const int koniec = i + 1 < wiersze.grupy.size() ? wiersze.grupy[i + 1] : a7.ostatniWiersz();
        std::uint8_t &poza = wiersze.pozycjePoza[i + 1];
        poza = 0;
        for (int w = g + 1; w < koniec; ++w)
            if (a7.tekst(K7::Rodzaj, w) == Rodzaj::Pozycja)
                poza |= PrzeliczPozycje(a7, w, obmiarGrupy);
    }
    wiersze.pozaZakresem = ZapiszSume(a7, suma, wiersze.pozycjePoza);
}

} // namespace

bool PrzeliczRozbicie(Skoroszyt &s, const IndeksKosztorysu *indeks5, std::optional<IndeksKosztowScalonych> &indeks3)
{
    const Arkusz &a3 = s.arkusz(ArkuszKosztyScalone);
    const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    Arkusz &a7 = s.arkusz(ArkuszRozbicie);
    auto &stan = s.poPrzeliczeniuRozbicia;

    if (!indeks5) {
        WierszeRozbicia wiersze;
        PrzeliczWszystko(a7, nullptr, wiersze);
        return wiersze.pozaZakresem;
    }
    if (stan.kosztyScalone == a3.stempel() && stan.rozbicie == a7.stempel()) {
        PrzeliczZmienioneGrupy(a7, Przeniesienie(a3, nullptr, a5, *indeks5), stan.wiersze);
    } else {
        if (!indeks3)
            indeks3.emplace(a3);
        const Przeniesienie przeniesienie(a3, &*indeks3, a5, *indeks5);
        PrzeliczWszystko(a7, &przeniesienie, stan.wiersze);
    }
    stan.kosztyScalone = a3.stempel();
    stan.rozbicie = a7.stempel();
    return stan.wiersze.pozaZakresem;
}
