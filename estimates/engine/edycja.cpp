#include "edycja.h"

#include "przeliczanie.h"
#include "skoroszyt.h"
#include "uklad.h"

Edytor EdytorKomorki(const Arkusz &arkusz, int nr, int kolumna, int wiersz, bool edytowalny)
{
    if (!edytowalny || wiersz < 1 || wiersz >= arkusz.ostatniWiersz() || kolumna < 1)
        return Edytor::Brak;
    if (nr == ArkuszKosztyStale)
        return kolumna == KolumnyKosztowStalych(arkusz).obmiar ? Edytor::Liczba : Edytor::Brak;
    if (nr != ArkuszKosztorys)
        return Edytor::Brak;

    const KolumnyKosztorysu k(arkusz);
    if (kolumna == k.uwagi)
        return Edytor::Tekst;
    if (kolumna == k.obmiar)
        return arkusz.tekst(k.gid, wiersz).isEmpty() ? Edytor::Brak : Edytor::Liczba;
    if (kolumna == k.marza || kolumna == k.vat)
        return wiersz == 1 && JestPierwszyWierszEtapu(arkusz) ? Edytor::Liczba : Edytor::Brak;
    return Edytor::Brak;
}

bool PoprawnaWartosc(Edytor edytor, const QString &tekst)
{
    switch (edytor) {
    case Edytor::Brak: return false;
    case Edytor::Tekst: return true;
    case Edytor::Liczba: {
        Kwota kwota;
        return tekst.trimmed().isEmpty() || (CzytajKwote(tekst, &kwota) && kwota >= Kwota());
    }
    }
    return false;
}

void PoEdycji(Skoroszyt &s, int nr, int kolumna)
{
    if (nr == ArkuszKosztyStale) {
        PrzeliczArkusze(s, ArkuszKosztyStale);
        return;
    }
    if (nr != ArkuszKosztorys)
        return;

    Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    const KolumnyKosztorysu k(a5);
    if ((kolumna == k.marza || kolumna == k.vat) && JestPierwszyWierszEtapu(a5)) {
        s.domyslnaMarza = a5.tekst(k.marza, 1);
        s.domyslnyVat = a5.tekst(k.vat, 1);
        for (int w = 2; w < a5.ostatniWiersz(); ++w) {
            if (a5.tekst(k.rodzaj, w) != Rodzaj::Etap)
                continue;
            a5.ustaw(k.marza, w, s.domyslnaMarza);
            a5.ustaw(k.vat, w, s.domyslnyVat);
        }
    }
    PrzeliczArkusze(s, ArkuszKosztorys);
}

bool JestPierwszyWierszEtapu(const Arkusz &a5)
{
    return a5.ostatniWiersz() > 1 && a5.tekst(KolumnyKosztorysu(a5).gid, 1).isEmpty();
}
