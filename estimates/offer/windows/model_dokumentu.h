#pragma once

#include "estimates/offer/dokument.h"

#include <QAbstractTableModel>

// The table of a document on the screen, drawn as on paper: shaded bold lines for sections
// and subtotals, the columns' alignment.
class ModelDokumentu : public QAbstractTableModel {
    Q_OBJECT
public:
    ModelDokumentu(std::vector<KolumnaDokumentu> kolumny, std::vector<WierszDokumentu> wiersze, QObject *rodzic = nullptr);

    int rowCount(const QModelIndex &rodzic = {}) const override;
    int columnCount(const QModelIndex &rodzic = {}) const override;
    QVariant data(const QModelIndex &indeks, int rola) const override;
    QVariant headerData(int sekcja, Qt::Orientation orientacja, int rola) const override;

private:
    std::vector<KolumnaDokumentu> m_kolumny;
    std::vector<WierszDokumentu> m_wiersze;
};
