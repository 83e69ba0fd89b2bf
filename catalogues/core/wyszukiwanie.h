#pragma once

#include <QString>

#include <functional>
#include <vector>

// The grid's incremental search: every cell whose text contains the searched text,
// ignoring letter case, row by row.
struct Wystapienie {
    int wiersz = 0;
    int kolumna = 0;
    bool operator==(const Wystapienie &) const = default;
};

std::vector<Wystapienie> ZnajdzWystapienia(int wierszy, int kolumn, const std::function<QString(int, int)> &tekst, const QString &szukany);
// The index of the first occurrence at or after the cell (wrapping to the start); -1 when
// there are none.
int WystapienieOd(const std::vector<Wystapienie> &wystapienia, int wiersz, int kolumna);
// "(n z m)" for the n-th of m occurrences (n from 1), "(0 z 0)" for none.
QString OpisWystapien(int indeks, int liczba);
