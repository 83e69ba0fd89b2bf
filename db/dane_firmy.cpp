#include "dane_firmy.h"

#include "uslugi_danych.h"

#include <array>
#include <utility>

namespace {

const QString GrupaFirmy = QStringLiteral("Firma");

std::array<std::pair<QString, QString DaneFirmy::*>, 5> Pola()
{
    return {{
        {QStringLiteral("Nazwa"), &DaneFirmy::nazwa},
        {QStringLiteral("Adres"), &DaneFirmy::adres},
        {QStringLiteral("NIP"), &DaneFirmy::nip},
        {QStringLiteral("Telefon"), &DaneFirmy::telefon},
        {QStringLiteral("Email"), &DaneFirmy::email},
    }};
}

} // namespace

DaneFirmy CzytajDaneFirmy(TDM &dm)
{
    DaneFirmy f;
    for (const auto &[nazwa, pole] : Pola())
        f.*pole = dm.GetParametr(GrupaFirmy, nazwa, {});
    return f;
}

bool ZapiszDaneFirmy(TDM &dm, const DaneFirmy &f)
{
    bool wszystkie = true;
    for (const auto &[nazwa, pole] : Pola())
        wszystkie &= dm.SetParametr(GrupaFirmy, nazwa, f.*pole);
    return wszystkie;
}
