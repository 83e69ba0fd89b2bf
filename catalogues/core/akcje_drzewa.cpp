#include "akcje_drzewa.h"

const std::array<OpisAkcjiDrzewa, LiczbaAkcjiDrzewa> &OpisyAkcjiDrzewa()
{
    using A = AkcjaDrzewa;
    static const std::array<OpisAkcjiDrzewa, LiczbaAkcjiDrzewa> opisy{{
        {A::aDodaj, "aDodaj", "Dodaj", "Dodaj", "Ins", true},
        {A::aDodajEtap, "aDodajEtap", "Dodaj etap", "Dodaj etap", "", false},
        {A::aDodajGrupe, "aDodajGrupe", "Dodaj grupę", "Dodaj grupę", "", false},
        {A::aDodajPozycjeM, "aDodajPozycjeM", "Dodaj pozycję '&Materiał'", "Dodaj pozycję 'Materiał'", "", false},
        {A::aDodajPozycjeR, "aDodajPozycjeR", "Dodaj pozycję '&Robota'", "Dodaj pozycję 'Robota'", "", false},
        {A::aEdytuj, "aEdytuj", "Edytuj", "Edytuj wpis", "Return", true},
        {A::aUsun, "aUsun", "Usuń", "Usuń wpis", "Ctrl+Del", true},
        {A::aPrzesunWGore, "aPrzesunWGore", "Przesuń w górę", "Przesuń w górę", "Ctrl+Up", false},
        {A::aPrzesunWDol, "aPrzesunWDol", "Przesuń w dół", "Przesuń w dół", "Ctrl+Down", false},
        {A::aZwinWszystko, "aZwinWszystko", "Zwiń wszystko", "Zwiń wszystko", "F5", false},
        {A::aRozwinEtapy, "aRozwinEtapy", "Rozwiń etapy", "Rozwiń etapy", "F6", false},
        {A::aRozwinGrupy, "aRozwinGrupy", "Rozwiń grupy", "Rozwiń grupy", "F7", false},
        {A::aPrzeladuj, "aPrzeladuj", "Przeładuj", "Przeładuj", "", false},
        {A::aSzukaj, "aSzukaj", "", "", "Ctrl+F", false},
        {A::aSzukajNastepne, "aSzukajNastepne", "Szukaj następne", "Szukaj następne", "F3", false},
        {A::aSzukajPoprzednie, "aSzukajPoprzednie", "Szukaj poprzednie", "Szukaj poprzednie", "Shift+F3", false},
        {A::aKlawiszEsc, "aKlawiszEsc", "", "", "Esc", false},
        {A::aKopiuj, "aKopiuj", "Kopiuj", "Kopiuj", "Ctrl+C", false},
    }};
    return opisy;
}

bool AkcjaDrzewaWlaczona(AkcjaDrzewa akcja, const StanDrzewa &s)
{
    const bool zarzadzanie = s.tryb == Zarzadzanie;
    const WezelKosztow *w = s.wezel;
    const auto rodzaj = [w](RodzajWezla r) { return w && w->rodzaj == r; };
    switch (akcja) {
    case AkcjaDrzewa::aDodaj:
    case AkcjaDrzewa::aDodajEtap: return zarzadzanie;
    case AkcjaDrzewa::aDodajGrupe: return zarzadzanie && (rodzaj(RodzajWezla::Etap) || rodzaj(RodzajWezla::Grupa));
    case AkcjaDrzewa::aDodajPozycjeM:
    case AkcjaDrzewa::aDodajPozycjeR: return zarzadzanie && (rodzaj(RodzajWezla::Grupa) || rodzaj(RodzajWezla::Pozycja));
    case AkcjaDrzewa::aEdytuj:
    case AkcjaDrzewa::aUsun: return zarzadzanie && w;
    case AkcjaDrzewa::aPrzesunWGore: return zarzadzanie && w && w->wiersz > 0;
    case AkcjaDrzewa::aPrzesunWDol: return zarzadzanie && w && size_t(w->wiersz + 1) < w->rodzic->dzieci.size();
    case AkcjaDrzewa::aZwinWszystko:
    case AkcjaDrzewa::aRozwinEtapy:
    case AkcjaDrzewa::aRozwinGrupy: return !s.pusty;
    case AkcjaDrzewa::aSzukajNastepne:
    case AkcjaDrzewa::aSzukajPoprzednie: return !s.pusty && s.tekstSzukania;
    case AkcjaDrzewa::aKopiuj: return w != nullptr;
    case AkcjaDrzewa::aPrzeladuj:
    case AkcjaDrzewa::aSzukaj:
    case AkcjaDrzewa::aKlawiszEsc: return true;
    }
    return false;
}
