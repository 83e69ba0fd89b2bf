#include "akcje_listy.h"

bool AkcjaListyWlaczona(AkcjaListy akcja, bool otwarta, const WierszListy &w, const Sesja &s, bool otworzObce)
{
    const bool wiersz = otwarta && w.id != 0;
    const bool wlasne = wiersz && w.pracownikId == s.ZalogowanyID;
    const bool szef = s.RolaSzef || s.RolaManager;
    switch (akcja) {
    case AkcjaListy::aDodaj: return otwarta;
    case AkcjaListy::aOtworz: return wiersz && (wlasne || szef || otworzObce);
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
