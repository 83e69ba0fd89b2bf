#include "kosztorysy.h"

#include "form_trambel.h"

#include "estimates/workbook/form_kosztorys.h"

void UstawKosztorysy(TForm_Trambel &okno)
{
    okno.UstawFabrykeKosztorysow([&okno](int ZlecID, QWidget *strona) {
        UslugiKosztorysu uslugi{okno.IBDatabase1, okno.sesja, okno.uprawnienia, {}, {}, {}};
        auto *kosztorys = new TForm_Kosztorys(std::move(uslugi), strona);
        kosztorys->Inicjalizuj(strona, ZlecID);
        return OknoKosztorysu{kosztorys, [kosztorys] { return kosztorys->MoznaZamknac(); },
                              [kosztorys](bool pierwszy) { kosztorys->WczytajDaneZlecenia(pierwszy); }};
    });
}
