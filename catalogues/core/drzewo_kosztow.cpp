/*
 * Builds and walks the merged-cost tree. ZbudujDrzewo turns stage, group and position rows into
 * nodes, each owned by its parent through unique_ptr. dodaj, wyjmij and zamien keep every child's
 * wiersz equal to its index in dzieci, which Nastepny, Poprzedni and the move rules rely on.
 * Szukaj walks the nodes in depth-first order, PoliczWybrane counts the positions of greyed and
 * ticked groups, and TekstDoSchowka joins one node's texts.
 */
#include "drzewo_kosztow.h"

#include "util/kody.h"

#include <QHash>
#include <QSet>

#include <utility>

// Sets the parent and index before moving the child in. The returned reference stays valid after
// the vector grows because the node itself lives on the heap.
WezelKosztow &WezelKosztow::dodaj(std::unique_ptr<WezelKosztow> dziecko)
{
    dziecko->rodzic = this;
    dziecko->wiersz = int(dzieci.size());
    dzieci.push_back(std::move(dziecko));
    return *dzieci.back();
}

// w must be a valid index. Later siblings move down one place and are renumbered, so removing 1 of
// 4 makes the old 2 and 3 into 1 and 2; the removed node keeps its old wiersz.
std::unique_ptr<WezelKosztow> WezelKosztow::wyjmij(int w)
{
    std::unique_ptr<WezelKosztow> wynik = std::move(dzieci[size_t(w)]);
    dzieci.erase(dzieci.begin() + w);
    for (size_t i = size_t(w); i < dzieci.size(); ++i)
        dzieci[i]->wiersz = int(i);
    wynik->rodzic = nullptr;
    return wynik;
}

// Both w and w + krok must be valid indices, and only those two nodes are renumbered.
void WezelKosztow::zamien(int w, int krok)
{
    std::swap(dzieci[size_t(w)], dzieci[size_t(w + krok)]);
    dzieci[size_t(w)]->wiersz = w;
    dzieci[size_t(w + krok)]->wiersz = w + krok;
}

QString TekstEtapu(int kolej, const QString &nazwa)
{
    // %02d pads to at least two digits: 7 gives "07.  " followed by the name, and 123 gives "123.
    // ".
    return QString::asprintf("%02d.  ", kolej) + nazwa;
}

QStringList TekstyPozycji(const WierszPozycji &w)
{
    return {w.nazwa, w.usluga, TypMRNaTekst(w.typMR), w.uslugaJm, KwotaNaTekst(w.mnoznik, 2)};
}

std::unique_ptr<WezelKosztow> WezelEtapu(const WierszEtapu &w)
{
    auto wezel = std::make_unique<WezelKosztow>();
    wezel->rodzaj = RodzajWezla::Etap;
    wezel->id = w.id;
    wezel->teksty = QStringList{TekstEtapu(w.kolej, w.nazwa)};
    return wezel;
}

std::unique_ptr<WezelKosztow> WezelGrupy(const WierszGrupy &w, int tryb, const QList<TEleEG> &obecne)
{
    auto wezel = std::make_unique<WezelKosztow>();
    wezel->rodzaj = RodzajWezla::Grupa;
    wezel->id = w.id;
    wezel->teksty = QStringList{w.nazwa};
    if (tryb == Wybieranie) {
        // The match compares both stage and group IDs, so the same group ID under another stage is
        // not greyed.
        wezel->wyszarzony = obecne.contains(TEleEG{w.etapId, w.id});
        wezel->maPole = !wezel->wyszarzony;
    } else {
        wezel->maPole = true;
        // In managing mode every group has a check box, ticked when the row's automatic-adding
        // flag is set.
        wezel->zaznaczony = w.autoDodawanie;
    }
    return wezel;
}

std::unique_ptr<WezelKosztow> WezelPozycji(const WierszPozycji &w)
{
    auto wezel = std::make_unique<WezelKosztow>();
    wezel->rodzaj = RodzajWezla::Pozycja;
    wezel->id = w.id;
    wezel->teksty = TekstyPozycji(w);
    return wezel;
}

