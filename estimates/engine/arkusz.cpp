/*
 * Implements the sheet grid. Rows are vectors of cells that grow only as far as the last written
 * column, and row 0 is the header. Every shape change keeps at least two rows and two columns.
 * Each cell caches two amounts: the one parsed from its text, and the one its text was formatted
 * from. These let kwota and ustawKwote skip repeated parsing and formatting, and any change of
 * text resets both. A change only sets a dirty flag; stempel turns that flag into a fresh number
 * when asked.
 */
#include "arkusz.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {
const QString Pusty;
// Shared by every sheet and atomic, so sheets stamped in different threads still draw distinct
// numbers.
std::atomic<std::uint64_t> OstatniStempel{0};
} // namespace

Arkusz::Arkusz(int kolumny, int wiersze)
    : m_kolumny(std::max(kolumny, 2)), m_wiersze(std::max(wiersze, 2)), m_szerokosci(m_kolumny, DomyslnaSzerokosc)
{}

const QString &Arkusz::tekst(int kolumna, int wiersz) const
{
    if (wiersz < 0 || wiersz >= wiersze() || kolumna < 0)
        return Pusty;
    const Wiersz &w = m_wiersze[wiersz];
    return kolumna < int(w.size()) ? w[kolumna].tekst : Pusty;
}

Arkusz::Komorka *Arkusz::komorkaDoZapisu(int kolumna, int wiersz)
{
    if (wiersz < 0 || wiersz >= wiersze() || kolumna < 0 || kolumna >= m_kolumny)
        return nullptr;
    // A row holds cells up to the last one written: a stream that declares many rows of
    // many columns costs memory only for what is written into them.
    Wiersz &w = m_wiersze[wiersz];
    if (kolumna >= int(w.size()))
        w.resize(size_t(kolumna) + 1);
    return &w[kolumna];
}

bool Arkusz::ustaw(int kolumna, int wiersz, QString tekst)
{
    // An empty text written into a cell that already reads empty, including one past the row's
    // stored cells, returns before any cell is allocated.
    if (tekst.isEmpty() && this->tekst(kolumna, wiersz).isEmpty())
        return false;
    Komorka *k = komorkaDoZapisu(kolumna, wiersz);
    if (!k || k->tekst == tekst)
        return false;
    k->tekst = std::move(tekst);
    // Both cached conversions described the old text, so both are dropped.
    k->odczytana = Nieznana;
    k->zapisana = Nieznana;
    zmieniony();
    return true;
}

Kwota Arkusz::kwota(int kolumna, int wiersz) const
{
    if (wiersz < 0 || wiersz >= wiersze() || kolumna < 0)
        return Kwota();
    const Wiersz &w = m_wiersze[wiersz];
    if (kolumna >= int(w.size()))
        return Kwota();
    const Komorka &k = w[kolumna];
    // The parse is cached in the mutable field. A text that parses to exactly Nieznana is parsed
    // again on every read.
    if (k.odczytana == Nieznana)
        k.odczytana = TekstNaKwote(k.tekst);
    return k.odczytana;
}

Kwota Arkusz::ustawKwote(int kolumna, int wiersz, Kwota kwota)
{
    kwota = Zaokraglij(kwota, 2);
    Komorka *k = komorkaDoZapisu(kolumna, wiersz);
    // Skips when the cell was last written from the same rounded amount. Nieznana never matches,
    // since it marks nothing remembered. Say 10.005 is written twice: it rounds to 10.01 both
    // times, and the second call returns 10.01 without formatting.
    if (!k || (k->zapisana == kwota && kwota != Nieznana))
        return kwota;
    QString tekst = KwotaNaTekst(kwota, 2);
    // An amount that formats to the text already there leaves the parse cache and the dirty flag
    // alone.
    if (k->tekst != tekst) {
        k->tekst = std::move(tekst);
        k->odczytana = Nieznana;
        zmieniony();
    }
    k->zapisana = kwota;
    return kwota;
}

int Arkusz::szerokosc(int kolumna) const
{
    return kolumna >= 0 && kolumna < m_kolumny ? m_szerokosci[kolumna] : 0;
}

void Arkusz::ustawSzerokosc(int kolumna, int piksele)
{
    if (kolumna >= 0 && kolumna < m_kolumny)
        m_szerokosci[kolumna] = piksele;
}

int Arkusz::kolumna(QStringView naglowek) const
{
    // Row 0 always exists, because no member lets the row count fall below two.
    const Wiersz &w = m_wiersze[0];
    for (int k = 0; k < int(w.size()); ++k)
        if (w[k].tekst == naglowek)
            return k;
    return -1;
}

void Arkusz::ustawKolumny(int kolumny)
{
    // Cells past the new column count are cut off. Widths of added columns get the default.
    zmieniony();
    m_kolumny = std::max(kolumny, 2);
    m_szerokosci.resize(m_kolumny, DomyslnaSzerokosc);
    for (Wiersz &w : m_wiersze)
        if (int(w.size()) > m_kolumny)
            w.resize(m_kolumny);
}

void Arkusz::ustawWiersze(int wiersze)
{
    m_wiersze.resize(std::max(wiersze, 2));
    zmieniony();
}

void Arkusz::wstawWiersz(int przed)
{
    // The lower bound 1 keeps the header at row 0. przed equal to wiersze() appends after the last
    // row.
    przed = std::clamp(przed, 1, wiersze());
    m_wiersze.emplace(m_wiersze.begin() + przed);
    zmieniony();
}

void Arkusz::usunWiersz(int wiersz)
{
    if (wiersz < 1 || wiersz >= wiersze())
        return;
    m_wiersze.erase(m_wiersze.begin() + wiersz);
    zapewnWierszDanych();
    zmieniony();
}

void Arkusz::przestawWiersze(const std::vector<int> &zrodla)
{
    std::vector<Wiersz> nowe;
    nowe.reserve(zrodla.size() + 1);
    // The header moves first, and indices outside the data rows become empty rows. With rows [H,
    // A, B, C] and zrodla {2, -1, 0}, the result is [H, B, empty, empty].
    nowe.push_back(std::move(m_wiersze[0]));
    for (int z : zrodla) {
        if (z >= 1 && z < wiersze())
            nowe.push_back(std::move(m_wiersze[z]));
        else
            nowe.emplace_back();
    }
    m_wiersze = std::move(nowe);
    // With an empty zrodla only the header would remain; this restores one data row.
    zapewnWierszDanych();
    zmieniony();
}

void Arkusz::wyczysc()
{
    // Keeps the header and row 1, then trims row 1 to its column-0 cell.
    m_wiersze.resize(2);
    Wiersz &w = m_wiersze[1];
    if (w.size() > 1)
        w.resize(1);
    zmieniony();
}

std::uint64_t Arkusz::stempel() const
{
    if (m_zmieniony) {
        // The counter only grows, so a sheet's new stamp differs from any stamp handed out before.
        m_stempel = ++OstatniStempel;
        m_zmieniony = false;
    }
    return m_stempel;
}

void Arkusz::zapewnWierszDanych()
{
    if (m_wiersze.size() < 2)
        m_wiersze.resize(2);
}
