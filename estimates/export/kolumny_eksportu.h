#pragma once

#include "liczba_w_tekscie.h"

#include <QString>

#include <vector>

class Arkusz;

// Number formats of the exported amounts, quantities and rates.
extern const QString FormatKwoty;
extern const QString FormatIlosci;
extern const QString FormatProcentu;

// What the file makes of the columns of a sheet, found by their captions: the number format
// of their cells and how their texts read as numbers. The columns that carry a number format
// are those the engine reads as amounts.
class KolumnyEksportu {
public:
    KolumnyEksportu(int nr, const Arkusz &arkusz);

    OdczytLiczby odczyt(int kolumna) const;
    // Empty for the general format. Sheet 7 formats OBMIAR as an amount in position rows only.
    QString format(int kolumna, bool wierszPozycji) const;

private:
    struct Kolumna {
        QString format;
        OdczytLiczby odczyt = OdczytLiczby::Wyswietlany;
        bool kwotaTylkoWPozycjach = false;
    };
    std::vector<Kolumna> m_kolumny;
};
