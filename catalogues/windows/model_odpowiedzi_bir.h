#pragma once

#include "catalogues/gus/protokol_bir.h"

#include <QAbstractTableModel>

// The registry's answer as a grid of two columns, name and value, with at least the
// given number of rows (empty ones after the answer).
class ModelOdpowiedziBIR : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void ustaw(const OdpowiedzBIR &odpowiedz, int wierszyNajmniej);
    // The name in the first row; empty when there is none.
    QString pierwszaNazwa() const { return m_odpowiedz.isEmpty() ? QString() : m_odpowiedz.first().nazwa; }

    int rowCount(const QModelIndex &rodzic = {}) const override;
    int columnCount(const QModelIndex &rodzic = {}) const override;
    QVariant data(const QModelIndex &indeks, int rola) const override;

private:
    OdpowiedzBIR m_odpowiedz;
    int m_wierszy = 0;
};
