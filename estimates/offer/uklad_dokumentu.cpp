#include "uklad_dokumentu.h"

#include <algorithm>

std::vector<StronaDokumentu> PodzielNaStrony(int wierszy, double wysokoscWiersza, double wysokoscNaglowka, double pierwsza,
                                             double kolejna, double wysokoscZakonczenia)
{
    std::vector<StronaDokumentu> strony;
    int nastepny = 0;
    double miejsce = pierwsza;
    do {
        StronaDokumentu s{nastepny, 0, true, false};
        const int mieszczace = int((miejsce - wysokoscNaglowka) / wysokoscWiersza);
        s.wierszy = std::clamp(mieszczace, std::min(1, wierszy - nastepny), wierszy - nastepny);
        nastepny += s.wierszy;
        s.zakonczenie = nastepny == wierszy && wysokoscNaglowka + s.wierszy * wysokoscWiersza + wysokoscZakonczenia <= miejsce;
        strony.push_back(s);
        miejsce = kolejna;
    } while (nastepny < wierszy);
    if (!strony.back().zakonczenie)
        strony.push_back({wierszy, 0, false, true});
    return strony;
}
