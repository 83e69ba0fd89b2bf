/*
 * Adapts a Dataset to a Qt table model. The constructor relays the dataset's reset, insert, remove
 * and row-change announcements as the matching model notifications, so attached views stay in step
 * without any manual reload. Rows come from the dataset's row count while it is open and columns
 * from the descriptor list. Each cell's text comes from TekstWWykazie with the descriptor's
 * alignment, and an optional predicate greys whole rows.
 */
#include "model_zbioru.h"

#include "db/dataset.h"

#include <QColor>

ModelZbioru::ModelZbioru(Dataset &zbior, QList<OpisKolumny> kolumny, QObject *rodzic)
    : QAbstractTableModel(rodzic), m_zbior(zbior), m_kolumny(std::move(kolumny))
{
    connect(&zbior, &Dataset::przedResetem, this, &ModelZbioru::beginResetModel);
    connect(&zbior, &Dataset::poResecie, this, &ModelZbioru::endResetModel);
    // Each before/after pair must reach the view in that order, and the single-row lambdas pass
    // the row as both the first and the last of the range.
    connect(&zbior, &Dataset::przedWstawieniem, this, [this](int wiersz) { beginInsertRows({}, wiersz, wiersz); });
    connect(&zbior, &Dataset::poWstawieniu, this, &ModelZbioru::endInsertRows);
    connect(&zbior, &Dataset::przedUsunieciem, this, [this](int wiersz) { beginRemoveRows({}, wiersz, wiersz); });
    connect(&zbior, &Dataset::poUsunieciu, this, &ModelZbioru::endRemoveRows);
    connect(&zbior, &Dataset::wierszZmieniony, this,
            [this](int wiersz) { emit dataChanged(index(wiersz, 0), index(wiersz, columnCount() - 1)); });
}

// Matching ignores case, so "nazwa" finds a column whose field name is NAZWA; the result is -1
// when no column has that field.
int ModelZbioru::kolumnaPola(const QString &pole) const
{
    for (int k = 0; k < m_kolumny.size(); ++k)
        if (m_kolumny[k].FieldName.compare(pole, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

int ModelZbioru::rowCount(const QModelIndex &rodzic) const
{
    // A closed dataset shows no rows, whatever count it reports.
    return rodzic.isValid() || !m_zbior.otwarty() ? 0 : m_zbior.liczbaWierszy();
}

int ModelZbioru::columnCount(const QModelIndex &rodzic) const
{
    return rodzic.isValid() ? 0 : int(m_kolumny.size());
}

QVariant ModelZbioru::data(const QModelIndex &indeks, int rola) const
{
    if (!indeks.isValid() || indeks.row() >= m_zbior.liczbaWierszy())
        return {};
    const OpisKolumny &opis = m_kolumny[indeks.column()];
    switch (rola) {
    case Qt::DisplayRole: return TekstWWykazie(opis, m_zbior, indeks.row());
    case Qt::TextAlignmentRole: return QVariant::fromValue(opis.wyrownanie | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (wyszarzony && wyszarzony(m_zbior, indeks.row()))
            return QColor(128, 128, 128);
        return {};
    default: return {};
    }
}

QVariant ModelZbioru::headerData(int sekcja, Qt::Orientation orientacja, int rola) const
{
    if (orientacja != Qt::Horizontal || sekcja < 0 || sekcja >= m_kolumny.size())
        return QAbstractTableModel::headerData(sekcja, orientacja, rola);
    if (rola == Qt::DisplayRole)
        return m_kolumny[sekcja].Header;
    if (rola == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}
