/*
 * Describes the catalogue browsers' actions and the rules for their state. OpisyAkcjiPrzegladarki
 * returns one static table in enumeration order. AkcjaPrzegladarkiWlaczona and
 * SkrotyAkcjiPrzegladarki both read a StanPrzegladarki and share the helper skroty, which decides
 * whether the grid's keys apply. Enabling an action and giving it keys are therefore separate
 * decisions.
 */
#include "akcje_przegladarki.h"

const std::array<OpisAkcjiPrzegladarki, LiczbaAkcjiPrzegladarki> &OpisyAkcjiPrzegladarki()
{
    static const std::array<OpisAkcjiPrzegladarki, LiczbaAkcjiPrzegladarki> opisy{{
        {AkcjaPrzegladarki::aDodaj, "aDodaj", "Dodaj", "Dodaj wpis"},
        {AkcjaPrzegladarki::aEdytuj, "aEdytuj", "Edytuj", "Edytuj wpis"},
        {AkcjaPrzegladarki::aUsun, "aUsun", "Usuń", "Usuń wpis"},
        {AkcjaPrzegladarki::aSzukaj, "aSzukaj", "Szukaj", "Szukaj (Ctrl+F)", "", false, true},
        {AkcjaPrzegladarki::aSzukaj2, "aSzukaj2", "Szukaj", ""},
        {AkcjaPrzegladarki::aDrukuj, "aDrukuj", "Drukuj", "Drukuj wykaz"},
        {AkcjaPrzegladarki::aPrzeladuj, "aPrzeladuj", "Przeładuj", ""},
        {AkcjaPrzegladarki::aWybor, "aWybor", "", ""},
        {AkcjaPrzegladarki::aKopiuj, "aKopiuj", "Kopiuj", ""},
        {AkcjaPrzegladarki::aKlawiszEsc, "aKlawiszEsc", "", ""},
    }};
    return opisy;
}

namespace {
bool skroty(const StanPrzegladarki &s)
{
    // Keys apply when the window keeps them whatever has the focus, or when the grid itself has
    // the focus.
    return s.skrotyZawsze || s.fokus;
}

// Gives the same modifier to both Return and Enter: "Ctrl+" yields Ctrl+Return and Ctrl+Enter.
QStringList enter(const QString &modyfikator = {})
{
    return {modyfikator + QStringLiteral("Return"), modyfikator + QStringLiteral("Enter")};
}
} // namespace

bool AkcjaPrzegladarkiWlaczona(AkcjaPrzegladarki akcja, const StanPrzegladarki &s)
{
    switch (akcja) {
    case AkcjaPrzegladarki::aDodaj: return s.otwarty;
    case AkcjaPrzegladarki::aEdytuj:
    case AkcjaPrzegladarki::aDrukuj: return s.wiersz;
    case AkcjaPrzegladarki::aUsun: return s.moznaUsunac;
    // Picking needs a current row, pick mode and keys that apply.
    case AkcjaPrzegladarki::aWybor: return s.wiersz && s.wybor && skroty(s);
    // With skrotyZawsze copying needs no current row; otherwise it needs both a row and the grid's
    // focus.
    case AkcjaPrzegladarki::aKopiuj: return s.kopiowanie && (s.skrotyZawsze || (s.wiersz && s.fokus));
    case AkcjaPrzegladarki::aSzukaj:
    case AkcjaPrzegladarki::aSzukaj2:
    case AkcjaPrzegladarki::aPrzeladuj:
    case AkcjaPrzegladarki::aKlawiszEsc: return true;
    }
    return false;
}

QStringList SkrotyAkcjiPrzegladarki(AkcjaPrzegladarki akcja, const StanPrzegladarki &s)
{
    switch (akcja) {
    case AkcjaPrzegladarki::aDodaj: return skroty(s) ? QStringList{QStringLiteral("Ins")} : QStringList();
    // In pick mode plain Enter goes to aWybor, so editing moves to Ctrl+Enter. Without the grid's
    // keys editing gets no key at all.
    case AkcjaPrzegladarki::aEdytuj: return !skroty(s) ? QStringList() : s.wybor ? enter(QStringLiteral("Ctrl+")) : enter();
    case AkcjaPrzegladarki::aUsun: return skroty(s) ? QStringList{QStringLiteral("Ctrl+Del")} : QStringList();
    // The Enter keys here depend only on pick mode; whether aWybor can fire is left to its
    // enabling rule.
    case AkcjaPrzegladarki::aWybor: return s.wybor ? enter() : QStringList();
    // Ctrl+F belongs to aSzukaj2 only, so aSzukaj gets no key.
    case AkcjaPrzegladarki::aSzukaj2: return {QStringLiteral("Ctrl+F")};
    case AkcjaPrzegladarki::aDrukuj: return {QStringLiteral("Ctrl+P")};
    case AkcjaPrzegladarki::aKopiuj: return {QStringLiteral("Ctrl+C")};
    case AkcjaPrzegladarki::aKlawiszEsc: return {QStringLiteral("Esc")};
    case AkcjaPrzegladarki::aSzukaj:
    case AkcjaPrzegladarki::aPrzeladuj: return {};
    }
    return {};
}
