/*
 * A flat, read-only table model over copies of a document's columns and rows. Cell text comes from
 * the rows and alignment from the columns. Highlighted rows are drawn bold on the same light grey
 * used on paper.
 */
#include "model_dokumentu.h"

#include <QBrush>
#include <QFont>

ModelDokumentu::ModelDokumentu(std::vector<KolumnaDokumentu> kolumny, std::vector<WierszDokumentu> wiersze, QObject *rodzic)
    : QAbstractTableModel(rodzic), m_kolumny(std::move(kolumny)), m_wiersze(std::move(wiersze))
{
}

int ModelDokumentu::rowCount(const QModelIndex &rodzic) const
{
    // Flat table: only the invisible root has rows.
    return rodzic.isValid() ? 0 : int(m_wiersze.size());
}

int ModelDokumentu::columnCount(const QModelIndex &rodzic) const
{
    return rodzic.isValid() ? 0 : int(m_kolumny.size());
}

QVariant ModelDokumentu::data(const QModelIndex &indeks, int rola) const
{
    if (!indeks.isValid())
        return {};
    const WierszDokumentu &w = m_wiersze[size_t(indeks.row())];
    switch (rola) {
    case Qt::DisplayRole:
        // value() gives an empty string for a column beyond the row's cells, so short rows show
        // blanks.
        return w.komorki.value(indeks.column());
    case Qt::TextAlignmentRole:
        // Vertical centring is added to each column's own horizontal alignment.
        return int(m_kolumny[size_t(indeks.column())].wyrownanie | Qt::AlignVCenter);
    case Qt::FontRole:
        if (w.wyrozniony) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::BackgroundRole:
        return w.wyrozniony ? QVariant(QBrush(QColor(242, 242, 242))) : QVariant();
    default:
        return {};
    }
}

QVariant ModelDokumentu::headerData(int sekcja, Qt::Orientation orientacja, int rola) const
{
    // Only horizontal display headers come from the columns; everything else falls back to the
    // base class.
    if (orientacja == Qt::Horizontal && rola == Qt::DisplayRole && sekcja >= 0 && sekcja < int(m_kolumny.size()))
        return m_kolumny[size_t(sekcja)].naglowek;
    return QAbstractTableModel::headerData(sekcja, orientacja, rola);
}
