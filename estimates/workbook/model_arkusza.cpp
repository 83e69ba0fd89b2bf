/*
 * Adapts one engine sheet to Qt's table model. Every read goes through the stored SiatkaArkusza,
 * which is absent between rozpocznijPrzebudowe and zakonczPrzebudowe, so in that window the model
 * reports no rows, no columns and no data. Edits are handed to the workbook model, which decides
 * whether they are accepted. Fonts and background brushes are cached per style, so repaints reuse
 * them instead of building new ones.
 */
#include "model_arkusza.h"

#include "model_kosztorysu.h"

#include <QColor>

#include <cmath>

namespace {

// Any alignment other than Srodek or Prawo falls back to left, always centred vertically.
Qt::Alignment wyrownanie(Wyrownanie w)
{
    switch (w) {
    case Wyrownanie::Srodek: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Wyrownanie::Prawo: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// Only an exact match of the caption gets a hint; every other header gets an empty QString.
QString PodpowiedzNaglowka(const QString &naglowek)
{
    return naglowek == u"KWOTA B/K" ? QStringLiteral("Kwota bez kosztów stałych") : QString();
}

ModelArkusza::ModelArkusza(ModelKosztorysu &kosztorys, int nr) : m_kosztorys(kosztorys), m_nr(nr) {}

int ModelArkusza::rowCount(const QModelIndex &rodzic) const
{
    // One less than the sheet because its row 0 becomes the horizontal header: a sheet of 11 rows
    // gives 10 model rows. Child indices and the rebuild window give 0.
    return rodzic.isValid() || !m_siatka ? 0 : m_siatka->wiersze() - 1;
}

int ModelArkusza::columnCount(const QModelIndex &rodzic) const
{
    return rodzic.isValid() || !m_siatka ? 0 : m_siatka->kolumny() - 1;
}

QVariant ModelArkusza::czcionka(const Czcionka &c) const
{
    // A style with no family, no height and no bold gives an empty variant, so the view keeps its
    // own font.
    if (c.rodzina.isEmpty() && c.wysokosc == 0 && !c.pogrubiona)
        return {};
    // Keyed by the style's address; rozpocznijPrzebudowe clears this cache together with the
    // sheet, as the next sheet's styles may sit at other addresses.
    auto it = m_czcionki.find(&c);
    if (it == m_czcionki.end()) {
        QFont f;
        if (!c.rodzina.isEmpty())
            f.setFamily(c.rodzina);
        if (c.wysokosc > 0)
            f.setPixelSize(int(std::lround(c.wysokosc * m_kosztorys.skalaDpi())));
        f.setBold(c.pogrubiona);
        it = m_czcionki.insert(&c, f);
    }
    return *it;
}

QVariant ModelArkusza::tlo(const StylKomorki &styl) const
{
    if (!styl.tlo)
        return {};
    // Brushes are keyed by the colour value itself, so they stay valid across a rebuild and are
    // not cleared with the fonts.
    auto it = m_tla.find(*styl.tlo);
    if (it == m_tla.end())
        it = m_tla.insert(*styl.tlo, QBrush(QColor::fromRgb(QRgb(*styl.tlo))));
    return *it;
}

QVariant ModelArkusza::data(const QModelIndex &indeks, int rola) const
{
    if (!m_siatka || !indeks.isValid())
        return {};
    const int w = wierszArkusza(indeks), k = kolumnaArkusza(indeks);
    switch (rola) {
    // Display gives the text as shown and Edit the stored text, so an editor opens on what is
    // stored, not on what is shown.
    case Qt::DisplayRole: return m_siatka->pokazany(w, k);
    case Qt::EditRole: return m_siatka->zapisany(w, k);
    case Qt::TextAlignmentRole: return int(wyrownanie(m_siatka->styl(w, k).wyrownanie));
    case Qt::FontRole: return czcionka(m_siatka->styl(w, k).czcionka);
    case Qt::BackgroundRole: return tlo(m_siatka->styl(w, k));
    default: return {};
    }
}

QVariant ModelArkusza::headerData(int sekcja, Qt::Orientation orientacja, int rola) const
{
    if (!m_siatka)
        return {};
    // The header row is row 0 of the sheet, the row numbers its column 0.
    const int w = orientacja == Qt::Horizontal ? 0 : sekcja + 1;
    const int k = orientacja == Qt::Horizontal ? sekcja + 1 : 0;
    switch (rola) {
    case Qt::DisplayRole: return m_siatka->zapisany(w, k);
    // Only column captions get hints; row numbers return no tooltip.
    case Qt::ToolTipRole: return orientacja == Qt::Horizontal ? QVariant(PodpowiedzNaglowka(m_siatka->zapisany(w, k))) : QVariant();
    case Qt::TextAlignmentRole: return int(wyrownanie(m_siatka->styl(w, k).wyrownanie));
    case Qt::FontRole: return czcionka(m_siatka->styl(w, k).czcionka);
    default: return {};
    }
}

Qt::ItemFlags ModelArkusza::flags(const QModelIndex &indeks) const
{
    if (!m_siatka || !indeks.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The sheet's rule decides per cell, asked with the workbook's current editability on each
    // call, so a read-only workbook yields no editable cells.
    if (m_siatka->edytor(wierszArkusza(indeks), kolumnaArkusza(indeks), m_kosztorys.edytowalny()) != Edytor::Brak)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModelArkusza::setData(const QModelIndex &indeks, const QVariant &wartosc, int rola)
{
    if (rola != Qt::EditRole || !m_siatka || !indeks.isValid())
        return false;
    // Sheet coordinates go to ModelKosztorysu::edytuj, whose false on a refused text tells the
    // view the edit did not take.
    return m_kosztorys.edytuj(m_nr, wierszArkusza(indeks), kolumnaArkusza(indeks), wartosc.toString());
}

void ModelArkusza::rozpocznijPrzebudowe()
{
    // The reset begins before the sheet is dropped, so views are told before the counts fall to 0.
    beginResetModel();
    m_siatka.reset();
    m_czcionki.clear();
}

void ModelArkusza::zakonczPrzebudowe(SiatkaArkusza siatka)
{
    // The new rules are in place before endResetModel, so the views' re-read after the reset sees
    // the new sheet.
    m_siatka.emplace(std::move(siatka));
    endResetModel();
}

void ModelArkusza::odswiezWszystko()
{
    // An empty sheet signals nothing; otherwise one range covers every cell, naming only the text
    // roles.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole, Qt::EditRole});
}
