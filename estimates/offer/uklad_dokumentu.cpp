#include "uklad_dokumentu.h"

#include <cstddef>

std::vector<StronaDokumentu> PodzielNaStrony(const std::vector<double> &wysokosciWierszy, double wysokoscNaglowka, double pierwsza,
                                             double kolejna, double wysokoscZakonczenia)
{
    // Heights summed in floating point may miss an exact fit by a hair.
    constexpr double Luz = 1e-9;
    const int wierszy = int(wysokosciWierszy.size());
    std::vector<StronaDokumentu> strony;
    int nastepny = 0;
    double miejsce = pierwsza;
    do {
        StronaDokumentu s{nastepny, 0, true, false};
        double zajete = wysokoscNaglowka;
        // The first row goes on the page even when it does not fit, so that every page makes progress.
        while (nastepny < wierszy && (s.wierszy == 0 || zajete + wysokosciWierszy[std::size_t(nastepny)] <= miejsce + Luz)) {
            zajete += wysokosciWierszy[std::size_t(nastepny++)];
            ++s.wierszy;
        }
        s.zakonczenie = nastepny == wierszy && zajete + wysokoscZakonczenia <= miejsce + Luz;
        strony.push_back(s);
        miejsce = kolejna;
    } while (nastepny < wierszy);
    if (!strony.back().zakonczenie)
        strony.push_back({wierszy, 0, false, true});
    return strony;
}
