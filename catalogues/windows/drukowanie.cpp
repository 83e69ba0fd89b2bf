/*
 * Copies a table view into plain print data and paints it onto printer pages, sending every print
 * through a replaceable service. TabelaZWidoku takes the visible columns, their widths, alignments
 * and cell texts. RysujWydruk sizes the grid with ObliczUkladWydruku, then draws the title, date,
 * page number and scaled grid on each page. Drukuj builds a high-resolution QPrinter and hands it,
 * with the painting callback, to the installed UslugaWydruku, or to the built-in preview dialog
 * when none is installed; DrukujWykaz joins the two for one Wydruk. The installed pointer is
 * file-level state that all calls share.
 */
#include "drukowanie.h"

#include "catalogues/core/uklad_wydruku.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>

namespace {

class PodgladWydruku : public UslugaWydruku {
public:
    // The preview emits paintRequested whenever it has to regenerate its pages, so rysuj may run
    // more than once for one print.
    bool drukuj(QPrinter &drukarka, QWidget *rodzic, const std::function<void(QPrinter &)> &rysuj) override
    {
        QPrintPreviewDialog podglad(&drukarka, rodzic);
        // rysuj is captured by reference; it stays valid because the dialog lives and runs only
        // inside this call.
        QObject::connect(&podglad, &QPrintPreviewDialog::paintRequested, &podglad, [&](QPrinter *d) { rysuj(*d); });
        // True only when the user leaves the preview by printing, not by closing it.
        return podglad.exec() == QDialog::Accepted;
    }
};

// Not owned; UstawUslugeWydruku sets it, and null selects the preview dialog.
UslugaWydruku *zainstalowana = nullptr;

UslugaWydruku &usluga()
{
    // Built on first use and shared by every later call.
    static PodgladWydruku podglad;
    return zainstalowana ? *zainstalowana : podglad;
}

constexpr double OdstepKomorki = 3; // points, left and right of a cell's text

// A cell's text inside its rectangle, clipped, with a little room at the sides.
void rysujKomorke(QPainter &p, const QRectF &r, const QString &tekst, Qt::Alignment wyrownanie, double odstep)
{
    // The frame uses the painter's current pen, which RysujWydruk sets to a cosmetic black pen.
    p.drawRect(r);
    const QRectF miejsce = r.adjusted(odstep, 0, -odstep, 0);
    // Metrics are taken for the painter's device so widths match the printer's resolution; text
    // wider than the space is cut and ends with an ellipsis.
    const QString widoczny = QFontMetricsF(p.font(), p.device()).elidedText(tekst, Qt::ElideRight, miejsce.width());
    p.drawText(miejsce, int(wyrownanie | Qt::AlignVCenter | Qt::TextSingleLine), widoczny);
}

} // namespace

TabelaWydruku TabelaZWidoku(const QTableView &widok)
{
    TabelaWydruku t;
    const QAbstractItemModel *model = widok.model();
    const QHeaderView *naglowek = widok.horizontalHeader();
    std::vector<int> kolumny;
    // v is the visual position and k the model column, so the print follows the user's column
    // order and skips hidden columns.
    for (int v = 0; v < naglowek->count(); ++v) {
        const int k = naglowek->logicalIndex(v);
        if (naglowek->isSectionHidden(k))
            continue;
        kolumny.push_back(k);
        t.naglowki << model->headerData(k, Qt::Horizontal).toString();
        t.szerokosci.push_back(naglowek->sectionSize(k));
        // The first row's alignment, reduced to its horizontal part, stands for the whole column;
        // when the role gives no value the column is left-aligned.
        const QVariant w = model->data(model->index(0, k), Qt::TextAlignmentRole);
        t.wyrownania.push_back(w.isValid() ? Qt::Alignment(w.toInt()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft);
    }
    // Each row keeps only the kept columns, in the same order as naglowki and szerokosci.
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList wiersz;
        for (int k : kolumny)
            wiersz << model->data(model->index(r, k)).toString();
        t.wiersze.push_back(wiersz);
    }
    return t;
}

