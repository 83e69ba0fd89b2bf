#include "skoroszyt.h"

#include "edycja.h"
#include "przeliczanie.h"
#include "uzgadnianie.h"

void DomyslneProcenty(Skoroszyt &s, Kwota marza, Kwota vat)
{
    s.domyslnaMarza = KwotaNaKrotkiTekst(marza);
    s.domyslnyVat = KwotaNaKrotkiTekst(vat);
}

void PrzygotujPoWczytaniu(Skoroszyt &s)
{
    UzgodnijArkusze(s, 0);
    PrzeliczArkusze(s, 0);
    // Only a stage row holds the estimate's margin and VAT: an estimate without stages
    // keeps the defaults it had, rather than taking the empty cells of its totals row.
    const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    const KolumnyKosztorysu k(a5);
    if (JestPierwszyWierszEtapu(a5)) {
        s.domyslnaMarza = a5.tekst(k.marza, 1);
        s.domyslnyVat = a5.tekst(k.vat, 1);
    }
}
