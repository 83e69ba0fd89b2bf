#include "uprawnienia.h"

QString NazwaArkusza(int arkusz)
{
    static const char *const nazwy[LiczbaArkuszy] = {"Materiały",        "Robocizna",          "Koszty scalone",  "Koszty stałe",
                                                     "Kosztorys",        "Zestawienie etapów", "Rozbicie kosztów"};
    return arkusz >= 1 && arkusz <= LiczbaArkuszy ? QString::fromUtf8(nazwy[arkusz - 1]) : QString();
}

bool ArkuszWidoczny(int arkusz, const Sesja &s, const Uprawnienia &u)
{
    if (arkusz < 1 || arkusz > LiczbaArkuszy)
        return false;
    if (s.RolaSzef)
        return true;
    const size_t i = size_t(arkusz - 1);
    return s.RolaManager ? u.MenadzerA[i] : u.PracownikA[i];
}
