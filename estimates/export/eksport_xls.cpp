/*
 * Writes the workbook to an XLS file. SkoroszytXls walks the exported sheets of ZawartoscEksportu
 * and sets column widths, row heights and merges. It then writes each cell's content and format,
 * with UkladEksportu mapping grid columns to file columns (negative means not exported). The
 * format's limits on column width, text length and formula size are met by clipping or by writing
 * a value, each noted through zapiszUwage instead of failing. EksportujSkoroszyt turns xls::Error
 * and out-of-memory into an error report and a false result.
 */
#include "eksport_xls.h"

#include "estimates/engine/skoroszyt.h"
#include "util/raport_bledu.h"
#include "xls/error.h"
#include "xls/formula_compiler.h"
#include "xls/units.h"
#include "xls/worksheet_records.h"
#include "xls/workbook_file.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

const QString TagEksportu = QStringLiteral("UK.EDXLS.1984");

// The header's fill and frame are the standard palette's greys 15 and 16.
xls::Rgb kolorNaglowka()
{
    return xls::standardPaletteColour(15);
}
xls::Rgb kolorRamkiNaglowka()
{
    return xls::standardPaletteColour(16);
}
constexpr xls::Rgb KolorSiatki = xls::Rgb::fromHex(0xD4D4D4);

// What the export clipped, for the log.
void zapiszUwage(const QString &uwaga)
{
    RaportBledu(TagEksportu, uwaga, QString(), false);
}

xls::HorizontalAlignment wyrownanie(Wyrownanie w)
{
    switch (w) {
    case Wyrownanie::Srodek: return xls::HorizontalAlignment::Centre;
    case Wyrownanie::Prawo: return xls::HorizontalAlignment::Right;
    // Any other alignment is written as left-aligned.
    default: return xls::HorizontalAlignment::Left;
    }
}

xls::CellFormat formatKomorki(const SiatkaArkusza &siatka, const KolumnyEksportu &kolumny, int rodzaj, int wiersz, int kolumna)
{
    const StylKomorki &styl = siatka.styl(wiersz, kolumna);
    xls::CellFormat f;
    f.vertical = xls::VerticalAlignment::Centre;
    f.horizontal = wyrownanie(styl.wyrownanie);
    if (!styl.czcionka.rodzina.isEmpty())
        f.font.family = styl.czcionka.rodzina;
    if (styl.czcionka.wysokosc > 0)
        f.font.height = xls::twipsFromPixels(styl.czcionka.wysokosc);
    f.font.bold = styl.czcionka.pogrubiona;
    // The header row gets the header fill and frame on all sides, and returns before a number
    // format is set.
    if (wiersz == 0) {
        f.fill = kolorNaglowka();
        f.borders = {kolorRamkiNaglowka(), kolorRamkiNaglowka(), kolorRamkiNaglowka(), kolorRamkiNaglowka()};
        return f;
    }
    if (styl.tlo)
        f.fill = xls::Rgb::fromHex(*styl.tlo);
    // Data rows get the light grid lines; row 1, just below the header, takes the header's frame
    // colour on one of its borders.
    f.borders = {KolorSiatki, KolorSiatki, wiersz == 1 ? kolorRamkiNaglowka() : KolorSiatki, KolorSiatki};
    // When the sheet has no "Rodzaj" column (rodzaj < 0), no row counts as a position row for the
    // number format.
    f.numberFormat = kolumny.format(kolumna, rodzaj >= 0 && siatka.zapisany(wiersz, rodzaj) == Rodzaj::Pozycja);
    return f;
}

int wysokoscWTwipach(double wspolczynnik)
{
    // The height is rounded to a whole pixel before the conversion to twips.
    return xls::twipsFromPixels(int(std::lround(RysunekArkusza::WysokoscWiersza * wspolczynnik)));
}

int szerokoscKolumny(const SiatkaArkusza &siatka, int kolumna)
{
    // A negative width counts as 0; a width above the format's maximum is clipped and logged with
    // the column's header text.
    const int szerokosc = xls::columnWidthFromPixels(std::max(0, siatka.szerokosc(kolumna)));
    if (szerokosc <= xls::MaxColumnWidth)
        return szerokosc;
    zapiszUwage(QStringLiteral("Arkusz „%1”: kolumna „%2” ma %3 pikseli szerokości; w pliku zwężono ją do największej możliwej.")
                    .arg(NazwaArkusza(siatka.nr()), siatka.zapisany(0, kolumna))
                    .arg(siatka.szerokosc(kolumna)));
    return xls::MaxColumnWidth;
}

QString tekstKomorki(const SiatkaArkusza &siatka, int wiersz, int kolumna, QString tekst)
{
    if (tekst.size() <= xls::MaxTextLength)
        return tekst;
    zapiszUwage(QStringLiteral("Arkusz „%1”, wiersz %2, kolumna „%3”: tekst ma %4 znaków; w pliku skrócono go do %5.")
                    .arg(NazwaArkusza(siatka.nr()))
                    .arg(wiersz + 1)
                    .arg(siatka.zapisany(0, kolumna))
                    .arg(tekst.size())
                    .arg(xls::MaxTextLength));
    // One character short of the limit, so that the ellipsis brings the text exactly to
    // MaxTextLength.
    tekst.truncate(xls::MaxTextLength - 1);
    return tekst + u'…';
}

