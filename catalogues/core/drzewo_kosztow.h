#pragma once

#include "zapytania_kosztow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// A merged-cost group present in an estimate: stage ID, then group ID.
struct TEleEG {
    int etapId = 0;
    int grupaId = 0;
    bool operator==(const TEleEG &) const = default;
};

// One node of the merged-cost tree: a stage, a group or a position with the texts of its
// columns. The root is a node of its own whose children are the stages.
struct WezelKosztow {
    RodzajWezla rodzaj = RodzajWezla::Etap;
    int id = 0;
    QStringList teksty;      // a stage and a group one text, a position five
    bool maPole = false;     // a group's check box
    bool zaznaczony = false; // its state
    bool wyszarzony = false; // picking: a group already in the estimate ("GRAYED")
    WezelKosztow *rodzic = nullptr;
    int wiersz = 0; // the place among its siblings
    std::vector<std::unique_ptr<WezelKosztow>> dzieci;

    bool korzen() const { return rodzic == nullptr; }
    WezelKosztow &dodaj(std::unique_ptr<WezelKosztow> dziecko);
    std::unique_ptr<WezelKosztow> wyjmij(int wiersz);
    // Swaps the child at `wiersz` with its neighbour at wiersz + krok.
    void zamien(int wiersz, int krok);
};

// 0 managing the catalogue, 1 picking groups for an estimate.
enum TrybKosztowScalonych { Zarzadzanie = 0, Wybieranie = 1 };

// "%02d.  %s" with KOLEJ and NAZWA.
QString TekstEtapu(int kolej, const QString &nazwa);
QStringList TekstyPozycji(const WierszPozycji &w);

std::unique_ptr<WezelKosztow> WezelEtapu(const WierszEtapu &w);
// Managing: a check box showing AUTO. Picking: a group already in the estimate has no check
// box and is greyed, any other starts unticked.
std::unique_ptr<WezelKosztow> WezelGrupy(const WierszGrupy &w, int tryb, const QList<TEleEG> &obecne);
std::unique_ptr<WezelKosztow> WezelPozycji(const WierszPozycji &w);

// The tree from the three queries' rows: each group under its stage, each position under its
// group; groups of a missing stage and positions of a missing group are left out.
std::unique_ptr<WezelKosztow> ZbudujDrzewo(const std::vector<WierszEtapu> &etapy, const std::vector<WierszGrupy> &grupy,
                                           const std::vector<WierszPozycji> &pozycje, int tryb, const QList<TEleEG> &obecne);

// Depth-first order over all nodes, collapsed or not: children before the next sibling.
// nullptr past either end.
const WezelKosztow *Pierwszy(const WezelKosztow &korzen);
const WezelKosztow *Ostatni(const WezelKosztow &korzen);
const WezelKosztow *Nastepny(const WezelKosztow *wezel);
const WezelKosztow *Poprzedni(const WezelKosztow *wezel);

enum class Kierunek { Naprzod, Wstecz };
// The next node whose texts contain the trimmed text, ignoring letter case, starting at
// `biezacy` (or at the first or last node when none), or after it when it is the last hit.
// The text is only compared. nullptr when nothing matches up to the end.
const WezelKosztow *Szukaj(const WezelKosztow &korzen, const WezelKosztow *biezacy, const WezelKosztow *ostatniTrafiony,
                           const QString &tekst, Kierunek kierunek);

// What the picking panel shows and the picker answers.
struct WyborGrup {
    int wczesniej = 0; // positions of the groups already in the estimate
    int teraz = 0;     // positions of the groups ticked now
    QList<int> grupy;  // the ticked groups' IDs in tree order
    int razem() const { return wczesniej + teraz; }
    // OK needs positions chosen now, not only empty groups.
    bool mozna() const { return teraz > 0; }
};
WyborGrup PoliczWybrane(const WezelKosztow &korzen);

// The node's texts for the clipboard, each followed by CR LF, trimmed as a whole.
QString TekstDoSchowka(const WezelKosztow &wezel);
