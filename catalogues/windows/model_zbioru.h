#pragma once

#include "catalogues/core/opis_kolumny.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>

class Dataset;

// The rows of a dataset as a browser shows them, one column per descriptor. It follows the
// dataset's own announcements of its changes; nobody reloads it by hand.
class ModelZbioru : public QAbstractTableModel {
    Q_OBJECT
public:
    ModelZbioru(Dataset &zbior, QList<OpisKolumny> kolumny, QObject *rodzic = nullptr);

    const QList<OpisKolumny> &kolumny() const { return m_kolumny; }
    QList<OpisKolumny> &kolumny() { return m_kolumny; }
    Dataset &zbior() const { return m_zbior; }
    int kolumnaPola(const QString &pole) const;
    // Rows drawn grey, e.g. inactive employees.
    std::function<bool(const Dataset &, int wiersz)> wyszarzony;

    int rowCount(const QModelIndex &rodzic = {}) const override;
    int columnCount(const QModelIndex &rodzic = {}) const override;
    QVariant data(const QModelIndex &indeks, int rola) const override;
    QVariant headerData(int sekcja, Qt::Orientation orientacja, int rola = Qt::DisplayRole) const override;

private:
    Dataset &m_zbior;
    QList<OpisKolumny> m_kolumny;
};
