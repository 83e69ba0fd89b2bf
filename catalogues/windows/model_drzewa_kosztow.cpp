/*
 * Presents a WezelKosztow tree, owned through m_korzen, as a Qt item model. Each index carries a
 * raw pointer to its node in internalPointer; the root is never indexed and stands for the invalid
 * index. dodaj, usun and przesun wrap the node's own operations in Qt's begin/end calls so views
 * update row by row, while ustawDrzewo and wyczysc reset the whole model. data adds column 0's
 * check box or grey mark, bolds stages and aligns columns; setData takes only the check box and
 * emits zaznaczenieZmienione.
 */
#include "model_drzewa_kosztow.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

// A ticked box drawn grey: the group is already in the estimate and cannot be picked again.
QIcon ikonaWyszarzona()
{
    // The icon is drawn once, on the first call, and shared after that; a QPixmap needs the GUI
    // application to exist by then.
    static const QIcon ikona = [] {
        QPixmap obraz(16, 16);
        obraz.fill(Qt::transparent);
        QPainter p(&obraz);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.setBrush(QColor(225, 225, 225));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(QColor(130, 130, 130), 2));
        p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 11), QPointF(12, 5)}));
        return QIcon(obraz);
    }();
    return ikona;
}

QFont czcionkaEtapu()
{
    QFont f(QStringLiteral("Verdana"));
    f.setBold(true);
    return f;
}

} // namespace

// The model starts with an empty root, so it is empty but still has a node for the invalid index.
ModelDrzewaKosztow::ModelDrzewaKosztow(QObject *rodzic) : QAbstractItemModel(rodzic), m_korzen(std::make_unique<WezelKosztow>()) {}

ModelDrzewaKosztow::~ModelDrzewaKosztow() = default;

void ModelDrzewaKosztow::ustawDrzewo(std::unique_ptr<WezelKosztow> korzen)
{
    beginResetModel();
    m_korzen = std::move(korzen);
    endResetModel();
}

void ModelDrzewaKosztow::wyczysc()
{
    ustawDrzewo(std::make_unique<WezelKosztow>());
}

WezelKosztow *ModelDrzewaKosztow::wezel(const QModelIndex &indeks) const
{
    // The pointer is only as good as the node: an index kept after its node is removed or the tree
    // is reset must not be used.
    return indeks.isValid() ? static_cast<WezelKosztow *>(indeks.internalPointer()) : nullptr;
}

WezelKosztow *ModelDrzewaKosztow::wezelLubKorzen(const QModelIndex &indeks) const
{
    return indeks.isValid() ? wezel(indeks) : m_korzen.get();
}

QModelIndex ModelDrzewaKosztow::indeks(const WezelKosztow *w, int kolumna) const
{
    // A null node or the root gives the invalid index, which is what Qt expects as the parent of
    // top-level rows. The row comes from the node's own wiersz field.
    if (!w || w->korzen())
        return {};
    return createIndex(w->wiersz, kolumna, const_cast<WezelKosztow *>(w));
}

QModelIndex ModelDrzewaKosztow::dodaj(const WezelKosztow *rodzic, std::unique_ptr<WezelKosztow> w)
{
    WezelKosztow *r = rodzic ? const_cast<WezelKosztow *>(rodzic) : m_korzen.get();
    // The new child goes after the last one, so its row is the current count. beginInsertRows
    // needs the parent's index before the insertion.
    const int wiersz = int(r->dzieci.size());
    beginInsertRows(indeks(r), wiersz, wiersz);
    WezelKosztow &nowy = r->dodaj(std::move(w));
    endInsertRows();
    return indeks(&nowy);
}

void ModelDrzewaKosztow::usun(const WezelKosztow *w)
{
    WezelKosztow *r = w->rodzic;
    // The row and parent are read before the removal, because beginRemoveRows needs them.
    const int wiersz = w->wiersz;
    beginRemoveRows(indeks(r), wiersz, wiersz);
    r->wyjmij(wiersz);
    endRemoveRows();
}

void ModelDrzewaKosztow::przesun(const WezelKosztow *w, int krok)
{
    WezelKosztow *r = w->rodzic;
    const int wiersz = w->wiersz;
    // Example: row 2 with krok +1 gives cel 3 and a Qt destination of 4; krok -1 gives cel 1 and a
    // destination of 1.
    const int cel = wiersz + krok;
    // A step off either end does nothing, such as -1 on the first row.
    if (cel < 0 || size_t(cel) >= r->dzieci.size())
        return;
    const QModelIndex ir = indeks(r);
    // Qt counts the destination before the move: one down lands before the row after next.
    beginMoveRows(ir, wiersz, wiersz, ir, krok > 0 ? cel + 1 : cel);
    r->zamien(wiersz, krok);
    endMoveRows();
}

