#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class ModelEdytora;

// The record editor's in-place editors, one kind per type keyword, and its check boxes,
// which toggle on a click near the cell's left edge.
class DelegatEdytora : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegatEdytora(ModelEdytora &model, QObject *rodzic = nullptr);

    // The open in-place editor, if any.
    QWidget *edytor() const { return m_edytor; }
    // Closes the open editor: with its text written into the cell, or thrown away.
    void zamknijEdytor(bool zatwierdz);

    QWidget *createEditor(QWidget *rodzic, const QStyleOptionViewItem &opcje, const QModelIndex &indeks) const override;
    void setEditorData(QWidget *edytor, const QModelIndex &indeks) const override;
    void setModelData(QWidget *edytor, QAbstractItemModel *model, const QModelIndex &indeks) const override;
    bool editorEvent(QEvent *zdarzenie, QAbstractItemModel *model, const QStyleOptionViewItem &opcje, const QModelIndex &indeks) override;

private:
    ModelEdytora &m_model;
    mutable QPointer<QWidget> m_edytor;
};
