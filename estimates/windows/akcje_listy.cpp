#include "akcje_listy.h"

const std::array<OpisAkcjiListy, LiczbaAkcjiListy> &OpisyAkcjiListy()
{
    // Enter opens only from the grid, and Ctrl+F belongs to the main window, which hands
    // it to aSzukaj2 while the list is showing; both are set up by the window.
    static const std::array<OpisAkcjiListy, LiczbaAkcjiListy> opisy{{
        {AkcjaListy::aDodaj, "aDodaj", "Dodaj", "Dodaj kosztorys", "Ctrl+Ins"},
        {AkcjaListy::aOtworz, "aOtworz", "Otwórz", "Otwórz kosztorys", ""},
        {AkcjaListy::aEdytuj, "aEdytuj", "Edytuj", "Edytuj dane podstawowe", "Ctrl+Return"},
        {AkcjaListy::aUsun, "aUsun", "Usuń", "", "Ctrl+Del"},
        {AkcjaListy::aOdblokuj, "aOdblokuj", "Odblokuj kosztorys", "", ""},
        {AkcjaListy::aSzukaj, "aSzukaj", "Szukaj", "Szukaj (Ctrl+F)", ""},
        {AkcjaListy::aSzukaj2, "aSzukaj2", "Szukaj", "", ""},
        {AkcjaListy::aDrukuj, "aDrukuj", "Drukuj", "Drukuj wykaz", "Ctrl+P"},
        {AkcjaListy::aPrzeladuj, "aPrzeladuj", "Przeładuj", "Przeładuj", ""},
        {AkcjaListy::aKopiuj, "aKopiuj", "Kopiuj", "", ""},
        {AkcjaListy::aKopiujKosztorys, "aKopiujKosztorys", "Kopiuj kosztorys", "Nowy kosztorys z kopią arkuszy wybranego", ""},
    }};
    return opisy;
}

bool AkcjaListyWlaczona(AkcjaListy akcja, bool otwarta, const WierszListy &w, const Sesja &s, bool otworzObce)
{
    const bool wiersz = otwarta && w.id != 0;
    const bool wlasne = wiersz && w.pracownikId == s.ZalogowanyID;
    const bool szef = s.RolaSzef || s.RolaManager;
    switch (akcja) {
    case AkcjaListy::aDodaj: return otwarta;
    // A copy shows its source's sheets: whoever may open the estimate may copy it.
    case AkcjaListy::aOtworz:
    case AkcjaListy::aKopiujKosztorys: return wiersz && (wlasne || szef || otworzObce);
    case AkcjaListy::aEdytuj:
    case AkcjaListy::aDrukuj: return wiersz && (wlasne || szef);
    case AkcjaListy::aUsun: return wiersz && szef;
    // A worker may free only the lock he left on his own estimate.
    case AkcjaListy::aOdblokuj: return wiersz && w.blokuser != 0 && (szef || (wlasne && w.blokuser == w.pracownikId));
    case AkcjaListy::aSzukaj:
    case AkcjaListy::aSzukaj2:
    case AkcjaListy::aPrzeladuj:
    case AkcjaListy::aKopiuj: return true;
    }
    return false;
}