// A long sum (of hundreds of stages or groups) may not fit its record: its value does.
bool formulaMiesciSie(const xls::Workbook &wb, const SiatkaArkusza &siatka, int wiersz, int kolumnaSiatki, const QString &formula)
{
    // A cheap test first: a formula of at most a third of MaxFormulaTokenBytes characters is taken
    // to fit, and only longer ones go through fitsFormulaRecord.
    if (formula.size() <= xls::MaxFormulaTokenBytes / 3 || xls::fitsFormulaRecord(formula, wb))
        return true;
    zapiszUwage(QStringLiteral("Arkusz „%1”, wiersz %2, kolumna „%3”: formuła jest za długa dla formatu XLS; w pliku zapisano jej wartość.")
                    .arg(NazwaArkusza(siatka.nr()))
                    .arg(wiersz + 1)
                    .arg(siatka.zapisany(0, kolumnaSiatki)));
    return false;
}

void zapiszKomorke(const xls::Workbook &wb, xls::Worksheet &ws, int wiersz, int kolumna, ZawartoscKomorki &&k, const SiatkaArkusza &siatka,
                   int kolumnaSiatki)
{
    switch (k.rodzaj) {
    case ZawartoscKomorki::Rodzaj::Pusta: ws.setText(wiersz, kolumna, QString()); return;
    case ZawartoscKomorki::Rodzaj::Tekst:
        ws.setText(wiersz, kolumna, tekstKomorki(siatka, wiersz, kolumnaSiatki, std::move(k.tekst)));
        return;
    case ZawartoscKomorki::Rodzaj::Liczba: ws.setNumber(wiersz, kolumna, k.liczba); return;
    case ZawartoscKomorki::Rodzaj::Formula:
        // k.liczba serves both as the formula's stored result and, when the formula does not fit,
        // as the value written in its place.
        if (formulaMiesciSie(wb, siatka, wiersz, kolumnaSiatki, k.tekst))
            ws.setFormula(wiersz, kolumna, k.tekst, k.liczba);
        else
            ws.setNumber(wiersz, kolumna, k.liczba);
        return;
    }
}

} // namespace

xls::Workbook SkoroszytXls(const Skoroszyt &s, const UstawieniaEksportu &ustawienia)
{
    ZawartoscEksportu zawartosc(s, ustawienia);
    const UkladEksportu &uklad = zawartosc.uklad();
    // Every sheet's header is as high as the first sheet's.
    const int wysokoscNaglowka = wysokoscWTwipach(RysunekArkusza(ArkuszMaterialy, s.arkusz(ArkuszMaterialy), ustawienia.szef).wysokosc(0));

    xls::Workbook wb;
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr) {
        if (!uklad.eksportowany(nr))
            continue;
        const SiatkaArkusza &siatka = zawartosc.siatka(nr);
        const KolumnyEksportu kolumny(nr, s.arkusz(nr));
        const int rodzaj = s.arkusz(nr).kolumna(u"Rodzaj");
        xls::Worksheet &ws = wb.addSheet(NazwaArkusza(nr));

        // Grid column 0, which holds the row numbers, is never written to the file.
        for (int c = 1; c < siatka.kolumny(); ++c)
            if (const int k = uklad.kolumna(nr, c); k >= 0)
                ws.setColumnWidth(k, szerokoscKolumny(siatka, c));
        for (int w = 0; w < siatka.wiersze(); ++w) {
            ws.setRowHeight(w, w == 0 ? wysokoscNaglowka : wysokoscWTwipach(siatka.wysokosc(w)));
            const auto [od, dokad] = siatka.scalenie(w);
            const int kOd = uklad.kolumna(nr, od), kDo = uklad.kolumna(nr, dokad);
            // A merge is written only when it spans several grid columns and both of its ends are
            // exported in left-to-right order.
            if (od != dokad && kOd >= 0 && kDo > kOd)
                ws.merge({w, kOd, w, kDo});
            for (int c = 1; c < siatka.kolumny(); ++c) {
                const int k = uklad.kolumna(nr, c);
                if (k < 0)
                    continue;
                zapiszKomorke(wb, ws, w, k, zawartosc.komorka(nr, w, c), siatka, c);
                // Each cell's format is set after its content.
                ws.setFormat(w, k, formatKomorki(siatka, kolumny, rodzaj, w, c));
            }
        }
    }
    return wb;
}

bool EksportujSkoroszyt(const Skoroszyt &skoroszyt, const UstawieniaEksportu &ustawienia, const QString &plik)
{
    QString przyczyna;
    try {
        // The whole workbook is built in memory before the file is written; an error from either
        // step lands in the handlers below.
        xls::writeWorkbookFile(SkoroszytXls(skoroszyt, ustawienia), plik);
        return true;
    } catch (const xls::Error &e) {
        przyczyna = e.message();
    } catch (const std::bad_alloc &) {
        przyczyna = QStringLiteral("Za mało pamięci.");
    }
    // The report carries the target path in native form and the reason, including the Polish
    // out-of-memory message.
    RaportBledu(TagEksportu,
                QStringLiteral("Nie udało się wyeksportować kosztorysu do pliku „%1”.\n%2").arg(QDir::toNativeSeparators(plik), przyczyna));
    return false;
}
