/*
 * Lays out a DokumentWydruku on a paged device and saves it as a PDF. Rysownik measures everything
 * in its constructor: the column widths from their weights, each table row's height and which
 * cells wrap. rysuj then asks PodzielNaStrony where the table breaks and paints page by page: the
 * opening only on the first page, then the table header with that page's rows, then the closing
 * part where the split puts it, then the footer with the name and "Strona n/m". The heights given
 * to the split (wysokoscPoczatku, m_wiersz for the header, m_wysokosci, wysokoscZakonczenia) have
 * to match what rysujPoczatek, rysujTabele and rysujZakonczenie advance, or drawings overrun the
 * footer. ZapiszDokumentPdf runs the same painting on a PDF writer over a QSaveFile.
 */
#include "rysowanie_dokumentu.h"

#include "uklad_dokumentu.h"

#include "util/raport_bledu.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// One family for all four fonts, so measuring and drawing use the same metrics.
const QString Kroj = QStringLiteral("DejaVu Sans");
// A cell's text wraps at its spaces up to this many lines; what is left beyond them is cut.
constexpr int MaksLiniiKomorki = 4;
// Used both to measure a wrapping cell in zmierzWiersz and to draw it in komorka, so the measured
// height is the drawn one.
constexpr int FlagiKomorki = Qt::AlignVCenter | Qt::TextWordWrap;

class Rysownik {
public:
    Rysownik(QPagedPaintDevice &urzadzenie, const DokumentWydruku &d)
        : m_urzadzenie(urzadzenie), m_d(d), m_p(&urzadzenie), m_zwykla(Kroj, 9), m_pogrubiona(Kroj, 9, QFont::Bold),
          m_tytulowa(Kroj, 15, QFont::Bold), m_mala(Kroj, 7)
    {
        // Only the size of the printable area is kept: everything is drawn from (0, 0), in device
        // pixels at the device's logical resolution.
        const QRectF obszar = urzadzenie.pageLayout().paintRectPixels(urzadzenie.logicalDpiX());
        m_strona = QRectF(QPointF(0, 0), obszar.size());
        m_linia = QFontMetricsF(m_zwykla, &urzadzenie).height();
        // A table row is one text line plus padding; komorka splits the extra 0.45 line half above
        // and half below the text.
        m_wiersz = m_linia * 1.45;
        // Horizontal padding inside each cell, on either side.
        m_odstep = m_linia * 0.35;
        // Column widths are weights, and each column gets its share of the page width. For
        // example, weights 1 and 3 on a 2000-pixel page give 500 and 1500. When all weights are
        // zero, every column is 0 wide and nothing is divided by zero.
        const double wagi = std::accumulate(d.kolumny.begin(), d.kolumny.end(), 0.0,
                                            [](double s, const KolumnaDokumentu &k) { return s + k.szerokosc; });
        for (const KolumnaDokumentu &k : d.kolumny)
            m_szerokosci.push_back(wagi > 0 ? m_strona.width() * k.szerokosc / wagi : 0);
        // Band kept free at the page foot; the footer text fills its lowest line.
        m_stopka = m_linia * 1.8;
        m_wysokosci.reserve(d.wiersze.size());
        // Flat list with one entry per cell; cell k of row w sits at w * columns + k.
        m_zawijane.reserve(d.wiersze.size() * m_szerokosci.size());
        // Rows are measured once, in order, so m_wysokosci and m_zawijane index like d.wiersze.
        for (const WierszDokumentu &w : d.wiersze)
            zmierzWiersz(w);
    }

