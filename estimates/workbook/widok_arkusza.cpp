/*
 * Shows one sheet in a QTableView bound to that sheet's model. Row heights, spans, hidden columns
 * and widths come from the sheet's rules and are applied again on each model reset, after which
 * the current cell and scroll position saved just before the reset are restored. Widths the user
 * drags are written back to the workbook, while widths the rules set are not. It also closes an
 * open edit, fits columns to their contents and copies the selection as tab-separated text.
 */
#include "widok_arkusza.h"

#include "delegat_arkusza.h"
#include "model_arkusza.h"
#include "model_kosztorysu.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The selection is sky blue while the grid has the focus, silver otherwise.
const QColor KolorZaznaczenia = QColor(0x87, 0xCE, 0xEB);
const QColor KolorZaznaczeniaBezFokusu = QColor(0xC0, 0xC0, 0xC0);

} // namespace

WidokArkusza::WidokArkusza(ModelKosztorysu &kosztorys, int nr, QWidget *rodzic) : QTableView(rodzic), m_kosztorys(kosztorys), m_nr(nr)
{
    // The object name carries the sheet number, GridA1 for sheet 1.
    setObjectName(QStringLiteral("GridA%1").arg(nr));
    setModel(kosztorys.model(nr));
    m_delegat = new DelegatArkusza(this);
    setItemDelegate(m_delegat);
    // AnyKeyPressed lets typing start an edit on the current cell.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    QPalette paleta = palette();
    for (auto grupa : {QPalette::Active, QPalette::Inactive}) {
        // Both colour groups are set, so the selection shows whether or not the grid has the
        // focus.
        paleta.setColor(grupa, QPalette::Highlight, grupa == QPalette::Active ? KolorZaznaczenia : KolorZaznaczeniaBezFokusu);
        paleta.setColor(grupa, QPalette::HighlightedText, Qt::black);
    }
    setPalette(paleta);

    QHeaderView *kolumny = horizontalHeader();
    kolumny->setMinimumSectionSize(MinimalnaSzerokosc);
    kolumny->setHighlightSections(false);
    // Heights are the rules' own, not the contents'.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A minimum of 1 lets the rules make rows as low as they ask without the header enlarging
    // them.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(kolumny, &QHeaderView::sectionResized, this,
            [this](int sekcja, int, int szerokosc) { poZmianieSzerokosci(sekcja, szerokosc); });
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Saved before the reset, since after it the current index is gone.
        m_komorkaPrzed = biezacaKomorka();
        m_przewiniecie = verticalScrollBar()->value();
    });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] {
        zastosujRysunek();
        // A zero row means no current cell was saved; a cell that no longer exists after the
        // rebuild gives an invalid index.
        if (const auto [w, k] = m_komorkaPrzed; w > 0)
            setCurrentIndex(modelArkusza()->indeksKomorki(w, k));
        verticalScrollBar()->setValue(m_przewiniecie);
    });
    // Applied once here too, as the workbook model gives every sheet its rules when it is built.
    zastosujRysunek();
}

ModelArkusza *WidokArkusza::modelArkusza() const
{
    return static_cast<ModelArkusza *>(model());
}

int WidokArkusza::skaluj(double piksele) const
{
    return int(std::lround(piksele * m_kosztorys.skalaDpi()));
}

