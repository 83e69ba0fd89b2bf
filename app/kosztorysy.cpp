#include "kosztorysy.h"

#include "form_trambel.h"

#include "db/srodowisko.h"
#include "estimates/workbook/form_kosztorys.h"

void UstawKosztorysy(TForm_Trambel &okno)
{
    okno.UstawFabrykeKosztorysow([&okno](int ZlecID, QWidget *strona) {
        Srodowisko &s = okno.srodowisko();
        UslugiKosztorysu uslugi{s.baza, s.sesja, s.uprawnienia, {}, {}, {}};
        auto *kosztorys = new TForm_Kosztorys(std::move(uslugi), strona);
        kosztorys->Inicjalizuj(strona, ZlecID);
        return OknoKosztorysu{kosztorys, [kosztorys] { return kosztorys->MoznaZamknac(); },
                              [kosztorys](bool pierwszy) { kosztorys->WczytajDaneZlecenia(pierwszy); }};
    });
}
