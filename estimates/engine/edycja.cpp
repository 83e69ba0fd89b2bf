/*
 * Implements cell editing in three steps. EdytorKomorki picks an editor from the sheet, row and
 * column. PrzyjmijWpis checks and canonicalises the typed text with that editor. Edytuj stores the
 * result, and only when the text really changed does PoEdycji recalculate from the edited sheet.
 * Only cells of ArkuszKosztyStale and ArkuszKosztorys ever get an editor.
 */
#include "edycja.h"

#include "przeliczanie.h"
#include "skoroszyt.h"
#include "uklad.h"

Edytor EdytorKomorki(const Arkusz &arkusz, int nr, int kolumna, int wiersz, bool edytowalny)
{
    // Excludes the header row, the row-number column and the last row, which is the totals row.
    if (!edytowalny || wiersz < 1 || wiersz >= arkusz.ostatniWiersz() || kolumna < 1)
        return Edytor::Brak;
    if (nr == ArkuszKosztyStale)
        return kolumna == KolumnyKosztowStalych(arkusz).obmiar ? Edytor::Ilosc : Edytor::Brak;
    if (nr != ArkuszKosztorys)
        return Edytor::Brak;

    const KolumnyKosztorysu k(arkusz);
    if (kolumna == k.uwagi)
        return Edytor::Tekst;
    if (kolumna == k.obmiar)
        return arkusz.tekst(k.gid, wiersz).isEmpty() ? Edytor::Brak : Edytor::Ilosc;
    if (kolumna == k.marza || kolumna == k.vat)
        return wiersz == 1 && PierwszyWierszEtapu(arkusz) == 1 ? Edytor::Procent : Edytor::Brak;
    return Edytor::Brak;
}

Wpis PrzyjmijWpis(Edytor edytor, const QString &wpisany)
{
    switch (edytor) {
    case Edytor::Brak: break;
    case Edytor::Ilosc: return KanonicznaLiczba(wpisany, MaksIlosci);
    case Edytor::Procent: return KanonicznaLiczba(wpisany, MaksProcentu);
    case Edytor::Tekst: return {true, wpisany, QString()};
    }
    return {false, QString(), QStringLiteral("Tej komórki nie można zmieniać.")};
}

void PoEdycji(Skoroszyt &s, int nr, int kolumna)
{
    if (nr == ArkuszKosztyStale) {
        PrzeliczArkusze(s, ArkuszKosztyStale);
        return;
    }
    if (nr != ArkuszKosztorys)
        return;

    const KolumnyKosztorysu k(s.arkusz(ArkuszKosztorys));
    // Rates are spread to the other stage rows before recalculating, so the chain computes with
    // the new rate everywhere.
    if (kolumna == k.marza || kolumna == k.vat)
        UjednolicStawki(s);
    PrzeliczArkusze(s, ArkuszKosztorys);
}

WynikEdycji Edytuj(Skoroszyt &s, int nr, int kolumna, int wiersz, const QString &wpisany, bool edytowalny)
{
    if (nr < 1 || nr > LiczbaArkuszy)
        return {false, false, QStringLiteral("Tej komórki nie można zmieniać.")};
    const Wpis wpis = PrzyjmijWpis(EdytorKomorki(s.arkusz(nr), nr, kolumna, wiersz, edytowalny), wpisany);
    if (!wpis.przyjety)
        return {false, false, wpis.powod};
    // ustaw answers false for an unchanged text, so retyping the same value triggers no
    // recalculation.
    const bool zmiana = s.arkusz(nr).ustaw(kolumna, wiersz, wpis.tekst);
    if (zmiana)
        PoEdycji(s, nr, kolumna);
    return {true, zmiana, QString()};
}

int PierwszyWierszEtapu(const Arkusz &a5)
{
    const int rodzaj = KolumnyKosztorysu(a5).rodzaj;
    // Stops before the last row, so the totals row is never taken for a stage.
    for (int w = 1; w < a5.ostatniWiersz(); ++w)
        if (a5.tekst(rodzaj, w) == Rodzaj::Etap)
            return w;
    return -1;
}
