#pragma once

#include <vector>

// Where the table of a document breaks into pages. Every page shows the table's header
// above its rows; what follows the table (totals, remarks, signatures) stays in one piece:
// it goes under the last rows when it fits there, on a page of its own otherwise.
struct StronaDokumentu {
    int pierwszy = 0;        // first table row on the page
    int wierszy = 0;         // table rows on the page
    bool naglowek = false;   // the table's header is on this page
    bool zakonczenie = false; // the closing part is on this page
};

// Heights in one unit, one per table row (a row whose texts wrap is taller); `pierwsza` is
// what the first page leaves for the table and the closing part under its title and
// addresses, `kolejna` the same on every further page. Each page with rows takes at least
// one, so a page too small still makes progress; an empty table shows its header on the
// first page.
std::vector<StronaDokumentu> PodzielNaStrony(const std::vector<double> &wysokosciWierszy, double wysokoscNaglowka, double pierwsza,
                                             double kolejna, double wysokoscZakonczenia);
