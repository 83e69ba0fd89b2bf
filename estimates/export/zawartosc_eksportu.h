#pragma once

#include "estimates/engine/formuly.h"
#include "estimates/engine/siatka_arkusza.h"
#include "kolumny_eksportu.h"
#include "uklad_eksportu.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct Skoroszyt;

// What the user exporting may see: the sheets his role shows, and whether he is a boss
// (others get neither the boss's columns of the estimate nor the stage BRUTTO values).
struct UstawieniaEksportu {
    std::array<bool, LiczbaArkuszy> widoczne{};
    bool szef = false;

    static UstawieniaEksportu WszystkieArkusze(bool szef);
};

// What one cell of the file holds.
struct ZawartoscKomorki {
    enum class Rodzaj { Pusta, Tekst, Liczba, Formula };
    Rodzaj rodzaj = Rodzaj::Pusta;
    QString tekst;     // Tekst: the text; Formula: the formula in the file's columns
    double liczba = 0; // Liczba: the value; Formula: the value shown until recalculated
};

// Decides what every exported cell holds, so that the file recalculates to what the
// workbook shows. A cell shows its displayed text: a number when it reads as one (in the
// columns the engine reads as amounts, every form the engine reads), a text otherwise. A
// computed cell holds its live formula only when the file gives that formula what the engine
// computed from: every cell it refers to is in the file and holds a number or a live formula,
// or is empty where the workbook stores nothing. Otherwise (a referenced text such as "???",
// a value the user's file leaves empty, a sheet or column not exported, a result out of
// range) the cell holds its value.
class ZawartoscEksportu {
public:
    ZawartoscEksportu(const Skoroszyt &skoroszyt, const UstawieniaEksportu &ustawienia);

    const UkladEksportu &uklad() const { return m_uklad; }
    // Only for exported sheets.
    const SiatkaArkusza &siatka(int nr) const { return *m_siatki[size_t(nr - 1)]; }

    // The cell (wiersz, kolumna) of the grid of exported sheet nr. Asked once per cell: a
    // formula is handed over, not kept.
    ZawartoscKomorki komorka(int nr, int wiersz, int kolumna);

private:
    // What is known of a cell: one of these, or the index of its formula in m_formuly.
    enum Stan : std::int32_t {
        Nieznany = -1,
        WTrakcie = -2, // being decided: a formula that refers to itself
        Liczba = -3,
        Pusta = -4,       // empty in the workbook too
        BezWartosci = -5, // a text, or empty in the file while the workbook stores a value
    };
    struct Formula {
        QString tekst;
        double wartosc;
    };

    std::int32_t &stan(int nr, int wiersz, int kolumna);
    std::int32_t ocen(int nr, int wiersz, int kolumna, const QString &pokazany, const std::optional<double> &liczba);
    bool dajeWartosc(int nr, int wiersz, int kolumna);
    std::optional<QString> formulaZywa(int nr, const QString &formula);

    UkladEksportu m_uklad;
    FormulyArkuszy m_formuly;
    std::array<std::optional<SiatkaArkusza>, LiczbaArkuszy> m_siatki;
    std::array<std::optional<KolumnyEksportu>, LiczbaArkuszy> m_kolumny;
    std::array<std::vector<std::int32_t>, LiczbaArkuszy> m_stany;
    std::vector<Formula> m_formulyZywe;
};