void RysujWydruk(QPrinter &drukarka, const Wydruk &wydruk)
{
    QPainter p(&drukarka);
    // Page size in device pixels; drawing starts at the page's top-left corner.
    const QRectF strona(QPointF(0, 0), drukarka.pageRect(QPrinter::DevicePixel).size());
    // Grid widths are screen pixels; on paper a screen pixel keeps its size at 96 dpi.
    const double piksel = drukarka.resolution() / 96.0;

    QFont czcionka(QStringLiteral("DejaVu Sans"), 8);
    QFont pogrubiona = czcionka;
    pogrubiona.setBold(true);
    QFont tytulowa(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);
    const double wiersz = QFontMetricsF(czcionka, &drukarka).height() * 1.5;
    const double wysokoscTytulu = QFontMetricsF(tytulowa, &drukarka).height() * 1.3;
    // Points to device pixels: 3 points at 1200 dpi give 50.
    const double odstep = OdstepKomorki * drukarka.resolution() / 72.0;

    const TabelaWydruku &t = wydruk.tabela;
    std::vector<double> szerokosci;
    for (int s : t.szerokosci)
        szerokosci.push_back(s * piksel);
    // Room above the grid: at least one title line's height even with no title, plus half a row.
    // Two title lines give 2 × wysokoscTytulu + 0.5 × wiersz.
    const double gora = wysokoscTytulu * std::max<qsizetype>(1, wydruk.tytul.size()) + wiersz * 0.5;
    // Reserved at the bottom for the page-number line.
    const double dol = wiersz * 1.5;
    // Every row gets the same height; the result's skala and each page's first row and row count
    // drive the loop below.
    const UkladWydruku uklad =
        ObliczUkladWydruku(szerokosci, std::vector<double>(t.wiersze.size(), wiersz), wiersz, strona.width(), strona.height() - gora - dol);
    const int stron = int(uklad.strony.size());
    const QString data = wydruk.data.toString(QStringLiteral("dd/MM/yyyy"));

    for (int n = 0; n < stron; ++n) {
        // The printer already holds the first page, so a new page is started only between pages.
        if (n > 0)
            drukarka.newPage();
        p.setPen(Qt::black);
        p.setFont(tytulowa);
        for (qsizetype i = 0; i < wydruk.tytul.size(); ++i)
            p.drawText(QRectF(0, i * wysokoscTytulu, strona.width(), wysokoscTytulu), Qt::AlignCenter, wydruk.tytul[i]);
        p.setFont(czcionka);
        // The date shares the top band with the first title line, pushed to the right.
        p.drawText(QRectF(0, 0, strona.width(), wiersz), Qt::AlignRight | Qt::AlignVCenter, data);
        p.drawText(QRectF(0, strona.height() - wiersz, strona.width(), wiersz), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Strona %1/%2").arg(n + 1).arg(stron));

        // save and restore keep the translation and scaling to the grid, so the next page's title
        // and footer are drawn unscaled.
        p.save();
        p.translate(0, gora);
        p.scale(uklad.skala, uklad.skala);
        // Width 0 makes a cosmetic pen, one device pixel wide at any scale.
        p.setPen(QPen(Qt::black, 0));
        double x = 0;
        p.setFont(pogrubiona);
        for (size_t k = 0; k < szerokosci.size(); ++k) {
            const QRectF r(x, 0, szerokosci[k], wiersz);
            p.fillRect(r, QColor(230, 230, 230));
            // The header row is drawn at the top of the grid on every page.
            rysujKomorke(p, r, t.naglowki[qsizetype(k)], Qt::AlignCenter, odstep);
            x += szerokosci[k];
        }
        p.setFont(czcionka);
        const UkladWydruku::Strona &s = uklad.strony[size_t(n)];
        for (int w = 0; w < s.wierszy; ++w) {
            // s.pierwszy + w indexes all rows; each body row sits one row lower to leave space for
            // the header.
            const QStringList &komorki = t.wiersze[size_t(s.pierwszy + w)];
            x = 0;
            for (size_t k = 0; k < szerokosci.size(); ++k) {
                // value() gives an empty text when a row has fewer cells than columns.
                rysujKomorke(p, QRectF(x, (w + 1) * wiersz, szerokosci[k], wiersz), komorki.value(qsizetype(k)), t.wyrownania[k], odstep);
                x += szerokosci[k];
            }
        }
        p.restore();
    }
}

void UstawUslugeWydruku(UslugaWydruku *u)
{
    // Only the pointer is kept; the caller keeps the object alive until it passes nullptr.
    zainstalowana = u;
}

bool Drukuj(QWidget *rodzic, const QString &nazwaZadania, const std::function<void(QPrinter &)> &rysuj,
            std::optional<QPageLayout::Orientation> orientacja)
{
    QPrinter drukarka(QPrinter::HighResolution);
    drukarka.setDocName(nazwaZadania);
    // Without a value the printer keeps its own orientation.
    if (orientacja)
        drukarka.setPageOrientation(*orientacja);
    return usluga().drukuj(drukarka, rodzic, rysuj);
}

bool DrukujWykaz(QWidget *rodzic, const Wydruk &wydruk)
{
    // wydruk is captured by reference, which holds because Drukuj finishes before this call
    // returns.
    return Drukuj(rodzic, wydruk.nazwaZadania, [&](QPrinter &d) { RysujWydruk(d, wydruk); }, wydruk.orientacja);
}
