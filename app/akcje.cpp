/*
 * Describes each main-window action once, in a table built on first call, and decides from the
 * connection state and the session's roles which actions may run now. Each entry repeats its
 * enumerator, so callers can index by the enumerator or look up an action by its entry. The last
 * column is a shortcut text, filled only for aSzukaj.
 */
#include "akcje.h"

const std::array<OpisAkcji, LiczbaAkcji> &OpisyAkcji()
{
    // The entries follow the enumeration's order and the array size is LiczbaAkcji. aSzukaj has no
    // menu texts, only the Ctrl+F shortcut, and aOProgramie has an empty second text.
    static const std::array<OpisAkcji, LiczbaAkcji> opisy{{
        {Akcja::aPracownicy, "aPracownicy", "Pracownicy", "Pracownicy", ""},
        {Akcja::aKlienci, "aKlienci", "Klienci", "Klienci", ""},
        {Akcja::aMatCennik, "aMatCennik", "Cennik materiałów", "Cennik materiałów", ""},
        {Akcja::aMaterialy, "aMaterialy", "Materiały", "Materiały", ""},
        {Akcja::aHurtownie, "aHurtownie", "Hurtownie", "Hurtownie", ""},
        {Akcja::aRobCennik, "aRobCennik", "Cennik robót", "Cennik robót", ""},
        {Akcja::aRoboty, "aRoboty", "Roboty", "Roboty", ""},
        {Akcja::aWykonawcy, "aWykonawcy", "Wykonawcy", "Wykonawcy", ""},
        {Akcja::aKosztyScalone, "aKosztyScalone", "Koszty scalone", "Koszty scalone", ""},
        {Akcja::aKosztyStale, "aKosztyStale", "Koszty stałe", "Koszty stałe", ""},
        {Akcja::aOpcje, "aOpcje", "Opcje", "Opcje (indywidualne na tym komputerze)", ""},
        {Akcja::aParametry, "aParametry", "Parametry", "Parametry (wspólne na wszystkich komputerach)", ""},
        {Akcja::aPrzeladuj, "aPrzeladuj", "Przeładuj", "Przeładuj", ""},
        {Akcja::aLogowanie, "aLogowanie", "Logowanie", "Logowanie", ""},
        {Akcja::aZmianaHasla, "aZmianaHasla", "Zmiana hasła", "Zmiana hasła", ""},
        {Akcja::aWyborDB, "aWyborDB", "Wybór bazy danych", "Wybór bazy danych", ""},
        {Akcja::aKopiaDB, "aKopiaDB", "Kopia bazy danych", "Kopia bazy danych", ""},
        {Akcja::aOProgramie, "aOProgramie", "O programie...", "", ""},
        {Akcja::aVelmora, "aVelmora", "Programy na zamówienie", "Programy na zamówienie", ""},
        {Akcja::aSzukaj, "aSzukaj", "", "", "Ctrl+F"},
    }};
    return opisy;
}

bool AkcjaWlaczona(Akcja akcja, bool polaczona, const Sesja &s)
{
    // Logged in counts only while the connection is live, so a session left over after a lost
    // connection enables nothing that needs a login.
    const bool zalogowany = polaczona && s.zalogowany();
    const bool szefLubManager = zalogowany && (s.RolaSzef || s.RolaManager);
    switch (akcja) {
    case Akcja::aPracownicy:
    case Akcja::aParametry: return zalogowany && (s.RolaAdmin || s.RolaSzef);
    case Akcja::aKlienci:
    case Akcja::aOpcje:
    case Akcja::aZmianaHasla:
    case Akcja::aSzukaj: return zalogowany;
    case Akcja::aMatCennik:
    case Akcja::aMaterialy:
    case Akcja::aHurtownie:
    case Akcja::aRobCennik:
    case Akcja::aRoboty:
    case Akcja::aWykonawcy:
    case Akcja::aKosztyScalone: return szefLubManager;
    case Akcja::aKosztyStale: return zalogowany && s.RolaSzef;
    case Akcja::aPrzeladuj:
    case Akcja::aLogowanie: return polaczona;
    // Open to a logged-in administrator, or when there is no connection and no session, as at
    // start after a failed connect. When connected but logged out, it is disabled.
    case Akcja::aWyborDB: return (zalogowany && s.RolaAdmin) || (!polaczona && !s.zalogowany());
    case Akcja::aKopiaDB: return zalogowany && s.RolaAdmin;
    case Akcja::aOProgramie:
    case Akcja::aVelmora: return true;
    }
    // Reached only for a value that matches no enumerator, because every case above returns.
    return false;
}
