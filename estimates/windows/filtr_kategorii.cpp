/*
 * A combo box turned into a multi-check list. Each category is a checkable item of its own model.
 * Event filters on the popup's viewport and view toggle items instead of selecting them. The
 * model's itemChanged signal rewrites the read-only text from the checked items. Closing the popup
 * emits zamknieto, which is the owner's cue to read zaznaczone.
 */
#include "filtr_kategorii.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace {

// Rows shown before the popup scrolls.
constexpr int NajwiecejWierszy = 16;

} // namespace

FiltrKategorii::FiltrKategorii(QWidget *rodzic) : QComboBox(rodzic), m_kategorie(new QStandardItemModel(this))
{
    setModel(m_kategorie);
    // An editable box shows a text of our own; the user cannot type into it.
    setEditable(true);
    lineEdit()->setReadOnly(true);
    lineEdit()->setPlaceholderText(QStringLiteral("Kategoria"));
    setToolTip(QStringLiteral("Kategoria"));
    setMaxVisibleItems(NajwiecejWierszy);
    // All three filters are handled in eventFilter: the viewport for clicks, the view for Space,
    // and the line edit for opening.
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
    lineEdit()->installEventFilter(this);
    // Each tick refreshes the text.
    connect(m_kategorie, &QStandardItemModel::itemChanged, this, &FiltrKategorii::pokazZaznaczone);
}

void FiltrKategorii::ustawKategorie(const QStringList &kategorie)
{
    // Blocked so that building the list triggers no refresh per item; one refresh follows at the
    // end.
    QSignalBlocker blokada(m_kategorie);
    m_kategorie->clear();
    for (const QString &k : kategorie) {
        auto *pozycja = new QStandardItem(k);
        pozycja->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        pozycja->setCheckState(Qt::Unchecked);
        m_kategorie->appendRow(pozycja);
    }
    // With no current item, the box shows the joined checked text, or the placeholder when it is
    // empty.
    setCurrentIndex(-1);
    pokazZaznaczone();
}

QStringList FiltrKategorii::zaznaczone() const
{
    QStringList wynik;
    for (int i = 0; i < m_kategorie->rowCount(); ++i)
        if (m_kategorie->item(i)->checkState() == Qt::Checked)
            wynik << m_kategorie->item(i)->text();
    return wynik;
}

void FiltrKategorii::zaznacz(const QStringList &kategorie)
{
    {
        QSignalBlocker blokada(m_kategorie);
        for (int i = 0; i < m_kategorie->rowCount(); ++i)
            m_kategorie->item(i)->setCheckState(kategorie.contains(m_kategorie->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }
    pokazZaznaczone();
}

void FiltrKategorii::pokazZaznaczone()
{
    lineEdit()->setText(zaznaczone().join(QStringLiteral(", ")));
    lineEdit()->setCursorPosition(0);
}

void FiltrKategorii::showPopup()
{
    QComboBox::showPopup();
    // As wide as the box, whatever the longest category.
    if (QWidget *okno = view()->window(); okno->width() != width())
        okno->setFixedWidth(width());
}

void FiltrKategorii::hidePopup()
{
    // Read before hiding, so zamknieto is sent only when a popup was really open.
    const bool byla = view()->isVisible();
    QComboBox::hidePopup();
    // Choosing an item would replace the text with that item's.
    pokazZaznaczone();
    if (byla)
        emit zamknieto();
}

bool FiltrKategorii::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    const auto przelacz = [this](const QModelIndex &indeks) {
        if (QStandardItem *pozycja = m_kategorie->itemFromIndex(indeks))
            pozycja->setCheckState(pozycja->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
    // Consuming the release keeps QComboBox from choosing the row and closing the list. A click
    // where no item is found toggles nothing.
    if (obiekt == view()->viewport() && zdarzenie->type() == QEvent::MouseButtonRelease) {
        przelacz(view()->indexAt(static_cast<QMouseEvent *>(zdarzenie)->position().toPoint()));
        return true;
    }
    // Only Space is taken; other keys, such as Enter and Escape, still reach the view.
    if (obiekt == view() && zdarzenie->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent *>(zdarzenie)->key() == Qt::Key_Space) {
            przelacz(view()->currentIndex());
            return true;
        }
    }
    // A click into the text opens the list, as on the arrow.
    if (obiekt == lineEdit() && zdarzenie->type() == QEvent::MouseButtonPress) {
        showPopup();
        return true;
    }
    return QComboBox::eventFilter(obiekt, zdarzenie);
}
