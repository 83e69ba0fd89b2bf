#pragma once

#include <QString>

class Arkusz;

// What a cell shows, as against what it stores: while the workbook is ready, the margin and
// VAT of sheets 5 and 6 carry a percent sign, and users without role Szef see the BRUTTO of
// sheet 5 only in its totals row. The header row is shown as stored, and so is everything
// while the workbook loads or stores its sheets.
class DekoracjeArkusza {
public:
    DekoracjeArkusza(int nr, const Arkusz &arkusz, bool gotowy, bool szef);

    QString tekst(const Arkusz &arkusz, int kolumna, int wiersz) const;

private:
    bool m_gotowy;
    int m_marza = -1;
    int m_vat = -1;
    int m_brutto = -1; // only where it is hidden
};
