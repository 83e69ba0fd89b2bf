/*
 * Presents a vector of WierszEdytora as a two-column table model. Row 0 is a fixed bold header
 * row; every other row is a field whose caption is in the vertical header, and only its Wartosc
 * column shows data. Edits come in through setData as the edit role, the check state or
 * RolaWyboruListy. Each is applied to a copy of the row and committed through zmienWiersz, which
 * emits dataChanged and zmieniono. wierszPola and maPrzyciski skip row 0.
 */
#include "model_edytora.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace {

const QColor TloStale(236, 236, 236); // the header row, like the captions
const QColor TloTylkoDoOdczytu(244, 244, 244);

} // namespace

ModelEdytora::ModelEdytora(QObject *rodzic) : QAbstractTableModel(rodzic) {}

void ModelEdytora::ustawWiersze(std::vector<WierszEdytora> wiersze)
{
    beginResetModel();
    m_wiersze = std::move(wiersze);
    endResetModel();
}

void ModelEdytora::wyczysc()
{
    ustawWiersze({});
}

void ModelEdytora::zmienWiersz(int i, const WierszEdytora &wiersz)
{
    // i is not checked and must be a valid row; columns Wartosc to Przycisk are reported as
    // changed.
    m_wiersze[size_t(i)] = wiersz;
    emit dataChanged(index(i, Wartosc), index(i, Przycisk));
    emit zmieniono();
}

int ModelEdytora::wierszPola(const QString &pole) const
{
    // The search starts at 1 so the header row never matches; -1 means no row holds the field.
    for (size_t i = 1; i < m_wiersze.size(); ++i)
        if (m_wiersze[i].pole == pole)
            return int(i);
    return -1;
}

bool ModelEdytora::maPrzyciski() const
{
    for (size_t i = 1; i < m_wiersze.size(); ++i)
        if (MaPrzycisk(m_wiersze[i].typ))
            return true;
    return false;
}

int ModelEdytora::rowCount(const QModelIndex &rodzic) const
{
    // A flat table: no index has children.
    return rodzic.isValid() ? 0 : int(m_wiersze.size());
}

int ModelEdytora::columnCount(const QModelIndex &rodzic) const
{
    return rodzic.isValid() ? 0 : 2;
}

QVariant ModelEdytora::data(const QModelIndex &indeks, int rola) const
{
    if (!indeks.isValid())
        return {};
    const WierszEdytora &w = m_wiersze[size_t(indeks.row())];
    // In row 0, every column has the grey background and the bold font, but only the Wartosc
    // column shows the text.
    if (indeks.row() == 0) {
        if (rola == Qt::DisplayRole && indeks.column() == Wartosc)
            return w.wartosc;
        if (rola == Qt::BackgroundRole)
            return QBrush(TloStale);
        if (rola == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    if (indeks.column() != Wartosc)
        return {};
    switch (rola) {
    // The view shows TekstWyswietlany, while an editor gets the raw stored value through the edit
    // role.
    case Qt::DisplayRole: return TekstWyswietlany(w);
    case Qt::EditRole: return w.wartosc;
    case Qt::CheckStateRole:
        if (w.typ == u"CHECKBOX")
            return w.wartosc == u"T" ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole: return w.typ == u"READONLY" ? QVariant(QBrush(TloTylkoDoOdczytu)) : QVariant();
    case Qt::ForegroundRole: return w.typ == u"READONLY" ? QVariant(QBrush(Qt::gray)) : QVariant();
    // A MEMO value of several lines starts at the top of its cell.
    case Qt::TextAlignmentRole: return QVariant::fromValue((w.typ == u"MEMO" ? Qt::AlignTop : Qt::AlignVCenter) | Qt::AlignLeft);
    default: return {};
    }
}

bool ModelEdytora::setData(const QModelIndex &indeks, const QVariant &wartosc, int rola)
{
    if (!indeks.isValid() || indeks.row() == 0 || indeks.column() != Wartosc)
        return false;
    // The edit is made on a copy, and zmienWiersz then replaces the whole row and signals once.
    WierszEdytora w = m_wiersze[size_t(indeks.row())];
    if (rola == RolaWyboruListy) {
        WybierzZListy(w, wartosc.toInt());
    } else if (rola == Qt::EditRole) {
        // A FLOAT value passes through SprawdzKwote with the row's parameters before it is stored.
        w.wartosc = w.typ == u"FLOAT" ? SprawdzKwote(wartosc.toString(), w.parametry) : wartosc.toString();
    } else if (rola == Qt::CheckStateRole && w.typ == u"CHECKBOX") {
        // A check box is stored as "T" or "N".
        w.wartosc = wartosc.toInt() == Qt::Checked ? QStringLiteral("T") : QStringLiteral("N");
    } else {
        return false;
    }
    zmienWiersz(indeks.row(), w);
    return true;
}

QVariant ModelEdytora::headerData(int sekcja, Qt::Orientation orientacja, int rola) const
{
    // The vertical header shows each row's caption, left-aligned, with row 0's in bold.
    if (orientacja == Qt::Vertical && sekcja >= 0 && sekcja < rowCount()) {
        if (rola == Qt::DisplayRole)
            return m_wiersze[size_t(sekcja)].podpis;
        if (rola == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        if (rola == Qt::FontRole && sekcja == 0) {
            QFont f;
            f.setBold(true);
            return f;
        }
    }
    return QAbstractTableModel::headerData(sekcja, orientacja, rola);
}

Qt::ItemFlags ModelEdytora::flags(const QModelIndex &indeks) const
{
    if (!indeks.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The header row and the column other than Wartosc are never editable.
    if (indeks.row() == 0 || indeks.column() != Wartosc)
        return f;
    const RodzajEdytora rodzaj = EdytorTypu(m_wiersze[size_t(indeks.row())].typ);
    // An unknown type is "editable" so that starting an edit can say it is unknown.
    if (rodzaj != RodzajEdytora::Brak)
        f |= Qt::ItemIsEditable;
    return f;
}
