#include "eksport_xls.h"

#include "estimates/engine/dekoracje.h"
#include "estimates/engine/formuly.h"
#include "estimates/engine/rysowanie.h"
#include "estimates/engine/skoroszyt.h"
#include "liczba_w_tekscie.h"
#include "uklad_eksportu.h"
#include "util/raport_bledu.h"
#include "xls/error.h"
#include "xls/units.h"
#include "xls/xls_file.h"

#include <QSet>

#include <cmath>

// Spreadsheet programs show "," in a format as the reader's digit grouping (a no-break
// space in Polish) and "." as his decimal separator.
const QString FormatKwoty = QStringLiteral("#,##0.00");
const QString FormatIlosci = QStringLiteral("#,###.##");
const QString FormatProcentu = QStringLiteral("0%");

namespace {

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

// Which columns of a sheet carry which number format, by their captions.
struct FormatyKolumn {
    QSet<QString> kwoty, ilosci, procenty;
    // Sheet 7 formats OBMIAR as an amount in position rows only.
    bool obmiarPozycjiJakoKwota = false;
};

FormatyKolumn formatyArkusza(int nr)
{
    switch (nr) {
    case ArkuszMaterialy: return {{"CENA"}, {}, {}};
    case ArkuszRobocizna: return {{"STAWKA"}, {}, {}};
    case ArkuszKosztyScalone: return {{"CENA", QString::fromUtf8("MNOŻNIK"), "KWOTA"}, {}, {}};
    case ArkuszKosztyStale: return {{"STAWKA", "KWOTA"}, {"OBMIAR"}, {}};
    case ArkuszKosztorys:
        return {{"STAWKA", "KWOTA B/K", "KWOTA", "NETTO", "BRUTTO", "ZYSK"}, {"OBMIAR"}, {QString::fromUtf8("MARŻA"), "VAT"}};
    // The rates come over from the estimate as fractions; without "0%" they would show as 0.05.
    case ArkuszZestawienie: return {{"KWOTA", "NETTO", "BRUTTO"}, {}, {QString::fromUtf8("MARŻA"), "VAT"}};
    default: return {{"STAWKA", "KWOTA B/K"}, {}, {}, true};
    }
}

xls::HorizontalAlignment wyrownanie(Wyrownanie w)
{
    switch (w) {
    case Wyrownanie::Srodek: return xls::HorizontalAlignment::Centre;
    case Wyrownanie::Prawo: return xls::HorizontalAlignment::Right;
    default: return xls::HorizontalAlignment::Left;
    }
}

xls::CellFormat formatKomorki(const Arkusz &a, const RysunekArkusza &rysunek, const FormatyKolumn &formaty, int rodzaj, int kolumna,
                              int wiersz)
{
    const StylKomorki &styl = rysunek.komorka(kolumna, wiersz);
    xls::CellFormat f;
    f.vertical = xls::VerticalAlignment::Centre;
    f.horizontal = wyrownanie(styl.wyrownanie);
    if (!styl.czcionka.rodzina.isEmpty())
        f.font.family = styl.czcionka.rodzina;
    if (styl.czcionka.wysokosc > 0)
        f.font.height = xls::twipsFromPixels(styl.czcionka.wysokosc);
    f.font.bold = styl.czcionka.pogrubiona;
    if (wiersz == 0) {
        f.fill = kolorNaglowka();
        f.borders = {kolorRamkiNaglowka(), kolorRamkiNaglowka(), kolorRamkiNaglowka(), kolorRamkiNaglowka()};
        return f;
    }
    if (styl.tlo)
        f.fill = xls::Rgb::fromHex(*styl.tlo);
    f.borders = {KolorSiatki, KolorSiatki, wiersz == 1 ? kolorRamkiNaglowka() : KolorSiatki, KolorSiatki};
    const QString naglowek = a.tekst(kolumna, 0);
    if (formaty.kwoty.contains(naglowek))
        f.numberFormat = FormatKwoty;
    else if (formaty.ilosci.contains(naglowek))
        f.numberFormat = FormatIlosci;
    else if (formaty.procenty.contains(naglowek))
        f.numberFormat = FormatProcentu;
    else if (formaty.obmiarPozycjiJakoKwota && naglowek == u"OBMIAR" && rodzaj >= 0 && a.tekst(rodzaj, wiersz) == Rodzaj::Pozycja)
        f.numberFormat = FormatKwoty;
    return f;
}

int wysokoscWTwipach(double wspolczynnik)
{
    return xls::twipsFromPixels(int(std::lround(RysunekArkusza::WysokoscWiersza * wspolczynnik)));
}

} // namespace

