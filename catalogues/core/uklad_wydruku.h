#pragma once

#include <vector>

// How a printed list falls into pages: the table is shrunk to the page width (never
// enlarged), the header row repeats on every page, and each page takes as many rows as
// fit under it (at least one, so a row taller than the page still prints).
struct UkladWydruku {
    double skala = 1.0;
    struct Strona {
        int pierwszy = 0; // first row
        int wierszy = 0;  // rows on the page
    };
    std::vector<Strona> strony; // at least one, also for an empty table
};

// All sizes in the same device units; `wysokoscObszaru` is the height left for the table
// on a page once the title and the page number have their place.
UkladWydruku ObliczUkladWydruku(const std::vector<double> &szerokosciKolumn, const std::vector<double> &wysokosciWierszy,
                                double wysokoscNaglowka, double szerokoscStrony, double wysokoscObszaru);
