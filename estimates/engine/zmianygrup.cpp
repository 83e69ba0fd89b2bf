#include "zmianygrup.h"

#include "skoroszyt.h"
#include "uklad.h"
#include "wierszekosztowscalonych.h"

#include <QSet>

#include <utility>
#include <vector>

namespace {

// The row after the last row of the stage, or after the last row of the sheet.
int PoEtapie(const Arkusz &a3, const KolumnyKosztowScalonych &k, const QString &eid)
{
    for (int w = a3.ostatniWiersz(); w >= 1; --w)
        if (a3.tekst(k.eid, w) == eid)
            return w + 1;
    return a3.wiersze();
}

bool MaWierszEtapu(const Arkusz &a3, const KolumnyKosztowScalonych &k, const QString &eid)
{
    for (int w = 1; w < a3.wiersze(); ++w)
        if (a3.tekst(k.rodzaj, w) == Rodzaj::Etap && a3.tekst(k.eid, w) == eid && a3.tekst(k.gid, w).isEmpty() &&
            a3.tekst(k.pid, w).isEmpty())
            return true;
    return false;
}

// Stages are kept in the order of their IDs: before the first row whose EID is not smaller.
int MiejsceEtapu(const Arkusz &a3, const KolumnyKosztowScalonych &k, int eid)
{
    for (int w = 1; w < a3.wiersze(); ++w)
        if (a3.tekst(k.eid, w).toInt() >= eid)
            return w;
    return a3.wiersze();
}

// The groups of the sheet, by their stage and group keys.
QSet<std::pair<QString, QString>> Grupy(const Arkusz &a3, const KolumnyKosztowScalonych &k)
{
    QSet<std::pair<QString, QString>> grupy;
    for (int w = 1; w < a3.wiersze(); ++w)
        if (a3.tekst(k.rodzaj, w) == Rodzaj::Grupa)
            grupy.insert({a3.tekst(k.eid, w), a3.tekst(k.gid, w)});
    return grupy;
}

// With `etap` 0 each record adds to its own stage, creating the stage row when needed. A
// group the stage already holds is not added again: sheets 5 and 7 would follow one copy
// while the totals counted both.
int Dodaj(Skoroszyt &s, const QList<WierszKosztuScalonego> &rekordy, int etap)
{
    Arkusz &a3 = s.arkusz(ArkuszKosztyScalone);
    const KolumnyKosztowScalonych k(a3);
    const QSet<std::pair<QString, QString>> byly = Grupy(a3, k);
    int biezacy = -1;
    int ostatniEtap = 0;
    int ostatniaGrupa = 0;
    KluczeTekstem klucze;
    for (const WierszKosztuScalonego *rekord : PozycjeWKolejnosci(rekordy)) {
        const WierszKosztuScalonego &r = *rekord;
        const int eid = etap != 0 ? etap : r.eid;
        klucze.ustaw(r, eid);
        if (byly.contains({klucze.eid, klucze.gid}))
            continue;
        if (etap == 0 && r.eid != ostatniEtap) {
            ostatniEtap = r.eid;
            if (!MaWierszEtapu(a3, k, klucze.eid)) {
                biezacy = MiejsceEtapu(a3, k, eid);
                a3.wstawWiersz(biezacy);
                WypelnijWierszEtapu(a3, k, biezacy, r, klucze, true);
            }
        }
        if (r.gid != ostatniaGrupa) {
            ostatniaGrupa = r.gid;
            biezacy = PoEtapie(a3, k, klucze.eid);
            a3.wstawWiersz(biezacy);
            WypelnijWierszGrupy(a3, k, biezacy, r, klucze);
        }
        const int pozycja = PoEtapie(a3, k, klucze.eid);
        a3.wstawWiersz(pozycja);
        WypelnijWierszPozycji(a3, k, pozycja, r, klucze, FormatLiczb::ZGrupowaniem);
    }
    return biezacy;
}

template <typename Warunek>
void UsunWiersze(Arkusz &a, Warunek usun)
{
    std::vector<int> zostaja;
    zostaja.reserve(a.wiersze());
    for (int w = 1; w < a.wiersze(); ++w)
        if (!usun(w))
            zostaja.push_back(w);
    a.przestawWiersze(zostaja);
}

void UsunWierszeKluczy(Arkusz &a, int kolumnaEid, int kolumnaGid, const QString &eid, const QString *gid)
{
    UsunWiersze(a, [&](int w) { return a.tekst(kolumnaEid, w) == eid && (!gid || a.tekst(kolumnaGid, w) == *gid); });
}

} // namespace

int DodajEtapyGrupy(Skoroszyt &s, const QList<WierszKosztuScalonego> &rekordy)
{
    return Dodaj(s, rekordy, 0);
}

int DodajGrupyDoEtapu(Skoroszyt &s, const QList<WierszKosztuScalonego> &rekordy, int etap)
{
    return etap != 0 ? Dodaj(s, rekordy, etap) : -1;
}

void UsunGrupe(Skoroszyt &s, const QString &eid, const QString &gid)
{
    if (gid.isEmpty())
        return;
    Arkusz &a3 = s.arkusz(ArkuszKosztyScalone);
    Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    Arkusz &a6 = s.arkusz(ArkuszZestawienie);
    Arkusz &a7 = s.arkusz(ArkuszRozbicie);
    const KolumnyKosztowScalonych k3(a3);
    const KolumnyKosztorysu k5(a5);
    namespace K6 = KolumnyZestawienia;
    namespace K7 = KolumnyRozbicia;

    // The row above the first row removed becomes the current row.
    int biezacy = -1;
    for (int w = 1; w < a3.wiersze() && biezacy < 0; ++w)
        if (a3.tekst(k3.eid, w) == eid && a3.tekst(k3.gid, w) == gid)
            biezacy = w - 1;
    UsunWierszeKluczy(a3, k3.eid, k3.gid, eid, &gid);
    UsunWierszeKluczy(a5, k5.eid, k5.gid, eid, &gid);
    UsunWierszeKluczy(a7, K7::Eid, K7::Gid, eid, &gid);

    // A stage row followed by no row of its own has lost its last group.
    if (biezacy < 1 || biezacy >= a3.wiersze() || a3.tekst(k3.rodzaj, biezacy) != Rodzaj::Etap)
        return;
    const QString etap = a3.tekst(k3.eid, biezacy);
    if (biezacy < a3.ostatniWiersz() && a3.tekst(k3.eid, biezacy + 1) == etap)
        return;
    a3.usunWiersz(biezacy);
    UsunWierszeKluczy(a5, k5.eid, k5.gid, etap, nullptr);
    UsunWierszeKluczy(a6, K6::Eid, -1, etap, nullptr);
    UsunWierszeKluczy(a7, K7::Eid, K7::Gid, etap, nullptr);
}
