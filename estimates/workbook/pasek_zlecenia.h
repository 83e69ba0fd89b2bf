#pragma once

#include <QString>

#include <cstdint>

struct DaneZlecenia;

// What the header strip above the sheets shows for an estimate.
struct PasekZlecenia {
    QString klient;
    QString utworzono, zakonczono, termin; // dd.MM.yyyy, empty for no date
    QString kategoria;
    QString status;                 // the status's text
    std::uint32_t kolorStatusu = 0; // 0xRRGGBB
    QString pracownik;
    // "Tylko do odczytu": the workbook may not change the estimate.
    bool tylkoDoOdczytu = false;
    // "Blokowane przez:" and who holds the lock, when anybody does.
    bool blokowane = false;
    QString blokujacy;
};

PasekZlecenia OpiszPasek(const DaneZlecenia &dane, bool edytowalny);

// The lock panels' light red.
inline constexpr std::uint32_t KolorPaneluBlokady = 0xFFB7B7;
