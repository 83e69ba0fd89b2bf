#include "kosztorysy.h"

#include "form_trambel.h"

#include "estimates/windows/form_danekosztorysu.h"
#include "estimates/windows/form_listazlecen.h"
#include "estimates/workbook/form_kosztorys.h"

void UstawKosztorysy(TForm_Trambel &okno)
{
    okno.UstawFabrykeKosztorysow([&okno](int ZlecID, QWidget *strona) {
        UslugiKosztorysu uslugi{
            okno.IBDatabase1,
            okno.sesja,
            okno.uprawnienia,
            [&okno](int id, const QString &pracownik) { return okno.Form_DaneKosztorysu->PokazDaneKosztorysu(id, pracownik); },
            {},
            [&okno](int id) { okno.Form_ListaZlecen->OdswiezWierszListy(id); }};
        auto *kosztorys = new TForm_Kosztorys(std::move(uslugi), strona);
        kosztorys->Inicjalizuj(strona, ZlecID);
        return OknoKosztorysu{kosztorys, [kosztorys] { return kosztorys->MoznaZamknac(); },
                              [kosztorys](bool pierwszy) { kosztorys->WczytajDaneZlecenia(pierwszy); }};
    });
}
