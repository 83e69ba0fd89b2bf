/*
 * Wraps a QTableView over a ModelZbioru built on the given Dataset and keeps the view's current
 * row and the dataset's in step both ways. Moving the view's cursor moves the dataset, and
 * pokazBiezacy moves the cursor to the dataset's row, also right after rows are removed. Around
 * that the grid guards column moves and widths, recolours the selection on focus changes, zooms
 * the font with Ctrl+wheel and searches visible cells from a bar under the grid. It also copies,
 * saves and restores what the header shows. kolumnyWidoczne, kopiuj, uklad and szukaj walk the
 * header by visual position and map each to its logical column, so the user's order and hidden
 * columns count.
 */
#include "siatka_danych.h"

#include "model_zbioru.h"

#include "db/dataset.h"
#include "db/uslugi_danych.h"
#include "util/plik_ini.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

const QColor Blekitny(166, 202, 240); // sky blue
const QColor Srebrny(192, 192, 192);
// Added above and below the font height in ustawWysokoscWierszy.
constexpr int OdstepTekstu = 2; // vertical text offset in a cell
// Zoom steps are point-size offsets from the font the view had at construction; this range bounds
// m_zoom.
constexpr int ZoomMin = -5;
constexpr int ZoomMax = 10;

} // namespace

// The model takes the column list and is parented to the grid; the column's logical index is its
// position in that list.
SiatkaDanych::SiatkaDanych(Dataset &zbior, QList<OpisKolumny> kolumny, QWidget *rodzic)
    : QWidget(rodzic), m_zbior(zbior), m_model(new ModelZbioru(zbior, std::move(kolumny), this)), m_widok(new QTableView(this))
{
    m_widok->setObjectName(QStringLiteral("DBGrid1"));
    // While a row goes, the view moves its cursor to a neighbour; the dataset's choice (the
    // row that takes its place) holds instead. Connected before the view's own handlers.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_usuwanie = true; });
    // The removal is over, so the view's cursor is put back on the dataset's current row.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        m_usuwanie = false;
        pokazBiezacy();
    });
    // selectionModel() exists only once a model is set, so the currentRowChanged connection below
    // must come after this line.
    m_widok->setModel(m_model);
    m_widok->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_widok->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Cells are never edited in place; the grid only browses.
    m_widok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_widok->setWordWrap(false);
    // The vertical header stays in use though hidden: its default section size is the row height
    // that column widths and saved layouts read.
    m_widok->verticalHeader()->hide();
    m_widok->setContextMenuPolicy(Qt::ActionsContextMenu);
    QHeaderView *naglowek = m_widok->horizontalHeader();
    naglowek->setSectionsMovable(true);
    // Clicks on the header do not sort; a sort is requested through naglowekDwuklik and shown by
    // pokazSortowanie.
    naglowek->setSectionsClickable(false);
    naglowek->setHighlightSections(false);
    naglowek->setStretchLastSection(false);
    naglowek->setSortIndicatorShown(false);
    const QList<OpisKolumny> &k = m_model->kolumny();
    // Initial widths and hidden flags come from the column descriptions, by logical index.
    for (int i = 0; i < k.size(); ++i) {
        naglowek->resizeSection(i, k[i].szerokosc);
        naglowek->setSectionHidden(i, k[i].ukryta);
    }
    // The unzoomed point size; zoom() adds m_zoom to it rather than compounding changes.
    m_rozmiarCzcionki = m_widok->font().pointSize();

    // The first column stays first.
    connect(naglowek, &QHeaderView::sectionMoved, this, [this, naglowek](int logiczna, int z, int na) {
        // A move from or to visual position 0 is undone by moving it straight back; e.g. dragging
        // the column at position 3 to 0 runs moveSection(0, 3). The blocker keeps that undo from
        // re-entering this handler.
        if (z == 0 || na == 0) {
            QSignalBlocker blokada(naglowek);
            naglowek->moveSection(na, z);
        }
        Q_UNUSED(logiczna);
    });
    // A column narrower than a row is high is widened to the row height. A width of 0 means the
    // section was hidden, so hiding is left alone. The correction waits for the event loop instead
    // of resizing from inside the header's own signal.
    connect(naglowek, &QHeaderView::sectionResized, this, [this, naglowek](int logiczna, int, int nowa) {
        const int minimum = m_widok->verticalHeader()->defaultSectionSize();
        if (nowa > 0 && nowa < minimum)
            QTimer::singleShot(0, this, [naglowek, logiczna, minimum] { naglowek->resizeSection(logiczna, minimum); });
    });
    // The header handles double clicks itself once sections are not clickable, so this is the only
    // path to a sort request.
    connect(naglowek, &QHeaderView::sectionDoubleClicked, this, [this](int kolumna) {
        // Beside the last column the header reports -1.
        if (kolumna >= 0 && kolumna < m_model->columnCount())
            emit naglowekDwuklik(kolumna);
    });
    connect(m_widok, &QTableView::doubleClicked, this, &SiatkaDanych::wierszDwuklik);
    // View to dataset: only a real move to another row is passed on. It is skipped during a
    // removal and when the dataset is already there, so a move made by pokazBiezacy does not echo
    // back.
    connect(m_widok->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &biezacy) {
        if (!m_usuwanie && biezacy.isValid() && biezacy.row() != m_zbior.biezacy())
            m_zbior.przejdz(biezacy.row());
    });

    // The search bar is built once and stays hidden until pokazSszukanie shows it.
    m_pasekSzukania = new QWidget(this);
    auto *pasek = new QHBoxLayout(m_pasekSzukania);
    pasek->setContentsMargins(2, 2, 2, 2);
    pasek->setSpacing(2);
    auto *zamknij = new QToolButton(m_pasekSzukania);
    zamknij->setText(QStringLiteral("×"));
    zamknij->setFixedWidth(17);
    zamknij->setToolTip(QStringLiteral("Zamknij"));
    m_szukany = new QLineEdit(m_pasekSzukania);
    m_szukany->setFixedWidth(200);
    auto *nastepny = new QPushButton(QStringLiteral("Następny"), m_pasekSzukania);
    auto *poprzedni = new QPushButton(QStringLiteral("Poprzedni"), m_pasekSzukania);
    // Not auto-default, so Enter in a dialog holding the grid does not press them.
    nastepny->setAutoDefault(false);
    poprzedni->setAutoDefault(false);
    m_wynikSzukania = new QLabel(m_pasekSzukania);
    pasek->addWidget(zamknij);
    pasek->addWidget(m_szukany);
    pasek->addWidget(nastepny);
    pasek->addWidget(poprzedni);
    pasek->addWidget(m_wynikSzukania);
    pasek->addStretch();
    m_pasekSzukania->hide();
    connect(zamknij, &QToolButton::clicked, this, &SiatkaDanych::ukryjSzukanie);
    // textEdited fires only on user typing, so text set from code starts no search.
    connect(m_szukany, &QLineEdit::textEdited, this, &SiatkaDanych::szukaj);
    connect(nastepny, &QPushButton::clicked, this, [this] { przejdzDoWystapienia(1); });
    connect(poprzedni, &QPushButton::clicked, this, [this] { przejdzDoWystapienia(-1); });

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(m_widok);
    uklad->addWidget(m_pasekSzukania);

    // The view and the search field are watched for focus changes (selection colour), the viewport
    // for wheel events (zoom), and the field for Up and Down keys (step through hits).
    m_widok->installEventFilter(this);
    m_widok->viewport()->installEventFilter(this);
    m_szukany->installEventFilter(this);
    // Zoom steps restart this 10 ms single shot, so several quick wheel steps recompute the row
    // height once.
    m_timerWysokosci.setSingleShot(true);
    m_timerWysokosci.setInterval(10);
    connect(&m_timerWysokosci, &QTimer::timeout, this, &SiatkaDanych::ustawWysokoscWierszy);
    // Runs once now so the first rows already have the font-based height and the colour matches
    // the current focus.
    ustawWysokoscWierszy();
    ustawKolorZaznaczenia();
}

