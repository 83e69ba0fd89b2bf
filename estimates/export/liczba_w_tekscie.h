#pragma once

#include <QString>

#include <optional>

// How the file reads a column's texts as numbers.
enum class OdczytLiczby {
    // Texts of other columns: a number only in its Polish display form: optional minus, digits
    // grouped by three with no-break spaces (or not grouped), an optional decimal comma with
    // digits; followed by "%" it is that number of per cent (5% -> 0.05). Anything else
    // ("12,5x", "1 234,5 6", "???") is a text.
    Wyswietlany,
    // Columns the engine reads as amounts: every form the engine reads ("1 000", "7.5", "+5",
    // ",5", "5."), as the engine reads it; a text it does not read as a number stays a text.
    Kwota,
    // Margin and VAT: as Kwota, the number of per cent, shown with or without "%" (7,5% and
    // 7,5 are both 0.075).
    Procent,
};

// The number a cell's displayed text stands for, or nothing for a text.
std::optional<double> LiczbaWTekscie(const QString &tekst, OdczytLiczby odczyt = OdczytLiczby::Wyswietlany);
