/*
 * Shows a registry answer as a two-column name/value grid padded up to a minimum row count, and
 * the padding rows return no data.
 */
#include "model_odpowiedzi_bir.h"

#include <algorithm>

void ModelOdpowiedziBIR::ustaw(const OdpowiedzBIR &odpowiedz, int wierszyNajmniej)
{
    beginResetModel();
    m_odpowiedz = odpowiedz;
    // For example, 3 fields with a minimum of 8 give 8 rows, and rows 3 to 7 stay blank.
    m_wierszy = std::max(int(odpowiedz.size()), wierszyNajmniej);
    endResetModel();
}

int ModelOdpowiedziBIR::rowCount(const QModelIndex &rodzic) const
{
    return rodzic.isValid() ? 0 : m_wierszy;
}

int ModelOdpowiedziBIR::columnCount(const QModelIndex &rodzic) const
{
    return rodzic.isValid() ? 0 : 2;
}

QVariant ModelOdpowiedziBIR::data(const QModelIndex &indeks, int rola) const
{
    if (rola != Qt::DisplayRole || indeks.row() >= m_odpowiedz.size())
        return {};
    const PoleBIR &pole = m_odpowiedz[indeks.row()];
    return indeks.column() == 0 ? pole.nazwa : pole.wartosc;
}
