/*
 * Decides whether a sheet is visible from the session's role and the shared parameters. It also
 * reads and writes those parameters through TDM, one row per value, under three group names.
 */
#include "uprawnienia.h"

#include "uslugi_danych.h"

bool ArkuszWidoczny(int arkusz, const Sesja &s, const Uprawnienia &u)
{
    // A number out of range gives false even for a boss. Sheet 1 maps to index 0.
    if (arkusz < 1 || arkusz > LiczbaArkuszy)
        return false;
    if (s.RolaSzef)
        return true;
    const size_t i = size_t(arkusz - 1);
    return s.RolaManager ? u.MenadzerA[i] : u.PracownikA[i];
}

namespace {
const QString GrupaListy = QStringLiteral("ListaKosztorysow");
const QString GrupaWartosci = QStringLiteral("WartDomyslne");
const QString GrupaUprawnien = QStringLiteral("Uprawnienia");

QString Pracownik(size_t i)
{
    return QStringLiteral("PracownikA%1").arg(i + 1);
}
QString Menadzer(size_t i)
{
    return QStringLiteral("MenadzerA%1").arg(i + 1);
}
} // namespace

Uprawnienia CzytajUprawnienia(TDM &dm)
{
    // A default-built object supplies each fallback, so a missing row reads as the struct's
    // initial value.
    const Uprawnienia d;
    Uprawnienia u;
    u.OtworzObce = dm.GetParametrBool(GrupaListy, QStringLiteral("OtworzObce"), d.OtworzObce);
    u.DefMarza = dm.GetParametrKwota(GrupaWartosci, QStringLiteral("DefMarza"), d.DefMarza);
    u.DefVAT = dm.GetParametrKwota(GrupaWartosci, QStringLiteral("DefVAT"), d.DefVAT);
    for (size_t i = 0; i < u.PracownikA.size(); ++i)
        u.PracownikA[i] = dm.GetParametrBool(GrupaUprawnien, Pracownik(i), d.PracownikA[i]);
    for (size_t i = 0; i < u.MenadzerA.size(); ++i)
        u.MenadzerA[i] = dm.GetParametrBool(GrupaUprawnien, Menadzer(i), d.MenadzerA[i]);
    return u;
}

bool ZapiszUprawnienia(TDM &dm, const Uprawnienia &u)
{
    // Using &= instead of && keeps going after a failed write. Every value is attempted, and the
    // result is false if any write failed.
    bool wszystkie = dm.SetParametrBool(GrupaListy, QStringLiteral("OtworzObce"), u.OtworzObce);
    wszystkie &= dm.SetParametrKwota(GrupaWartosci, QStringLiteral("DefMarza"), u.DefMarza);
    wszystkie &= dm.SetParametrKwota(GrupaWartosci, QStringLiteral("DefVAT"), u.DefVAT);
    for (size_t i = 0; i < u.PracownikA.size(); ++i)
        wszystkie &= dm.SetParametrBool(GrupaUprawnien, Pracownik(i), u.PracownikA[i]);
    for (size_t i = 0; i < u.MenadzerA.size(); ++i)
        wszystkie &= dm.SetParametrBool(GrupaUprawnien, Menadzer(i), u.MenadzerA[i]);
    return wszystkie;
}
