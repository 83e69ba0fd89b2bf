#pragma once

#include "arkusz.h"
#include "uklad.h"
#include "util/kwota.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The seven sheets of one estimate and the values the workbook keeps between
// recalculations.
struct Skoroszyt {
    std::array<Arkusz, LiczbaArkuszy> arkusze;

    // Sum of KWOTA of the fixed-cost sheet.
    Kwota kosztyStale;
    // Total KWOTA B/K of the estimate sheet; the cost written into the list of estimates.
    Kwota koszt;
    // Margin and VAT given to new stage rows: percent as a decimal text without a sign.
    QString domyslnaMarza;
    QString domyslnyVat;
    // Spreadsheet references to the fixed-cost total ("$E$9") and the KWOTA B/K total
    // ("$F$30"), refreshed by UzgodnijArkusze.
    QString odwolanieKosztowStalych;
    QString odwolanieKwotyBK;

    // What the last recalculation that copied into sheet 7 left: the stamps of sheets 3 and
    // 7 and the group rows of sheet 7. While both stamps hold, the positions of sheet 7 are
    // in place, and only those of a group whose rate or quantity changes are computed again.
    struct {
        std::uint64_t kosztyScalone = 0;
        std::uint64_t rozbicie = 0;
        std::vector<int> grupy;
    } poPrzeliczeniuRozbicia;

    Arkusz &arkusz(int nr) { return arkusze[nr - 1]; }
    const Arkusz &arkusz(int nr) const { return arkusze[nr - 1]; }
};

// The default margin and VAT from the shared parameters, in their shortest text (5, 23, 5,5).
void DomyslneProcenty(Skoroszyt &skoroszyt, Kwota marza, Kwota vat);

// Brings freshly loaded sheets into line with sheet 3, recalculates everything and takes the
// margin and VAT of the first stage row as the new defaults.
void PrzygotujPoWczytaniu(Skoroszyt &skoroszyt);
