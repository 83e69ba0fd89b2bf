/*
 * Installs the main window's estimate factory. Each call makes a workbook for one page from the
 * window's environment, a header-dialog callback and the group picker of the window's lists. It
 * then initialises the workbook for the estimate and wraps it in an OknoKosztorysu whose two
 * callbacks forward to that workbook.
 */
#include "kosztorysy.h"

#include "form_trambel.h"

#include "db/srodowisko.h"
#include "estimates/windows/form_danekosztorysu.h"
#include "estimates/workbook/form_kosztorys.h"

void UstawKosztorysy(TForm_Trambel &okno)
{
    // The lambdas capture the window by reference, so they are valid only while it lives; main
    // keeps it until exec returns.
    okno.UstawFabrykeKosztorysow([&okno](int ZlecID, QWidget *strona) {
        // Each call makes a new header dialog, parented to the main window and destroyed when the
        // call returns.
        const auto daneKosztorysu = [&okno](int id, const QString &pracownik) {
            TForm_DaneKosztorysu dialog(okno.srodowisko(), &okno);
            return dialog.PokazDaneKosztorysu(id, pracownik);
        };
        const auto wybierzGrupy = [&okno](const QList<TEleEG> &obecne) { return okno.wykazy().WybierzGrupy(obecne); };
        UslugiKosztorysu uslugi{okno.srodowisko(), daneKosztorysu, wybierzGrupy};
        // Parented to the page, so the page frees it; the callbacks below hold a raw pointer and
        // may run only while the page lives.
        auto *kosztorys = new TForm_Kosztorys(std::move(uslugi), strona);
        kosztorys->Inicjalizuj(strona, ZlecID);
        return OknoKosztorysu{kosztorys, [kosztorys] { return kosztorys->MoznaZamknac(); },
                              [kosztorys](bool pierwszy) { kosztorys->WczytajDaneZlecenia(pierwszy); }};
    });
}