void WidokArkusza::zastosujRysunek()
{
    const SiatkaArkusza *s = modelArkusza()->siatka();
    if (!s)
        return;
    // Raised while the rules size columns, so poZmianieSzerokosci does not store those widths as
    // the user's.
    m_ustawiaSzerokosci = true;
    // Spans are cleared and set again, as the rows they covered may have changed.
    clearSpans();

    QHeaderView *wiersze = verticalHeader();
    // A header with updates on finds the on-screen place of every section it resizes,
    // which costs a walk over all the rows before it: thousands of rows would take that
    // walk thousands of times.
    wiersze->setUpdatesEnabled(false);
    const int wysokosc = skaluj(WysokoscWiersza);
    wiersze->setDefaultSectionSize(wysokosc);
    // Row 0 of the sheet is the horizontal header, so its height factor sizes the header.
    horizontalHeader()->setFixedHeight(skaluj(WysokoscWiersza * s->wysokosc(0)));
    // Column 0 is the row-number column, now the vertical header, kept at least MinimalnaSzerokosc
    // wide.
    wiersze->setFixedWidth(std::max(s->szerokosc(0), MinimalnaSzerokosc));
    for (int w = 1; w < s->wiersze(); ++w) {
        // Only rows whose factor differs from 1 are resized; the others keep the default size set
        // above.
        if (const double czynnik = s->wysokosc(w); czynnik != 1.0)
            wiersze->resizeSection(w - 1, skaluj(WysokoscWiersza * czynnik));
        // A merge from column 2 to 4 of sheet row 5 becomes a span at model row 4, model column 1,
        // three cells wide.
        if (const auto [od, dokad] = s->scalenie(w); dokad > od)
            setSpan(w - 1, od - 1, 1, dokad - od + 1);
    }
    wiersze->setUpdatesEnabled(true);
    for (int k = 1; k < s->kolumny(); ++k) {
        setColumnHidden(k - 1, s->ukryta(k));
        horizontalHeader()->resizeSection(k - 1, s->szerokosc(k));
    }
    m_ustawiaSzerokosci = false;
}

void WidokArkusza::poZmianieSzerokosci(int kolumna, int szerokosc)
{
    // Hiding a column sets its section to 0; the sheet keeps the width it had.
    if (m_ustawiaSzerokosci || isColumnHidden(kolumna))
        return;
    // Sheet columns count from 1 and model columns from 0; the stored width is never below
    // MinimalnaSzerokosc.
    m_kosztorys.ustawSzerokosc(m_nr, kolumna + 1, std::max(szerokosc, MinimalnaSzerokosc));
}

std::pair<int, int> WidokArkusza::biezacaKomorka() const
{
    const QModelIndex i = currentIndex();
    // (0, 0) means no current cell; no sheet cell of the model is in row 0, as that row is the
    // header.
    return i.isValid() ? std::pair{ModelArkusza::wierszArkusza(i), ModelArkusza::kolumnaArkusza(i)} : std::pair{0, 0};
}

void WidokArkusza::ustawBiezacaKomorke(int wiersz, int kolumna)
{
    const QModelIndex i = modelArkusza()->indeksKomorki(wiersz, kolumna);
    // Invalid for a cell outside the model, such as the header row 0, and then nothing moves.
    if (i.isValid()) {
        setCurrentIndex(i);
        scrollTo(i);
    }
}

void WidokArkusza::zakonczEdycje()
{
    // Only while the view is editing: the open editor's text is committed first, so it reaches
    // setData before the editor closes.
    if (QWidget *edytor = m_delegat->otwartyEdytor(); edytor && state() == EditingState) {
        commitData(edytor);
        closeEditor(edytor, QAbstractItemDelegate::NoHint);
    }
}

void WidokArkusza::dopasujSzerokosci()
{
    for (int k = 0; k < model()->columnCount(); ++k) {
        if (isColumnHidden(k))
            continue;
        const int tresc = std::max(sizeHintForColumn(k), horizontalHeader()->sectionSizeHint(k));
        // 40 pixels on top of the larger of contents and caption; with m_ustawiaSzerokosci not
        // raised, these widths are stored in the workbook like a user's drag.
        horizontalHeader()->resizeSection(k, tresc + 40);
    }
    setFocus();
}

QString WidokArkusza::zaznaczonyTekst() const
{
    // Row by row, each row's columns in order.
    std::map<int, std::map<int, QString>> komorki;
    for (const QModelIndex &i : selectedIndexes())
        if (!isColumnHidden(i.column()))
            komorki[i.row()][i.column()] = i.data(Qt::DisplayRole).toString();
    QStringList linie;
    for (const auto &[wiersz, kolumny] : komorki) {
        QStringList pola;
        for (const auto &[kolumna, tekst] : kolumny)
            pola << tekst;
        // Cells of a row are joined by tabs and rows by newlines; cells missing from a ragged
        // selection are closed up, not padded.
        linie << pola.join(u'\t');
    }
    return linie.join(u'\n');
}
