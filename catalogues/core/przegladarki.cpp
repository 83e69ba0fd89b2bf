/*
 * Keeps the fixed settings of the six catalogue browsers in one static table, read by position
 * through Konfiguracja, and resolves a code-dependent text through TekstKodu::dla. The table's
 * entries must stay in the enumerator order Cennik, Dostawcy, Uslugi, Klienci, Pracownicy,
 * KosztyStale, because the enumerator's value is the array index. Texts are built with jeden for
 * windows without a code and with mr for windows split by M/R.
 */
#include "przegladarki.h"

#include <array>

QString TekstKodu::dla(const QString &kod) const
{
    // Only jeden leaves r null, so a single-text window returns m for every code, including "M"
    // and "R".
    if (r.isNull())
        return m;
    return kod == u"M" ? m : kod == u"R" ? r : inny;
}

namespace {

// One text for a window without a code.
TekstKodu jeden(const char *tekst)
{
    // Leaving r and inny null is the mark dla checks for a window without a code.
    return {QString::fromUtf8(tekst), {}, {}};
}

TekstKodu mr(const char *m, const char *r, const char *inny = "???")
{
    return {QString::fromUtf8(m), QString::fromUtf8(r), QString::fromUtf8(inny)};
}

// The function-local static is built once, on the first call, and every later call returns the
// same array.
const std::array<KonfiguracjaPrzegladarki, 6> &konfiguracje()
{
    // Members left out of an entry keep the struct's defaults; for example kopiowanie stays true
    // for all but Pracownicy. KosztyStale's print texts are empty because a kolejnoscUzytkownika
    // list is not printed.
    static const std::array<KonfiguracjaPrzegladarki, 6> k{{
        {.klasa = "TForm_DBCennik",
         .tabela = "DB_CENNIK",
         .poleNazwy = "",
         .domyslneSortowanie = "USLUGA_ID",
         .tagi = {"UDBC.aDE.143", "UDBC.aEE.159", "UDBC.aUE.176", "UDBC.OTMC.342"},
         .teksty = {mr("Cennik materiałów", "Cennik robót", "Cennik ???"),
                    mr("Edycja cennika materiału", "Edycja cennika roboty", "Edycja cennika ???"), mr("Cennik Materiałów", "Cennik Robót"),
                    mr("CennikMaterialow", "CennikRobot")},
         .kodEdycji = true},
        {.klasa = "TForm_DBDostawcy",
         .tabela = "DB_DOSTAWCY",
         .poleNazwy = "NAZWA",
         .domyslneSortowanie = "NAZWA",
         .tagi = {"UDBD.aDE.135", "UDBD.aEE.151", "UDBD.aUE.168", "UDBD.OTH.293"},
         .teksty = {mr("Hurtownie", "Wykonawcy"), mr("Edycja danych hurtowni", "Edycja danych wykonawcy", "Edycja danych ???"),
                    mr("Wykaz Hurtowni", "Wykaz Wykonawców"), mr("WykazHurtowni", "WykazWykonawcow")}},
        {.klasa = "TForm_DBUslugi",
         .tabela = "DB_USLUGI",
         .poleNazwy = "NAZWA",
         .domyslneSortowanie = "NAZWA",
         .tagi = {"UDBU.aDE.139", "UDBU.aEE.155", "UDBU.aUE.172", "UDBU.OTM.299"},
         .teksty = {mr("Materiały", "Roboty"), mr("Edycja danych materiału", "Edycja danych roboty", "Edycja danych ???"),
                    mr("Wykaz Materiałów", "Wykaz Robót"), mr("WykazMaterialow", "WykazRobot")}},
        {.klasa = "TForm_Klienci",
         .tabela = "KLIENCI",
         .poleNazwy = "NAZWA",
         .domyslneSortowanie = "ID",
         .tagi = {"UK.aDE.121", "UK.aEE.157", "UK.aUE.174", "UK.OTK.270"},
         .teksty = {jeden("Klienci"), jeden("Edycja danych klienta"), jeden("Wykaz Klientów"), jeden("WykazKlientow")},
         .sortujPierwsza = true,
         .skrotyZawsze = true},
        {.klasa = "TForm_Pracownicy",
         .tabela = "PRACOWNICY",
         .poleNazwy = "NAZWISKO",
         .domyslneSortowanie = "ID",
         .tagi = {"UP.aDE.123", "UP.aEE.147", "UP.aUE.164", "UP.OTU.287"},
         .teksty = {jeden("Pracownicy"), jeden("Edycja danych pracownika"), jeden("Wykaz Pracowników"), jeden("WykazPracownikow")},
         .sortujPierwsza = true,
         .skrotyZawsze = true,
         .kopiowanie = false},
        {.klasa = "TForm_DBKosztyStale",
         .tabela = "DB_KOSZTYSTALE",
         .poleNazwy = "NAZWA",
         .domyslneSortowanie = "",
         .tagi = {"UDBE.aDE.97", "UDBE.aEE.113", "UDBE.aUE.129", "UDBE.OTKS.184"},
         .teksty = {jeden("Koszty stałe"), jeden("Edycja kosztu stałego"), jeden(""), jeden("")},
         .kolejnoscUzytkownika = true},
    }};
    return k;
}

} // namespace

const KonfiguracjaPrzegladarki &Konfiguracja(RodzajPrzegladarki rodzaj)
{
    // The enumerator's value is the position: Cennik is 0 and KosztyStale is 5, the last entry.
    return konfiguracje()[size_t(rodzaj)];
}
