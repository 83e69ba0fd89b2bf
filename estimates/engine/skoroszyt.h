#pragma once

#include "arkusz.h"
#include "uklad.h"
#include "util/kwota.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The group rows of sheet 7 and, for the positions below each of them (index 0: above the
// first group), whether an amount of theirs is out of range; and whether the sheet holds one.
struct WierszeRozbicia {
    std::vector<int> grupy;
    std::vector<std::uint8_t> pozycjePoza;
    bool pozaZakresem = false;
};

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

    // Per sheet: whether the last recalculation of it left an amount out of range (shown as
    // TekstPozaZakresem). The calculation itself never fails: it marks what overflows and
    // goes on, and the window tells the user (KomunikatPozaZakresem()) while this holds.
    std::array<bool, LiczbaArkuszy> pozaZakresemArkusza{};
    bool pozaZakresem() const
    {
        for (bool poza : pozaZakresemArkusza)
            if (poza)
                return true;
        return false;
    }

    // What the last recalculation that copied into sheet 7 left: the stamps of sheets 3 and
    // 7 and its rows. While both stamps hold, the positions of sheet 7 are in place, and only
    // those of a group whose rate or quantity changes are computed again.
    struct {
        std::uint64_t kosztyScalone = 0;
        std::uint64_t rozbicie = 0;
        WierszeRozbicia wiersze;
    } poPrzeliczeniuRozbicia;

    Arkusz &arkusz(int nr) { return arkusze[nr - 1]; }
    const Arkusz &arkusz(int nr) const { return arkusze[nr - 1]; }
};

// What the window says while the workbook holds an amount out of range.
QString KomunikatPozaZakresem();

// The default margin and VAT from the shared parameters, in their shortest text (5, 23, 5,5).
void DomyslneProcenty(Skoroszyt &skoroszyt, Kwota marza, Kwota vat);

// One margin and one VAT rate apply to the whole estimate: those of its first stage row
// whenever it has one (they become the defaults), otherwise the defaults. Writes them into
// every stage row, so no stage keeps rates of its own, whatever was stored or regenerated.
void UjednolicStawki(Skoroszyt &skoroszyt);

// Brings freshly loaded sheets into line with sheet 3 and recalculates everything.
void PrzygotujPoWczytaniu(Skoroszyt &skoroszyt);
