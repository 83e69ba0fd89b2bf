/*
 * Keeps one margin and one VAT rate for the whole estimate as the workbook's defaults, and readies
 * a loaded workbook by aligning its sheets before recalculating them.
 */
#include "skoroszyt.h"

#include "edycja.h"
#include "przeliczanie.h"
#include "uzgadnianie.h"

QString KomunikatPozaZakresem()
{
    return QStringLiteral("Niektóre kwoty kosztorysu przekraczają zakres obliczeń i zamiast wartości pokazują %1. "
                          "Sprawdź obmiary, marżę, VAT i ceny, z których wynikają.")
        .arg(TekstPozaZakresem);
}

void DomyslneProcenty(Skoroszyt &s, Kwota marza, Kwota vat)
{
    s.domyslnaMarza = KwotaNaKrotkiTekst(marza);
    s.domyslnyVat = KwotaNaKrotkiTekst(vat);
}

void UjednolicStawki(Skoroszyt &s)
{
    Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    const KolumnyKosztorysu k(a5);
    const int pierwszy = PierwszyWierszEtapu(a5);
    if (pierwszy < 0)
        return;
    s.domyslnaMarza = a5.tekst(k.marza, pierwszy);
    s.domyslnyVat = a5.tekst(k.vat, pierwszy);
    // Scans the rows after the first stage up to, but not including, the last row; the first stage
    // row already holds the rates just read.
    for (int w = pierwszy + 1; w < a5.ostatniWiersz(); ++w) {
        if (a5.tekst(k.rodzaj, w) != Rodzaj::Etap)
            continue;
        a5.ustaw(k.marza, w, s.domyslnaMarza);
        a5.ustaw(k.vat, w, s.domyslnyVat);
    }
}

void PrzygotujPoWczytaniu(Skoroszyt &s)
{
    // Alignment runs first so that the recalculation sees the final rows; 0 passes every n <=
    // check in UzgodnijArkusze, so every sheet is aligned.
    UzgodnijArkusze(s, 0);
    PrzeliczArkusze(s, 0);
}
