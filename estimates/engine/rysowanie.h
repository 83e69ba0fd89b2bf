#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class Arkusz;

// How a sheet is drawn, derived from its rows once and used alike by the screen and by the
// spreadsheet export. Sizes are those of a 96 DPI screen: callers scale them.

enum class Wyrownanie { Lewo, Srodek, Prawo };

struct Czcionka {
    QString rodzina;  // empty: the grid's own
    int wysokosc = 0; // character height in pixels; 0: the grid's own
    bool pogrubiona = false;
};

struct StylKomorki {
    std::optional<std::uint32_t> tlo; // 0xRRGGBB; none: the grid's own
    Czcionka czcionka;
    Wyrownanie wyrownanie = Wyrownanie::Lewo;
};

class RysunekArkusza {
public:
    // Grid rows are this high, times the row's factor.
    static constexpr int WysokoscWiersza = 26;

    RysunekArkusza(int nr, const Arkusz &arkusz, bool szef);

    const StylKomorki &komorka(int kolumna, int wiersz) const;
    // The factor of the default row height.
    double wysokosc(int wiersz) const { return styl(wiersz).wysokosc; }
    // The columns joined into one cell in this row; {0, 0} when none are.
    std::pair<int, int> scalenie(int wiersz) const { return styl(wiersz).scalenie; }
    // Technical columns, and for users without role Szef the estimate's columns that show
    // cost, margin, net, VAT and profit.
    bool ukryta(int kolumna) const;

    struct StylWiersza {
        double wysokosc = 1.0;
        std::pair<int, int> scalenie{0, 0};
        std::vector<StylKomorki> komorki;
    };

private:
    const StylWiersza &styl(int wiersz) const;

    std::vector<StylWiersza> m_style;
    std::vector<std::uint8_t> m_stylWiersza;
    std::vector<bool> m_ukryte;
};