xls::Workbook SkoroszytXls(const Skoroszyt &s, const UstawieniaEksportu &ustawienia)
{
    std::vector<RysunekArkusza> rysunki;
    std::array<std::vector<bool>, 7> kolumny;
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr) {
        const Arkusz &a = s.arkusz(nr);
        rysunki.emplace_back(nr, a, ustawienia.szef);
        if (ustawienia.widoczne[size_t(nr - 1)])
            for (int c = 0; c < a.kolumny(); ++c)
                kolumny[size_t(nr - 1)].push_back(c >= 1 && !rysunki.back().ukryta(c));
    }
    const UkladEksportu uklad(kolumny);
    const FormulyArkuszy formuly(s, ustawienia.szef);
    // Until some quantity is entered the KWOTA B/K total is 0 and a group's share of the
    // fixed costs would divide by it (#DIV/0! in the file, while the workbook shows the cost
    // itself): those cells then carry their values.
    const bool bezKosztu = s.koszt.zero();
    // Every sheet's header is as high as the first sheet's.
    const int wysokoscNaglowka = wysokoscWTwipach(rysunki.front().wysokosc(0));

    xls::Workbook wb;
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr) {
        if (!uklad.eksportowany(nr))
            continue;
        const Arkusz &a = s.arkusz(nr);
        const RysunekArkusza &rysunek = rysunki[size_t(nr - 1)];
        const DekoracjeArkusza dekoracje(nr, a, true, ustawienia.szef);
        const FormatyKolumn formaty = formatyArkusza(nr);
        const int rodzaj = a.kolumna(u"Rodzaj");
        xls::Worksheet &ws = wb.addSheet(NazwaArkusza(nr));

        for (int c = 1; c < a.kolumny(); ++c)
            if (const int k = uklad.kolumna(nr, c); k >= 0)
                ws.setColumnWidth(k, xls::columnWidthFromPixels(a.szerokosc(c)));
        for (int w = 0; w < a.wiersze(); ++w) {
            ws.setRowHeight(w, w == 0 ? wysokoscNaglowka : wysokoscWTwipach(rysunek.wysokosc(w)));
            const auto [od, dokad] = rysunek.scalenie(w);
            const int kOd = uklad.kolumna(nr, od), kDo = uklad.kolumna(nr, dokad);
            if (od != dokad && kOd >= 0 && kDo > kOd)
                ws.merge({w, kOd, w, kDo});
            for (int c = 1; c < a.kolumny(); ++c) {
                const int k = uklad.kolumna(nr, c);
                if (k < 0)
                    continue;
                const QString tekst = dekoracje.tekst(a, c, w);
                const std::optional<double> liczba = LiczbaWTekscie(tekst);
                const QString formula = w >= 1 ? formuly.FormulaKomorki(nr, c, w) : QString();
                const bool dzieliPrzezZero = bezKosztu && formula.contains(u'/');
                const std::optional<QString> przeniesiona =
                    formula.isEmpty() || dzieliPrzezZero ? std::nullopt : uklad.przeniesFormule(nr, formula);
                if (przeniesiona)
                    ws.setFormula(w, k, *przeniesiona, liczba.value_or(0));
                else if (liczba)
                    ws.setNumber(w, k, *liczba);
                else
                    ws.setText(w, k, tekst);
                ws.setFormat(w, k, formatKomorki(a, rysunek, formaty, rodzaj, c, w));
            }
        }
    }
    return wb;
}

bool EksportujDoXLS(const Skoroszyt &skoroszyt, const UstawieniaEksportu &ustawienia, const QString &plik)
{
    try {
        xls::writeXlsFile(SkoroszytXls(skoroszyt, ustawienia), plik);
        return true;
    } catch (const xls::Error &e) {
        RaportBledu(QStringLiteral("UK.EDXLS.1984"), e.message());
        return false;
    }
}
