/*
 * Builds the materials summary as an xls workbook and writes it to a file. ZestawienieXls fills
 * rows 0 to 2 with the title block and row 4 with the column headers. A PisarzZestawienia then
 * walks down the sheet, writing materials and then labour, each as a shaded opening row, one row
 * per item and a shaded subtotal row. A last row adds the two subtotal cells. The writer's current
 * row is its only state: every write lands on it and dalej moves it on. EksportujZestawienieDoXLS
 * wraps the write and turns an xls error or a lack of memory into one reported message.
 */
#include "zestawienie_xls.h"

#include "dokument_zestawienia.h"

#include "estimates/engine/zestawienie_materialow.h"
#include "util/raport_bledu.h"
#include "xls/error.h"
#include "xls/units.h"
#include "xls/xls_file.h"

#include <QDir>

namespace {

// The sheet's column order. LiczbaKolumn counts the columns and sizes the arrays below. The
// headers from KolumnyZestawieniaMaterialow are read by these same indexes.
enum Kolumna { KolLp, KolNazwa, KolJm, KolIlosc, KolCena, KolKwota, KolDostawca, LiczbaKolumn };
// Pixel widths, one per Kolumna in the same order, converted by xls::columnWidthFromPixels.
constexpr int Szerokosci[LiczbaKolumn] = {40, 280, 50, 90, 90, 110, 200};
// Two decimals with a no-break space between thousands, used for the quantity, price and amount
// columns.
const QString FormatKwoty = QStringLiteral("#\u00A0##0.00");
const xls::Rgb Wyrozniony{0xF2, 0xF2, 0xF2};

// Turns the fixed-point amount into a double by dividing its integer units by Kwota::Skala. With a
// scale of 100, for example, 12345 units give 123.45.
double Liczba(Kwota k)
{
    return double(k.jednostki()) / double(Kwota::Skala);
}

// A1-style reference from a zero-based row and column: row 8, column KolKwota (5) gives "F9". It
// produces a single letter only, which covers the seven columns here.
QString Komorka(int wiersz, int kolumna)
{
    return QStringLiteral("%1%2").arg(QChar(u'A' + kolumna)).arg(wiersz + 1);
}

// Writes the table onto one worksheet row by row. Every cell it writes gets a bordered format
// chosen by its column.
class PisarzZestawienia {
public:
    explicit PisarzZestawienia(xls::Worksheet &a) : m_a(a) {}

    // A text cell on the current row; wyrozniony makes it bold and shaded.
    void tekst(int k, const QString &t, bool wyrozniony = false)
    {
        m_a.setText(m_wiersz, k, t);
        m_a.setFormat(m_wiersz, k, format(k, wyrozniony));
    }
    // Numbers are always written unshaded; they are used only on item rows.
    void liczba(int k, double v)
    {
        m_a.setNumber(m_wiersz, k, v);
        m_a.setFormat(m_wiersz, k, format(k, false));
    }
    // The formula is stored together with its precomputed value v, so the cell shows a result
    // before any recalculation. The cell is always highlighted.
    void formula(int k, const QString &f, double v)
    {
        m_a.setFormula(m_wiersz, k, f, v);
        m_a.setFormat(m_wiersz, k, format(k, true));
    }
    // Shades the whole row of a section's opening or subtotal.
    void wyroznij()
    {
        for (int k = 0; k < LiczbaKolumn; ++k)
            m_a.setFormat(m_wiersz, k, format(k, true));
    }
    int wiersz() const { return m_wiersz; }
    void dalej(int ile = 1) { m_wiersz += ile; }