bool SiatkaDanych::maFokus() const
{
    return m_widok->hasFocus() || m_szukany->hasFocus();
}

// Dataset to view. A negative dataset row leaves the view as it is, and a cursor already on that
// row is not touched. Otherwise the cursor keeps its column, or takes the logical column shown
// first when there is none, and the row is selected and scrolled into view.
void SiatkaDanych::pokazBiezacy()
{
    const int wiersz = m_zbior.biezacy();
    if (wiersz < 0)
        return;
    const QModelIndex teraz = m_widok->currentIndex();
    if (teraz.row() == wiersz && teraz.isValid())
        return;
    int kolumna = teraz.isValid() ? teraz.column() : m_widok->horizontalHeader()->logicalIndex(0);
    const QModelIndex cel = m_model->index(wiersz, kolumna);
    m_widok->selectionModel()->setCurrentIndex(cel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_widok->scrollTo(cel);
}

// Only the first space-separated word of the sort's field names the column. A field no column
// shows gives -1, which hides the indicator.
void SiatkaDanych::pokazSortowanie(const QString &sortowanie)
{
    const KolumnaSortowania s = CzytajSortowanie(sortowanie);
    const int kolumna = m_model->kolumnaPola(s.pole.section(u' ', 0, 0));
    QHeaderView *naglowek = m_widok->horizontalHeader();
    naglowek->setSortIndicatorShown(kolumna >= 0);
    // Qt draws the descending arrow pointing down; the list shows the sort's direction.
    naglowek->setSortIndicator(kolumna, s.malejaco ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Row height is the font height plus 2 × 2 px plus 5; e.g. a 16 px font gives 25. It is also the
// minimum, so rows never shrink below it.
void SiatkaDanych::ustawWysokoscWierszy()
{
    const int wysokosc = m_widok->fontMetrics().height() + 2 * OdstepTekstu + 5;
    m_widok->verticalHeader()->setMinimumSectionSize(wysokosc);
    m_widok->verticalHeader()->setDefaultSectionSize(wysokosc);
    m_widok->viewport()->update();
}

// Visible columns in the order the user sees them, each described as the model has it.
QList<OpisKolumny> SiatkaDanych::kolumnyWidoczne() const
{
    QList<OpisKolumny> wynik;
    const QHeaderView *naglowek = m_widok->horizontalHeader();
    for (int v = 0; v < naglowek->count(); ++v) {
        const int k = naglowek->logicalIndex(v);
        if (!naglowek->isSectionHidden(k))
            wynik << m_model->kolumny()[k];
    }
    return wynik;
}

// Empty when the view has no current cell.
QString SiatkaDanych::biezacePole() const
{
    const QModelIndex i = m_widok->currentIndex();
    return i.isValid() ? m_model->kolumny()[i.column()].FieldName : QString();
}

// numerWiersza counts from 1. At dataset row 0 it is 1; a row being inserted into a 12-row dataset
// shows 13.
ZrodloEdycji SiatkaDanych::zrodloEdycji() const
{
    ZrodloEdycji z;
    z.kolumny = kolumnyWidoczne();
    z.zbior = &m_zbior;
    // A new row stands after the last one.
    z.numerWiersza = m_zbior.stan() == Dataset::Wstawianie ? m_zbior.liczbaWierszy() + 1 : m_zbior.biezacy() + 1;
    z.biezacePole = biezacePole();
    z.siatka = m_widok;
    return z;
}

TabelaWydruku SiatkaDanych::tabelaWydruku() const
{
    return TabelaZWidoku(*m_widok);
}

void SiatkaDanych::kopiuj() const
{
    const QHeaderView *naglowek = m_widok->horizontalHeader();
    // Whole selected rows; with none, the current row alone. Sorting by row puts the copy in grid
    // order whatever order the rows were picked in.
    QModelIndexList zaznaczone = m_widok->selectionModel()->selectedRows();
    if (zaznaczone.isEmpty() && m_widok->currentIndex().isValid())
        zaznaczone << m_widok->currentIndex();
    std::sort(zaznaczone.begin(), zaznaczone.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QStringList wiersze;
    for (const QModelIndex &i : zaznaczone) {
        QStringList komorki;
        // Each row becomes its visible cells in visual order joined by tabs, and rows are joined
        // by newlines with none at the end. With nothing selected or current, the clipboard gets
        // empty text.
        for (int v = 0; v < naglowek->count(); ++v) {
            const int k = naglowek->logicalIndex(v);
            if (!naglowek->isSectionHidden(k))
                komorki << m_model->index(i.row(), k).data().toString();
        }
        wiersze << komorki.join(u'\t');
    }
    QApplication::clipboard()->setText(wiersze.join(u'\n'));
}

// All columns, hidden ones included, in visual order, each with its field name, width and hidden
// flag, plus row height and zoom.
UkladSiatki SiatkaDanych::uklad() const
{
    UkladSiatki u;
    const QHeaderView *naglowek = m_widok->horizontalHeader();
    for (int v = 0; v < naglowek->count(); ++v) {
        const int k = naglowek->logicalIndex(v);
        u.kolumny.push_back({m_model->kolumny()[k].FieldName, naglowek->sectionSize(k), naglowek->isSectionHidden(k)});
    }
    u.wysokoscWiersza = m_widok->verticalHeader()->defaultSectionSize();
    u.zoom = m_zoom;
    return u;
}

// Header signals are blocked, so neither the first-column guard nor the minimum-width handler
// reacts to these moves and resizes.
void SiatkaDanych::zastosujUklad(const UkladSiatki &u)
{
    QHeaderView *naglowek = m_widok->horizontalHeader();
    QSignalBlocker blokada(naglowek);
    // Each saved field whose column the model knows is moved to visual position v; unknown fields
    // are skipped. A width of 0 or less keeps the current width.
    for (int v = 0; v < int(u.kolumny.size()); ++v) {
        const int k = m_model->kolumnaPola(u.kolumny[size_t(v)].pole);
        if (k < 0)
            continue;
        naglowek->moveSection(naglowek->visualIndex(k), v);
        if (u.kolumny[size_t(v)].szerokosc > 0)
            naglowek->resizeSection(k, u.kolumny[size_t(v)].szerokosc);
    }
    // Zoom is applied as a difference, so zoom() still clamps it to the allowed range.
    if (u.zoom != m_zoom)
        zoom(u.zoom - m_zoom);
    if (u.wysokoscWiersza > 0)
        m_widok->verticalHeader()->setDefaultSectionSize(u.wysokoscWiersza);
}

void SiatkaDanych::czytajUklad(const PlikIni &ini, const QString &sekcja, bool tylkoSzerokosci)
{
    // The current layout is the starting point, so whatever the options file lacks keeps its
    // present value.
    UkladSiatki u = uklad();
    if (tylkoSzerokosci)
        CzytajSzerokosciKolumn(ini, sekcja, u);
    else
        CzytajUkladSiatki(ini, sekcja, u);
    zastosujUklad(u);
}

void SiatkaDanych::zapiszUklad(PlikIni &ini, const QString &sekcja) const
{
    ZapiszUkladSiatki(ini, sekcja, uklad());
}

bool SiatkaDanych::szukanieWidoczne() const
{
    return m_pasekSzukania->isVisible();
}

// The old text is selected so typing replaces it, and the search runs at once with whatever text
// is there.
void SiatkaDanych::pokazSzukanie()
{
    m_pasekSzukania->show();
    m_szukany->setFocus();
    m_szukany->selectAll();
    szukaj();
}

void SiatkaDanych::ukryjSzukanie()
{
    // Already hidden: no focus change and no szukanieZamkniete signal.
    if (m_pasekSzukania->isHidden())
        return;
    m_pasekSzukania->hide();
    m_widok->setFocus();
    emit szukanieZamkniete();
}

// Focus changes on the view or the search field recolour the selection. Ctrl+wheel on the viewport
// zooms one step per event whatever the delta, and Up or Down in the search field steps to the
// next or previous hit; these two are consumed. Everything else goes on to the base class.
bool SiatkaDanych::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const QEvent::Type typ = zdarzenie->type();
    if ((obiekt == m_widok || obiekt == m_szukany) && (typ == QEvent::FocusIn || typ == QEvent::FocusOut)) {
        ustawKolorZaznaczenia();
        emit fokusZmieniony();
    } else if (obiekt == m_widok->viewport() && typ == QEvent::Wheel) {
        auto *kolko = static_cast<QWheelEvent *>(zdarzenie);
        if (kolko->modifiers() & Qt::ControlModifier) {
            zoom(kolko->angleDelta().y() > 0 ? 1 : -1);
            return true;
        }
    } else if (obiekt == m_szukany && typ == QEvent::KeyPress) {
        const int klawisz = static_cast<QKeyEvent *>(zdarzenie)->key();
        if (klawisz == Qt::Key_Down || klawisz == Qt::Key_Up) {
            przejdzDoWystapienia(klawisz == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}

// Active and Inactive groups get the same colour, so only maFokus decides it, not whether the
// window is active.
void SiatkaDanych::ustawKolorZaznaczenia()
{
    QPalette paleta = m_widok->palette();
    const QColor kolor = maFokus() ? Blekitny : Srebrny;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        paleta.setColor(g, QPalette::Highlight, kolor);
        paleta.setColor(g, QPalette::HighlightedText, Qt::black);
    }
    m_widok->setPalette(paleta);
}

// Only visible columns are searched, in visual order. ZnajdzWystapienia sees them as 0..n-1, and
// the loop below maps each hit's column back through kolumny. The starting hit comes from
// WystapienieOd with the current row, or row 0, and step 0 shows it.
void SiatkaDanych::szukaj()
{
    const QHeaderView *naglowek = m_widok->horizontalHeader();
    std::vector<int> kolumny;
    for (int v = 0; v < naglowek->count(); ++v)
        if (!naglowek->isSectionHidden(naglowek->logicalIndex(v)))
            kolumny.push_back(naglowek->logicalIndex(v));
    m_wystapienia = ZnajdzWystapienia(
        m_model->rowCount(), int(kolumny.size()), [&](int w, int k) { return m_model->index(w, kolumny[size_t(k)]).data().toString(); },
        m_szukany->text());
    // Occurrences refer to logical columns from here on.
    for (Wystapienie &w : m_wystapienia)
        w.kolumna = kolumny[size_t(w.kolumna)];
    const QModelIndex teraz = m_widok->currentIndex();
    m_wystapienie = WystapienieOd(m_wystapienia, teraz.isValid() ? teraz.row() : 0, 0);
    przejdzDoWystapienia(0);
}

void SiatkaDanych::przejdzDoWystapienia(int krok)
{
    const int liczba = int(m_wystapienia.size());
    if (liczba > 0) {
        // Wraps in both directions; e.g. with 5 hits, from 0 a step of -1 gives ((-1 % 5) + 5) % 5
        // = 4, and from 4 a step of 1 gives 0.
        m_wystapienie = ((m_wystapienie + krok) % liczba + liczba) % liczba;
        const Wystapienie &w = m_wystapienia[size_t(m_wystapienie)];
        const QModelIndex cel = m_model->index(w.wiersz, w.kolumna);
        m_widok->selectionModel()->setCurrentIndex(cel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_widok->scrollTo(cel);
    }
    // The label is updated even when there are no hits.
    m_wynikSzukania->setText(OpisWystapien(m_wystapienie, liczba));
}

void SiatkaDanych::zoom(int krok)
{
    // Clamped to -5..10; a step that changes nothing returns early. The point size never drops
    // below 4: a base of 8 at zoom -5 gives 4, not 3.
    const int nowy = std::clamp(m_zoom + krok, ZoomMin, ZoomMax);
    if (nowy == m_zoom)
        return;
    m_zoom = nowy;
    QFont czcionka = m_widok->font();
    czcionka.setPointSize(std::max(4, m_rozmiarCzcionki + m_zoom));
    m_widok->setFont(czcionka);
    // The row height follows through the timer, after the new font has taken effect.
    m_timerWysokosci.start();
}
