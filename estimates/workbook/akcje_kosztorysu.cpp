/*
 * Describes each workbook action in one static table and decides from a StanKosztorysu whether an
 * action is enabled. The table is built on the first call, and the same reference is returned
 * after that.
 */
#include "akcje_kosztorysu.h"

const std::array<OpisAkcjiKosztorysu, LiczbaAkcjiKosztorysu> &OpisyAkcjiKosztorysu()
{
    // There is one row per enumerator, and the array's size is LiczbaAkcjiKosztorysu, so a new
    // enumerator needs its row here. The last text in a row is the key shortcut; utworzAkcje gives
    // no key to a row whose shortcut text is empty.
    static const std::array<OpisAkcjiKosztorysu, LiczbaAkcjiKosztorysu> opisy{{
        {AkcjaKosztorysu::aEdytuj, "aEdytuj", "Edytuj", "Edytuj dane podstawowe", ""},
        {AkcjaKosztorysu::aZapisz, "aZapisz", "Zapisz", "Zapisz zmiany", "Ctrl+S"},
        {AkcjaKosztorysu::aGeneruj, "aGeneruj", "Generuj", "Generuj", ""},
        {AkcjaKosztorysu::aGenerujWszystko, "aGenerujWszystko", "Generuj ponownie wszystkie arkusze", "", ""},
        {AkcjaKosztorysu::aGenerujAktualny, "aGenerujAktualny", "Generuj ponownie aktualny arkusz", "", ""},
        {AkcjaKosztorysu::aEksport, "aEksport", "Eksport", "Eksport do XLSX lub XLS", ""},
        {AkcjaKosztorysu::aDopasujSzerKol, "aDopasujSzerKol", "Dopasuj szerokość kolumn", "Dopasuj szerokość kolumn", ""},
        {AkcjaKosztorysu::aPrzeladuj, "aPrzeladuj", "Przeładuj", "Przeładuj", ""},
        {AkcjaKosztorysu::aKopiuj, "aKopiuj", "Kopiuj", "Kopiuj", "Ctrl+C"},
        {AkcjaKosztorysu::aDodajEtapGrupe, "aDodajEtapGrupe", "Dodaj Etap/Grupę", "Dodaj Etap/Grupę", ""},
        {AkcjaKosztorysu::aDodajGrupeAEtapu, "aDodajGrupeAEtapu", "Dodaj Grupę do wybranego Etapu", "Dodaj Grupę do wybranego Etapu", ""},
        {AkcjaKosztorysu::aUsunGrupe, "aUsunGrupe", "Usuń Grupę", "Usuń Grupę", ""},
    }};
    return opisy;
}

// Each enumerator has its own case, so the final return is reached only for a value outside the
// enumeration.
bool AkcjaKosztorysuWlaczona(AkcjaKosztorysu akcja, const StanKosztorysu &s)
{
    switch (akcja) {
    case AkcjaKosztorysu::aEdytuj:
    case AkcjaKosztorysu::aGeneruj:
    case AkcjaKosztorysu::aGenerujWszystko:
    case AkcjaKosztorysu::aGenerujAktualny:
    case AkcjaKosztorysu::aDodajEtapGrupe: return s.edytowalny;
    case AkcjaKosztorysu::aZapisz: return s.edytowalny && s.zmieniony;
    // Export does not look at edytowalny: a read-only estimate can be exported, but not while it
    // has unsaved changes.
    case AkcjaKosztorysu::aEksport: return !s.zmieniony;
    case AkcjaKosztorysu::aDopasujSzerKol:
    case AkcjaKosztorysu::aPrzeladuj:
    case AkcjaKosztorysu::aKopiuj: return true;
    // rodzajWiersza3 is 0 unless the row kind is a single character, so then neither group action
    // is enabled.
    case AkcjaKosztorysu::aDodajGrupeAEtapu: return s.edytowalny && s.rodzajWiersza3 == u'E';
    case AkcjaKosztorysu::aUsunGrupe: return s.edytowalny && s.rodzajWiersza3 == u'G';
    }
    return false;
}