std::unique_ptr<WezelKosztow> ZbudujDrzewo(const std::vector<WierszEtapu> &etapy, const std::vector<WierszGrupy> &grupy,
                                           const std::vector<WierszPozycji> &pozycje, int tryb, const QList<TEleEG> &obecne)
{
    auto korzen = std::make_unique<WezelKosztow>();
    // Maps IDs to nodes owned by korzen; the pointers stay valid while later nodes are added
    // because each node is allocated separately.
    QHash<int, WezelKosztow *> wezlyEtapow;
    wezlyEtapow.reserve(qsizetype(etapy.size()));
    for (const WierszEtapu &e : etapy)
        wezlyEtapow.insert(e.id, &korzen->dodaj(WezelEtapu(e)));

    QHash<int, WezelKosztow *> wezlyGrup;
    wezlyGrup.reserve(qsizetype(grupy.size()));
    // value() returns nullptr for an unknown stage ID, so such a group is skipped.
    for (const WierszGrupy &g : grupy)
        if (WezelKosztow *etap = wezlyEtapow.value(g.etapId))
            wezlyGrup.insert(g.id, &etap->dodaj(WezelGrupy(g, tryb, obecne)));

    // Positions come sorted by group, so the previous row's group is usually the one.
    WezelKosztow *grupa = nullptr;
    for (const WierszPozycji &p : pozycje) {
        // The hash is only looked up when the group ID changes; unsorted positions give the same
        // tree, just with more lookups.
        if (!grupa || grupa->id != p.grupaId)
            grupa = wezlyGrup.value(p.grupaId);
        if (grupa)
            grupa->dodaj(WezelPozycji(p));
    }
    return korzen;
}

const WezelKosztow *Pierwszy(const WezelKosztow &korzen)
{
    return korzen.dzieci.empty() ? nullptr : korzen.dzieci.front().get();
}

// Follows the last child down every level to reach the last node in depth-first order; for an
// empty tree w stays the root, so nullptr is returned.
const WezelKosztow *Ostatni(const WezelKosztow &korzen)
{
    const WezelKosztow *w = &korzen;
    while (!w->dzieci.empty())
        w = w->dzieci.back().get();
    return w == &korzen ? nullptr : w;
}

// Goes to the first child if there is one, otherwise to the next sibling of the nearest ancestor
// that has one. Climbing past the root ends the walk with nullptr.
const WezelKosztow *Nastepny(const WezelKosztow *w)
{
    if (!w->dzieci.empty())
        return w->dzieci.front().get();
    for (; w->rodzic; w = w->rodzic)
        if (size_t(w->wiersz + 1) < w->rodzic->dzieci.size())
            return w->rodzic->dzieci[size_t(w->wiersz + 1)].get();
    return nullptr;
}

const WezelKosztow *Poprzedni(const WezelKosztow *w)
{
    // A first child steps back to its parent, unless the parent is the root. w->rodzic is read, so
    // w must not be the root.
    if (w->wiersz == 0)
        return w->rodzic->korzen() ? nullptr : w->rodzic;
    // Otherwise it goes to the previous sibling's deepest last descendant, the node just before w
    // in depth-first order.
    w = w->rodzic->dzieci[size_t(w->wiersz - 1)].get();
    while (!w->dzieci.empty())
        w = w->dzieci.back().get();
    return w;
}

const WezelKosztow *Szukaj(const WezelKosztow &korzen, const WezelKosztow *biezacy, const WezelKosztow *ostatniTrafiony,
                           const QString &tekst, Kierunek kierunek)
{
    const QString szukany = tekst.trimmed();
    if (szukany.isEmpty())
        return nullptr;
    const bool naprzod = kierunek == Kierunek::Naprzod;
    const auto krok = naprzod ? Nastepny : Poprzedni;
    const WezelKosztow *w = biezacy ? biezacy : naprzod ? Pierwszy(korzen) : Ostatni(korzen);
    // The start node is tested itself unless it was the last hit; skipping it then lets a repeated
    // search move on.
    if (w && w == ostatniTrafiony)
        w = krok(w);
    // The walk does not wrap around: it stops with nullptr at either end of the tree.
    for (; w; w = krok(w))
        for (const QString &t : w->teksty)
            if (t.contains(szukany, Qt::CaseInsensitive))
                return w;
    return nullptr;
}

WyborGrup PoliczWybrane(const WezelKosztow &korzen)
{
    WyborGrup wynik;
    // Only the stage and group levels are visited, and a group's positions are its children, so an
    // empty group adds 0.
    for (const auto &etap : korzen.dzieci)
        for (const auto &grupa : etap->dzieci) {
            const int pozycji = int(grupa->dzieci.size());
            // A greyed group counts as earlier even if it is ticked, and it is not added to the
            // list of groups.
            if (grupa->wyszarzony) {
                wynik.wczesniej += pozycji;
            } else if (grupa->zaznaczony) {
                wynik.teraz += pozycji;
                wynik.grupy << grupa->id;
            }
        }
    return wynik;
}

QString TekstDoSchowka(const WezelKosztow &wezel)
{
    QString wynik;
    for (const QString &t : wezel.teksty)
        wynik += t + QStringLiteral("\r\n");
    // The final CR LF is removed by the trim, along with any whitespace at the start of the first
    // text or the end of the last one.
    return wynik.trimmed();
}
