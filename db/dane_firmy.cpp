/*
 * Reads, lists and writes the firm's seven texts through one table of key and member-pointer
 * pairs, so all three functions use the same keys in the same order; each walks Pola() and reaches
 * the DaneFirmy field through the pointer to member.
 */
#include "dane_firmy.h"

#include "uslugi_danych.h"

#include <array>
#include <utility>

namespace {

const QString GrupaFirmy = QStringLiteral("Firma");

std::array<std::pair<QString, QString DaneFirmy::*>, 7> Pola()
{
    return {{
        {QStringLiteral("Nazwa"), &DaneFirmy::nazwa},
        {QStringLiteral("Adres"), &DaneFirmy::adres},
        {QStringLiteral("KodP"), &DaneFirmy::kodP},
        {QStringLiteral("Poczta"), &DaneFirmy::poczta},
        {QStringLiteral("NIP"), &DaneFirmy::nip},
        {QStringLiteral("Email"), &DaneFirmy::email},
        {QStringLiteral("Telef"), &DaneFirmy::telef},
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

QStringList WartosciFirmy(const DaneFirmy &f)
{
    QStringList w;
    for (const auto &[nazwa, pole] : Pola())
        w << f.*pole;
    return w;
}

bool ZapiszDaneFirmy(TDM &dm, const DaneFirmy &f)
{
    bool wszystkie = true;
    for (const auto &[nazwa, pole] : Pola())
        wszystkie &= dm.SetParametr(GrupaFirmy, nazwa, f.*pole);
    return wszystkie;
}
