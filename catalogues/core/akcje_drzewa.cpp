/*
 * Describes the merged-cost tree's actions and decides which are enabled. OpisyAkcjiDrzewa returns
 * one static table, built on the first call and kept in the order of the enumeration.
 * AkcjaDrzewaWlaczona looks only at the StanDrzewa it is given: the mode, the focused node,
 * whether the tree is empty and whether there is search text.
 */
#include "akcje_drzewa.h"

const std::array<OpisAkcjiDrzewa, LiczbaAkcjiDrzewa> &OpisyAkcjiDrzewa()
{
    using A = AkcjaDrzewa;
    // A function-local static, so the table is built once and the returned reference stays valid
    // for the rest of the program.
    static const std::array<OpisAkcjiDrzewa, LiczbaAkcjiDrzewa> opisy{{
        {A::aDodaj, "aDodaj", "Dodaj", "Dodaj", "Ins", true},
        {A::aDodajEtap, "aDodajEtap", "Dodaj etap", "Dodaj etap"},
        {A::aDodajGrupe, "aDodajGrupe", "Dodaj grupę", "Dodaj grupę"},
        {A::aDodajPozycjeM, "aDodajPozycjeM", "Dodaj pozycję '&Materiał'", "Dodaj pozycję 'Materiał'"},
        {A::aDodajPozycjeR, "aDodajPozycjeR", "Dodaj pozycję '&Robota'", "Dodaj pozycję 'Robota'"},
        {A::aEdytuj, "aEdytuj", "Edytuj", "Edytuj wpis", "Return", true},
        {A::aUsun, "aUsun", "Usuń", "Usuń wpis", "Ctrl+Del", true},
        {A::aPrzesunWGore, "aPrzesunWGore", "Przesuń w górę", "Przesuń w górę", "Ctrl+Up"},
        {A::aPrzesunWDol, "aPrzesunWDol", "Przesuń w dół", "Przesuń w dół", "Ctrl+Down"},
        {A::aZwinWszystko, "aZwinWszystko", "Zwiń wszystko", "Zwiń wszystko", "F5"},
        {A::aRozwinEtapy, "aRozwinEtapy", "Rozwiń etapy", "Rozwiń etapy", "F6"},
        {A::aRozwinGrupy, "aRozwinGrupy", "Rozwiń grupy", "Rozwiń grupy", "F7"},
        {A::aPrzeladuj, "aPrzeladuj", "Przeładuj", "Przeładuj"},
        {A::aSzukaj, "aSzukaj", "", "", "Ctrl+F"},
        {A::aSzukajNastepne, "aSzukajNastepne", "Szukaj następne", "Szukaj następne", "F3"},
        {A::aSzukajPoprzednie, "aSzukajPoprzednie", "Szukaj poprzednie", "Szukaj poprzednie", "Shift+F3"},
        {A::aKlawiszEsc, "aKlawiszEsc", "", "", "Esc"},
        {A::aKopiuj, "aKopiuj", "Kopiuj", "Kopiuj", "Ctrl+C"},
    }};
    return opisy;
}

bool AkcjaDrzewaWlaczona(AkcjaDrzewa akcja, const StanDrzewa &s)
{
    // Adding, editing, deleting and moving depend on managing mode, so none of them is enabled
    // while picking groups.
    const bool zarzadzanie = s.tryb == Zarzadzanie;
    const WezelKosztow *w = s.wezel;
    // The lambda is false when nothing is focused, so the node-kind rules need no separate null
    // check.
    const auto rodzaj = [w](RodzajWezla r) { return w && w->rodzaj == r; };
    switch (akcja) {
    case AkcjaDrzewa::aDodaj:
    case AkcjaDrzewa::aDodajEtap: return zarzadzanie;
    case AkcjaDrzewa::aDodajGrupe: return zarzadzanie && (rodzaj(RodzajWezla::Etap) || rodzaj(RodzajWezla::Grupa));
    case AkcjaDrzewa::aDodajPozycjeM:
    case AkcjaDrzewa::aDodajPozycjeR: return zarzadzanie && (rodzaj(RodzajWezla::Grupa) || rodzaj(RodzajWezla::Pozycja));
    case AkcjaDrzewa::aEdytuj:
    case AkcjaDrzewa::aUsun: return zarzadzanie && w;
    // Moving up needs a sibling before the node, moving down one after it. Moving down reads
    // w->rodzic, so the focused node must not be the root.
    case AkcjaDrzewa::aPrzesunWGore: return zarzadzanie && w && w->wiersz > 0;
    case AkcjaDrzewa::aPrzesunWDol: return zarzadzanie && w && size_t(w->wiersz + 1) < w->rodzic->dzieci.size();
    case AkcjaDrzewa::aZwinWszystko:
    case AkcjaDrzewa::aRozwinEtapy:
    // Collapsing and expanding need a non-empty tree; searching next or previous also needs
    // non-empty search text.
    case AkcjaDrzewa::aRozwinGrupy: return !s.pusty;
    case AkcjaDrzewa::aSzukajNastepne:
    case AkcjaDrzewa::aSzukajPoprzednie: return !s.pusty && s.tekstSzukania;
    case AkcjaDrzewa::aKopiuj: return w != nullptr;
    case AkcjaDrzewa::aPrzeladuj:
    case AkcjaDrzewa::aSzukaj:
    case AkcjaDrzewa::aKlawiszEsc: return true;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}
