/*
 * Finds the cells of a grid that match the search, using a callback for each cell's text, picks
 * the match to jump to from a given cell, and formats the match counter.
 */
#include "wyszukiwanie.h"

std::vector<Wystapienie> ZnajdzWystapienia(int wierszy, int kolumn, const std::function<QString(int, int)> &tekst, const QString &szukany)
{
    std::vector<Wystapienie> wynik;
    if (szukany.isEmpty())
        return wynik;
    for (int w = 0; w < wierszy; ++w)
        for (int k = 0; k < kolumn; ++k)
            if (tekst(w, k).contains(szukany, Qt::CaseInsensitive))
                wynik.push_back({w, k});
    return wynik;
}

int WystapienieOd(const std::vector<Wystapienie> &wystapienia, int wiersz, int kolumna)
{
    for (size_t i = 0; i < wystapienia.size(); ++i) {
        const Wystapienie &w = wystapienia[i];
        // The occurrences come in row-major order, so the first one at or past the cell is the
        // next one; if none is past it, the search wraps to index 0.
        if (w.wiersz > wiersz || (w.wiersz == wiersz && w.kolumna >= kolumna))
            return int(i);
    }
    return wystapienia.empty() ? -1 : 0;
}

QString OpisWystapien(int indeks, int liczba)
{
    return QStringLiteral("(%1 z %2)").arg(liczba == 0 ? 0 : indeks + 1).arg(liczba);
}
