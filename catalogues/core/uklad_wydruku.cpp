/*
 * Splits a printed table into pages. It first computes a shrink factor from the summed column
 * widths, then packs rows greedily into the height that remains under the repeated header.
 */
#include "uklad_wydruku.h"

#include <cstddef>
#include <numeric>

UkladWydruku ObliczUkladWydruku(const std::vector<double> &szerokosciKolumn, const std::vector<double> &wysokosciWierszy,
                                double wysokoscNaglowka, double szerokoscStrony, double wysokoscObszaru)
{
    UkladWydruku uklad;
    const double szerokosc = std::accumulate(szerokosciKolumn.begin(), szerokosciKolumn.end(), 0.0);
    // Columns summing to 1200 on an 800-wide page give skala 0.667. A table narrower than the page
    // keeps 1.0.
    if (szerokosc > szerokoscStrony && szerokosc > 0)
        uklad.skala = szerokoscStrony / szerokosc;

    // Dividing by the scale turns the printed area into unscaled units. An area of 600 at skala
    // 0.5 with a 40 header leaves 1160 for rows.
    const double miejsce = wysokoscObszaru / uklad.skala - wysokoscNaglowka;
    UkladWydruku::Strona strona;
    double zajete = 0;
    const int wierszy = int(wysokosciWierszy.size());
    for (int w = 0; w < wierszy; ++w) {
        const double h = wysokosciWierszy[std::size_t(w)];
        // A page is closed only once it holds a row, so a row taller than miejsce still gets a
        // page of its own.
        if (strona.wierszy > 0 && zajete + h > miejsce) {
            uklad.strony.push_back(strona);
            strona = {w, 0};
            zajete = 0;
        }
        ++strona.wierszy;
        zajete += h;
    }
    // The last page is pushed even when it has no rows, so an empty table yields the single page
    // {0, 0}.
    uklad.strony.push_back(strona);
    return uklad;
}