    void rysuj()
    {
        const double poczatek = wysokoscPoczatku();
        const double zakonczenie = wysokoscZakonczenia();
        const double obszar = m_strona.height() - m_stopka;
        // The first page offers the area above the footer minus the opening; later pages offer the
        // whole area. For example, a 3000-pixel page with a 90-pixel footer and a 600-pixel
        // opening leaves 2310 on the first page and 2910 on the rest.
        const std::vector<StronaDokumentu> strony =
            PodzielNaStrony(m_wysokosci, m_wiersz, obszar - poczatek, obszar, zakonczenie);
        const int stron = int(strony.size());
        for (int n = 0; n < stron; ++n) {
            // The device already stands on its first page, so a new page is started only before
            // the second and later ones.
            if (n > 0)
                m_urzadzenie.newPage();
            // Only the first page draws the opening; the table starts under it there, and at the
            // top on later pages.
            double y = n == 0 ? rysujPoczatek() : 0;
            const StronaDokumentu &s = strony[size_t(n)];
            // A page without the header is the extra page that holds the closing part alone; that
            // part then starts at the top.
            if (s.naglowek)
                y = rysujTabele(y, s);
            // This 0.6-line gap, together with the 0.5 line before the remarks, is the 1.1 lines
            // counted in wysokoscZakonczenia.
            if (s.zakonczenie)
                rysujZakonczenie(y + m_linia * 0.6);
            m_p.setFont(m_mala);
            m_p.setPen(Qt::black);
            const QRectF stopka(0, m_strona.height() - m_linia, m_strona.width(), m_linia);
            m_p.drawText(stopka, Qt::AlignLeft | Qt::AlignVCenter, m_d.nazwa);
            // The page count is known before anything is painted because the split is made first.
            m_p.drawText(stopka, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Strona %1/%2").arg(n + 1).arg(stron));
        }
    }

private:
    double wysokoscBloku(const QStringList &linie) const { return linie.size() * m_linia; }

    // An address block is half the page wide; a long name or street breaks at its spaces
    // instead of running off the page.
    double szerokoscBloku() const { return m_strona.width() / 2 - m_linia; }

    // One line of an address block after wrapping; it is bold when it comes from the block's first
    // line.
    struct LiniaBloku {
        QString tekst;
        bool pogrubiona;
    };
    // Wraps greedily, word by word: a word joins the current line while the line still fits the
    // block width. If "A B" fits but "A B C" does not, the result is "A B" and then "C". A single
    // word wider than the block stays alone on its line, uncut. An empty input line yields one
    // empty line, so blank lines keep their place.
    std::vector<LiniaBloku> linieBloku(const QStringList &linie) const
    {
        std::vector<LiniaBloku> wynik;
        for (qsizetype i = 0; i < linie.size(); ++i) {
            const bool pogrubiona = i == 0;
            const QFontMetricsF miara(pogrubiona ? m_pogrubiona : m_zwykla, &m_urzadzenie);
            QString biezaca;
            for (const QString &slowo : linie[i].split(u' ')) {
                const QString dluzsza = biezaca.isEmpty() ? slowo : biezaca + u' ' + slowo;
                // The current line is never empty here, so the first word of each line is always
                // taken.
                if (!biezaca.isEmpty() && miara.horizontalAdvance(dluzsza) > szerokoscBloku()) {
                    wynik.push_back({biezaca, pogrubiona});
                    biezaca = slowo;
                } else {
                    biezaca = dluzsza;
                }
            }
            wynik.push_back({biezaca, pogrubiona});
        }
        return wynik;
    }
    // The two blocks stand side by side, so they take the height of the taller one after wrapping.
    double wysokoscAdresow() const
    {
        return double(std::max(linieBloku(m_d.lewy).size(), linieBloku(m_d.prawy).size())) * m_linia;
    }

    // Mirrors rysujPoczatek step by step: the title at 1.6 title-font heights, the addresses
    // followed by a one-line gap only when there are any, the description lines, and one line
    // before the table.
    double wysokoscPoczatku() const
    {
        const double tytul = QFontMetricsF(m_tytulowa, &m_urzadzenie).height() * 1.6;
        const double adresy = wysokoscAdresow();
        return tytul + adresy + (adresy > 0 ? m_linia : 0) + wysokoscBloku(m_d.opis) + m_linia;
    }

    double wysokoscZakonczenia() const
    {
        // The sums take one table row each, the remarks 1.2 lines each, and the signatures a fixed
        // 6 lines.
        double h = m_linia * 1.1 + m_d.sumy.size() * m_wiersz + wysokoscBloku(m_d.uwagi) * 1.2;
        if (!m_d.podpisy.isEmpty())
            h += m_linia * 6;
        return h;
    }

    void blok(double x, double y, const QStringList &linie)
    {
        for (const LiniaBloku &linia : linieBloku(linie)) {
            m_p.setFont(linia.pogrubiona ? m_pogrubiona : m_zwykla);
            m_p.drawText(QRectF(x, y, szerokoscBloku(), m_linia), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, linia.tekst);
            y += m_linia;
        }
    }

    double rysujPoczatek()
    {
        m_p.setPen(Qt::black);
        m_p.setFont(m_tytulowa);
        const double tytul = QFontMetricsF(m_tytulowa, &m_urzadzenie).height() * 1.6;
        m_p.drawText(QRectF(0, 0, m_strona.width(), tytul), Qt::AlignHCenter | Qt::AlignTop, m_d.tytul);
        double y = tytul;
        blok(0, y, m_d.lewy);
        // The left block spans 0 to half the width minus a line, and the right one spans half plus
        // a line to the edge, leaving two lines between them.
        blok(m_strona.width() / 2 + m_linia, y, m_d.prawy);
        const double adresy = wysokoscAdresow();
        y += adresy + (adresy > 0 ? m_linia : 0);
        m_p.setFont(m_zwykla);
        for (const QString &linia : m_d.opis) {
            m_p.drawText(QRectF(0, y, m_strona.width(), m_linia), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, linia);
            y += m_linia;
        }
        // The table starts one line below the description.
        return y + m_linia;
    }

    // At least 1, so a zero-wide or narrow column still gives a positive width to measure against.
    double szerokoscTekstu(size_t kolumna) const { return std::max(1.0, m_szerokosci[kolumna] - 2 * m_odstep); }

    // A row is one line high, or as high as its longest wrapped text; which of its cells
    // wrap is kept for drawing them.
    void zmierzWiersz(const WierszDokumentu &w)
    {
        // Highlighted rows are measured in the bold font that draws them.
        const QFontMetricsF miara(w.wyrozniony ? m_pogrubiona : m_zwykla, &m_urzadzenie);
        double tekstu = m_linia;
        for (size_t k = 0; k < m_szerokosci.size(); ++k) {
            const QString tekst = w.komorki.value(qsizetype(k));
            // Most texts fit on their line; only the others are laid out to be measured.
            const bool zawija = !tekst.isEmpty() && miara.horizontalAdvance(tekst) > szerokoscTekstu(k);
            m_zawijane.push_back(zawija);
            if (!zawija)
                continue;
            // A box far taller than needed lets the bounding rect report the full wrapped height.
            tekstu = std::max(tekstu, miara.boundingRect(QRectF(0, 0, szerokoscTekstu(k), m_linia * 1000), FlagiKomorki, tekst).height());
        }
        // Caps the row height at MaksLiniiKomorki lines: the first line plus three line spacings.
        // With m_linia 40 and lineSpacing 42 the cap is 166.
        const double najwyzej = m_linia + (MaksLiniiKomorki - 1) * miara.lineSpacing();
        // The padding of a one-line row is added on top, so a row with no wrapping cell is exactly
        // m_wiersz high.
        m_wysokosci.push_back(std::min(tekstu, najwyzej) + (m_wiersz - m_linia));
    }

    void komorka(const QRectF &r, const QString &tekst, Qt::Alignment wyrownanie, bool zawija)
    {
        // The text area is inset by m_odstep on each side and by half the row padding at top and
        // bottom.
        const QRectF miejsce = r.adjusted(m_odstep, (m_wiersz - m_linia) / 2, -m_odstep, -(m_wiersz - m_linia) / 2);
        if (!zawija) {
            m_p.drawText(miejsce, int(wyrownanie | Qt::AlignVCenter | Qt::TextSingleLine), tekst);
            return;
        }
        // Lines beyond the row's height are cut at its edge.
        m_p.save();
        // The clip cuts wrapped lines beyond the height capped in zmierzWiersz.
        m_p.setClipRect(miejsce);
        m_p.drawText(miejsce, int(wyrownanie | FlagiKomorki), tekst);
        m_p.restore();
    }

    double rysujTabele(double y, const StronaDokumentu &s)
    {
        // Width 0 is a cosmetic pen, one device pixel wide whatever the resolution.
        m_p.setPen(QPen(Qt::black, 0));
        m_p.setFont(m_pogrubiona);
        double x = 0;
        for (size_t k = 0; k < m_szerokosci.size(); ++k) {
            const QRectF r(x, y, m_szerokosci[k], m_wiersz);
            m_p.fillRect(r, QColor(225, 225, 225));
            m_p.drawRect(r);
            const QString &naglowek = m_d.kolumny[k].naglowek;
            // The header row stays m_wiersz high, so a header that wraps shows only what fits one
            // row.
            komorka(r, naglowek, Qt::AlignCenter, QFontMetricsF(m_pogrubiona, &m_urzadzenie).horizontalAdvance(naglowek) > szerokoscTekstu(k));
            x += m_szerokosci[k];
        }
        y += m_wiersz;
        // Draws only the rows the split gave to this page.
        for (int w = s.pierwszy; w < s.pierwszy + s.wierszy; ++w) {
            const WierszDokumentu &wiersz = m_d.wiersze[size_t(w)];
            m_p.setFont(wiersz.wyrozniony ? m_pogrubiona : m_zwykla);
            x = 0;
            const double wysokosc = m_wysokosci[size_t(w)];
            // The shading is painted before the cell borders, so it does not cover them.
            if (wiersz.wyrozniony)
                m_p.fillRect(QRectF(0, y, m_strona.width(), wysokosc), QColor(242, 242, 242));
            for (size_t k = 0; k < m_szerokosci.size(); ++k) {
                const QRectF r(x, y, m_szerokosci[k], wysokosc);
                m_p.drawRect(r);
                komorka(r, wiersz.komorki.value(qsizetype(k)), m_d.kolumny[k].wyrownanie, m_zawijane[size_t(w) * m_szerokosci.size() + k]);
                x += m_szerokosci[k];
            }
            y += wysokosc;
        }
        return y;
    }

    void rysujZakonczenie(double y)
    {
        // The sums sit in the right 45% of the page. The label is drawn left-aligned in its first
        // 55%, and the value right-aligned over its whole width, both on the same row.
        const double szerokosc = m_strona.width() * 0.45;
        const double x = m_strona.width() - szerokosc;
        for (const auto &[etykieta, wartosc] : m_d.sumy) {
            m_p.setFont(m_zwykla);
            m_p.drawText(QRectF(x, y, szerokosc * 0.55, m_wiersz), Qt::AlignLeft | Qt::AlignVCenter, etykieta);
            m_p.setFont(m_pogrubiona);
            m_p.drawText(QRectF(x, y, szerokosc, m_wiersz), Qt::AlignRight | Qt::AlignVCenter, wartosc);
            y += m_wiersz;
        }
        m_p.setFont(m_zwykla);
        y += m_linia * 0.5;
        for (const QString &uwaga : m_d.uwagi) {
            m_p.drawText(QRectF(0, y, m_strona.width(), m_linia * 1.2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, uwaga);
            y += m_linia * 1.2;
        }
        if (m_d.podpisy.isEmpty())
            return;
        y += m_linia * 4;
        // Each signature gets an equal share of the page width. Its line covers the middle 80% of
        // that share, with the label just below.
        const double pole = m_strona.width() / m_d.podpisy.size();
        m_p.setFont(m_mala);
        for (qsizetype i = 0; i < m_d.podpisy.size(); ++i) {
            const double lewo = i * pole + pole * 0.1;
            m_p.drawLine(QPointF(lewo, y), QPointF(lewo + pole * 0.8, y));
            m_p.drawText(QRectF(lewo, y, pole * 0.8, m_linia * 1.5), Qt::AlignHCenter | Qt::AlignVCenter, m_d.podpisy[i]);
        }
    }

    QPagedPaintDevice &m_urzadzenie;
    const DokumentWydruku &m_d;
    QPainter m_p;
    QFont m_zwykla, m_pogrubiona, m_tytulowa, m_mala;
    QRectF m_strona;
    // Measures in device pixels, derived from the fonts' metrics on this device.
    double m_linia = 0, m_wiersz = 0, m_odstep = 0, m_stopka = 0;
    std::vector<double> m_szerokosci;
    std::vector<double> m_wysokosci; // of each table row
    std::vector<bool> m_zawijane; // of each table cell, row by row: whether its text wraps
};

} // namespace

void RysujDokument(QPagedPaintDevice &urzadzenie, const DokumentWydruku &dokument)
{
    // The Rysownik's QPainter ends painting on the device when the temporary is destroyed.
    Rysownik(urzadzenie, dokument).rysuj();
}

bool ZapiszDokumentPdf(const DokumentWydruku &dokument, const QString &plik)
{
    // QSaveFile writes to a temporary file; the target appears or is replaced only at commit.
    QSaveFile wyjscie(plik);
    if (wyjscie.open(QIODevice::WriteOnly)) {
        {
            QPdfWriter pdf(&wyjscie);
            pdf.setTitle(dokument.nazwa);
            pdf.setCreator(QStringLiteral("Trambel"));
            // At 300 dpi, every size follows from font metrics at that resolution.
            pdf.setResolution(300);
            // The margins are in millimetres (left, top, right, bottom); the bottom one is smaller
            // to leave room for the footer.
            pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter));
            RysujDokument(pdf, dokument);
        }
        if (wyjscie.commit())
            return true;
    }
    // Reached when the file cannot be opened or the commit fails.
    RaportBledu(QStringLiteral("UOF.ZPDF.61"),
                QStringLiteral("Nie udało się zapisać pliku „%1”.\n%2").arg(QDir::toNativeSeparators(plik), wyjscie.errorString()));
    return false;
}