void ModelDrzewaKosztow::zmieniono(const WezelKosztow *w)
{
    // The whole row, columns 0 to 4, is reported as changed.
    emit dataChanged(indeks(w, 0), indeks(w, LiczbaKolumn - 1));
}

QModelIndex ModelDrzewaKosztow::index(int wiersz, int kolumna, const QModelIndex &rodzic) const
{
    const WezelKosztow *r = wezelLubKorzen(rodzic);
    if (wiersz < 0 || size_t(wiersz) >= r->dzieci.size() || kolumna < 0 || kolumna >= LiczbaKolumn)
        return {};
    return createIndex(wiersz, kolumna, r->dzieci[size_t(wiersz)].get());
}

QModelIndex ModelDrzewaKosztow::parent(const QModelIndex &i) const
{
    const WezelKosztow *w = wezel(i);
    return w ? indeks(w->rodzic) : QModelIndex();
}

int ModelDrzewaKosztow::rowCount(const QModelIndex &rodzic) const
{
    // Only column 0 has children, as Qt's tree convention requires.
    if (rodzic.column() > 0)
        return 0;
    return int(wezelLubKorzen(rodzic)->dzieci.size());
}

int ModelDrzewaKosztow::columnCount(const QModelIndex &) const
{
    return LiczbaKolumn;
}

QVariant ModelDrzewaKosztow::data(const QModelIndex &i, int rola) const
{
    const WezelKosztow *w = wezel(i);
    if (!w)
        return {};
    const int k = i.column();
    switch (rola) {
    // Columns beyond the node's texts show an empty string.
    case Qt::DisplayRole: return k < w->teksty.size() ? w->teksty[k] : QString();
    case Qt::CheckStateRole:
        if (k == 0 && w->maPole)
            return w->zaznaczony ? Qt::Checked : Qt::Unchecked;
        break;
    case Qt::DecorationRole:
        if (k == 0 && w->wyszarzony)
            return ikonaWyszarzona();
        break;
    case Qt::FontRole:
        // A stage is bold in every column, not only the first.
        if (w->rodzaj == RodzajWezla::Etap)
            return czcionkaEtapu();
        break;
    case Qt::TextAlignmentRole:
        // The last column, the multiplier, is right-aligned; the type and unit columns are
        // centred.
        if (k == LiczbaKolumn - 1)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (k == 2 || k == 3)
            return int(Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    default: break;
    }
    return {};
}

bool ModelDrzewaKosztow::setData(const QModelIndex &i, const QVariant &wartosc, int rola)
{
    WezelKosztow *w = wezel(i);
    // Only the check state of column 0 on a node with a box is accepted; everything else answers
    // false.
    if (!w || rola != Qt::CheckStateRole || i.column() != 0 || !w->maPole)
        return false;
    const bool zaznaczony = wartosc.value<Qt::CheckState>() == Qt::Checked;
    // Setting the state it already has succeeds without any signal, so zaznaczenieZmienione fires
    // only on a real change.
    if (zaznaczony == w->zaznaczony)
        return true;
    w->zaznaczony = zaznaczony;
    emit dataChanged(i, i, {Qt::CheckStateRole});
    emit zaznaczenieZmienione(w);
    return true;
}

Qt::ItemFlags ModelDrzewaKosztow::flags(const QModelIndex &i) const
{
    const WezelKosztow *w = wezel(i);
    if (!w)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // This flag must match data's check state role, or the view would not toggle the box.
    if (w->maPole && i.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ModelDrzewaKosztow::headerData(int sekcja, Qt::Orientation orientacja, int rola) const
{
    static const char *const naglowki[LiczbaKolumn] = {"Nazwa", " Materiał/Robota", "Typ", "Jedn. miary", "Mnożnik"};
    if (orientacja != Qt::Horizontal || rola != Qt::DisplayRole || sekcja < 0 || sekcja >= LiczbaKolumn)
        return {};
    // fromUtf8 keeps the Polish letters of the captions.
    return QString::fromUtf8(naglowki[sekcja]);
}