    // The section's lines and its subtotal; answers the subtotal's row.
    int czesc(const QString &tytul, const QString &podsumowanie, const CzescZestawienia &c)
    {
        wyroznij();
        tekst(KolNazwa, tytul, true);
        dalej();
        // The first item row, kept for the subtotal's SUM range.
        const int pierwszy = m_wiersz;
        int lp = 0;
        for (const PozycjaZestawienia &p : c.pozycje) {
            // Ordinal numbers restart at 1 in each section.
            liczba(KolLp, ++lp);
            tekst(KolNazwa, p.nazwa);
            tekst(KolJm, p.jm);
            liczba(KolIlosc, Liczba(p.ilosc));
            liczba(KolCena, Liczba(p.cena));
            liczba(KolKwota, Liczba(p.kwota));
            tekst(KolDostawca, p.dostawca);
            dalej();
        }
        wyroznij();
        tekst(KolNazwa, podsumowanie, true);
        // An empty section has no item rows, so a SUM range would end above its start; the
        // subtotal becomes a plain 0 instead. Example: with the header on row 4, the opening is
        // row 5 and items fill rows 6 to 8. The subtotal is then row 9 with =SUM(F7:F9).
        if (c.pozycje.empty()) {
            m_a.setNumber(m_wiersz, KolKwota, 0);
            m_a.setFormat(m_wiersz, KolKwota, format(KolKwota, true));
        } else
            formula(KolKwota, QStringLiteral("=SUM(%1:%2)").arg(Komorka(pierwszy, KolKwota), Komorka(m_wiersz - 1, KolKwota)), Liczba(c.suma));
        // The subtotal's row is returned so the grand total can refer to its cell.
        const int suma = m_wiersz;
        dalej();
        return suma;
    }

private:
    // Every cell gets grey borders on all four sides. Highlighted cells are bold with the light
    // fill. The quantity, price and amount columns are right-aligned with FormatKwoty; the ordinal
    // and unit columns are centred.
    static xls::CellFormat format(int k, bool wyrozniony)
    {
        xls::CellFormat f;
        const xls::Rgb linia{0x80, 0x80, 0x80};
        f.borders = {linia, linia, linia, linia};
        f.font.bold = wyrozniony;
        if (wyrozniony)
            f.fill = Wyrozniony;
        if (k == KolIlosc || k == KolCena || k == KolKwota) {
            f.numberFormat = FormatKwoty;
            f.horizontal = xls::HorizontalAlignment::Right;
        } else if (k == KolLp || k == KolJm) {
            f.horizontal = xls::HorizontalAlignment::Centre;
        }
        return f;
    }

    xls::Worksheet &m_a;
    int m_wiersz = 0;
};

} // namespace

xls::Workbook ZestawienieXls(const ZestawienieMaterialow &z, const OpisKosztorysu &opis)
{
    xls::Workbook skoroszyt;
    xls::Worksheet &a = skoroszyt.addSheet(QStringLiteral("Zestawienie"));
    for (int k = 0; k < LiczbaKolumn; ++k)
        a.setColumnWidth(k, xls::columnWidthFromPixels(Szerokosci[k]));
    xls::CellFormat tytul;
    tytul.font.bold = true;
    tytul.font.height = 280;
    a.setText(0, 0, TytulZestawienia);
    a.setFormat(0, 0, tytul);
    a.setText(1, 0, QStringLiteral("Kosztorys nr %1: %2").arg(opis.numer).arg(opis.nazwa));
    a.setText(2, 0, QStringLiteral("Klient: %1").arg(opis.klient));

    PisarzZestawienia arkusz(a);
    // Moves from row 0 to row 4, leaving row 3 empty below the three title rows.
    arkusz.dalej(4);
    const std::vector<KolumnaDokumentu> kolumny = KolumnyZestawieniaMaterialow();
    // Headers come from the printout's column list indexed by Kolumna, so that list needs at least
    // LiczbaKolumn entries.
    for (int k = 0; k < LiczbaKolumn; ++k)
        arkusz.tekst(k, kolumny[size_t(k)].naglowek, true);
    arkusz.dalej();
    const int materialy = arkusz.czesc(QStringLiteral("Materiały"), QStringLiteral("Razem materiały"), z.materialy);
    const int robocizna = arkusz.czesc(QStringLiteral("Robocizna"), QStringLiteral("Razem robocizna"), z.robocizna);
    // The total row follows the labour subtotal directly. It adds the two subtotal cells, with
    // z.razem as the cached value.
    arkusz.wyroznij();
    arkusz.tekst(KolNazwa, QStringLiteral("Razem"), true);
    arkusz.formula(KolKwota, QStringLiteral("=%1+%2").arg(Komorka(materialy, KolKwota), Komorka(robocizna, KolKwota)), Liczba(z.razem));
    return skoroszyt;
}

bool EksportujZestawienieDoXLS(const ZestawienieMaterialow &zestawienie, const OpisKosztorysu &opis, const QString &plik)
{
    // Filled by whichever of the two caught failures occurs. A successful write returns before the
    // report; any other exception type passes through.
    QString przyczyna;
    try {
        xls::writeXlsFile(ZestawienieXls(zestawienie, opis), plik);
        return true;
    } catch (const xls::Error &e) {
        przyczyna = e.message();
    } catch (const std::bad_alloc &) {
        przyczyna = QStringLiteral("Za mało pamięci.");
    }
    RaportBledu(QStringLiteral("UOF.EZXLS.74"), QStringLiteral("Nie udało się wyeksportować zestawienia do pliku „%1”.\n%2")
                                                    .arg(QDir::toNativeSeparators(plik), przyczyna));
    return false;
}
