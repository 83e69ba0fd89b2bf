/*
 * Sets up a single-row-selection tree over a ModelDrzewaKosztow and makes every non-item node span
 * its first column, both when the model resets and when rows are inserted. It selects nodes by
 * pointer, expanding their ancestors. It ignores presses and releases made with Ctrl, and it
 * recolours the selection on each focus change.
 */
#include "widok_drzewa_kosztow.h"

#include "model_drzewa_kosztow.h"

#include <QHeaderView>
#include <QMouseEvent>

WidokDrzewaKosztow::WidokDrzewaKosztow(QWidget *rodzic) : QTreeView(rodzic)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click does not expand or collapse; it is kept for the wezelDwuklik signal.
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    ustawKolorZaznaczenia();
}

void WidokDrzewaKosztow::ustawModel(ModelDrzewaKosztow *model)
{
    m_model = model;
    setModel(model);
    header()->setStretchLastSection(false);
    // Column 1 takes the spare width; the others keep the fixed widths set here.
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    setColumnWidth(0, 300);
    setColumnWidth(2, 80);
    setColumnWidth(3, 80);
    setColumnWidth(4, 90);
    // The view forgets its spans on a reset; stages and groups span their rows again.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { rozciagnij({}, 0, m_model->rowCount()); });
    // rowsInserted gives an inclusive range; e.g. rows 3..5 make od 3 and count 3.
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &rodzic, int od, int doWiersza) { rozciagnij(rodzic, od, doWiersza - od + 1); });
}

void WidokDrzewaKosztow::rozciagnij(const QModelIndex &rodzic, int od, int ile)
{
    // Nodes of every kind but Pozycja span their row, and spanning continues through their
    // children; a Pozycja is neither spanned nor descended into.
    for (int w = od; w < od + ile; ++w) {
        const QModelIndex i = m_model->index(w, 0, rodzic);
        const WezelKosztow *wezel = m_model->wezel(i);
        if (wezel->rodzaj == RodzajWezla::Pozycja)
            continue;
        setFirstColumnSpanned(w, rodzic, true);
        rozciagnij(i, 0, m_model->rowCount(i));
    }
}

WezelKosztow *WidokDrzewaKosztow::biezacy() const
{
    // Before a model is set there is no selection model, and the result is nullptr.
    const QModelIndexList wybrane = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return wybrane.isEmpty() ? nullptr : m_model->wezel(wybrane.first());
}

void WidokDrzewaKosztow::wybierz(const WezelKosztow *wezel)
{
    const QModelIndex i = m_model->indeks(wezel);
    // A node the model cannot find clears the selection.
    if (!i.isValid()) {
        selectionModel()->clear();
        return;
    }
    for (QModelIndex r = i.parent(); r.isValid(); r = r.parent())
        expand(r);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
}

void WidokDrzewaKosztow::mousePressEvent(QMouseEvent *zdarzenie)
{
    // With Ctrl held a press only takes the focus and the release is swallowed, so the selection
    // stays as it was.
    if (zdarzenie->modifiers() & Qt::ControlModifier) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QTreeView::mousePressEvent(zdarzenie);
}

void WidokDrzewaKosztow::mouseReleaseEvent(QMouseEvent *zdarzenie)
{
    if (zdarzenie->modifiers() & Qt::ControlModifier)
        return;
    QTreeView::mouseReleaseEvent(zdarzenie);
}

void WidokDrzewaKosztow::mouseDoubleClickEvent(QMouseEvent *zdarzenie)
{
    QTreeView::mouseDoubleClickEvent(zdarzenie);
    // The base class runs first. The signal follows only for a plain left double click on an item.
    if (zdarzenie->button() == Qt::LeftButton && !(zdarzenie->modifiers() & Qt::ControlModifier) &&
        indexAt(zdarzenie->position().toPoint()).isValid())
        emit wezelDwuklik();
}

void WidokDrzewaKosztow::focusInEvent(QFocusEvent *zdarzenie)
{
    // The base call comes first so hasFocus() already reports the new state when the colour is
    // chosen.
    QTreeView::focusInEvent(zdarzenie);
    ustawKolorZaznaczenia();
    emit fokusZmieniony();
}

void WidokDrzewaKosztow::focusOutEvent(QFocusEvent *zdarzenie)
{
    QTreeView::focusOutEvent(zdarzenie);
    ustawKolorZaznaczenia();
    emit fokusZmieniony();
}

void WidokDrzewaKosztow::ustawKolorZaznaczenia()
{
    QPalette p = palette();
    // Sky blue with the focus, silver without, set for both colour groups so window activation
    // does not change it.
    const QColor kolor = hasFocus() ? QColor(0x87, 0xCE, 0xEB) : QColor(0xC0, 0xC0, 0xC0);
    p.setColor(QPalette::Active, QPalette::Highlight, kolor);
    p.setColor(QPalette::Inactive, QPalette::Highlight, kolor);
    p.setColor(QPalette::Active, QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    setPalette(p);
}
