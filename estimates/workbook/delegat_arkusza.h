#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

// Edits a sheet cell in a line editor: number cells take only digits, spaces and a decimal
// comma or point as they are typed (the engine then makes the number canonical or refuses
// it), text cells anything. A cell whose text does not fit shows the whole text as a hint.
class DelegatArkusza : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *rodzic, const QStyleOptionViewItem &opcje, const QModelIndex &indeks) const override;
    bool helpEvent(QHelpEvent *zdarzenie, QAbstractItemView *widok, const QStyleOptionViewItem &opcje, const QModelIndex &indeks) override;

    // The editor open now, if any.
    QWidget *otwartyEdytor() const { return m_edytor; }

private:
    mutable QPointer<QWidget> m_edytor;
};

// Whether the text, drawn as the cell draws it, is wider than the cell.
bool TekstNieMiesciSie(const QString &tekst, const QFont &czcionka, int szerokoscKomorki);
