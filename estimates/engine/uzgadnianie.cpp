#include "uzgadnianie.h"

#include "indeksy.h"
#include "skoroszyt.h"
#include "uklad.h"

#include <QHash>
#include <QStringView>
#include <algorithm>
#include <vector>

namespace {

struct KluczWiersza {
    QStringView rodzaj;
    QStringView eid;
    QStringView gid;
    QStringView pid;
    bool operator==(const KluczWiersza &) const = default;
};

size_t qHash(const KluczWiersza &k, size_t seed = 0)
{
    return HashKlucza({k.rodzaj, k.eid, k.gid, k.pid}, seed);
}

// Puts the rows of `cel` wanted in `chciane` at rows 1, 2, …: for each key the first row
// above the last one that carries it and was not taken yet, or a new empty row. The rows
// that match no key follow in their old order; the last row stays last. Answers, per key,
// whether its row is new.
template <typename KluczCelu>
std::vector<bool> UstawWiersze(Arkusz &cel, const std::vector<KluczWiersza> &chciane, KluczCelu kluczCelu)
{
    const int ostatni = cel.ostatniWiersz();
    // Opening a stored estimate finds its rows in line already: no need to hash them.
    if (int(chciane.size()) == ostatni - 1) {
        int w = 1;
        while (w < ostatni && kluczCelu(w) == chciane[size_t(w - 1)])
            ++w;
        if (w == ostatni)
            return std::vector<bool>(chciane.size(), false);
    }
    // The first row of each key, and from every row the next one with the same key.
    QHash<KluczWiersza, int> pierwszy;
    std::vector<int> nastepny(ostatni, -1);
    for (int w = ostatni - 1; w >= 1; --w) {
        auto it = pierwszy.find(kluczCelu(w));
        if (it == pierwszy.end()) {
            pierwszy.insert(kluczCelu(w), w);
        } else {
            nastepny[w] = *it;
            *it = w;
        }
    }

    std::vector<int> zrodla;
    zrodla.reserve(chciane.size() + ostatni);
    std::vector<bool> wziety(ostatni, false);
    std::vector<bool> nowe;
    nowe.reserve(chciane.size());
    for (const KluczWiersza &klucz : chciane) {
        auto it = pierwszy.find(klucz);
        const int w = it == pierwszy.end() ? -1 : *it;
        if (w > 0) {
            *it = nastepny[w];
            wziety[w] = true;
        }
        zrodla.push_back(w);
        nowe.push_back(w < 0);
    }
    for (int w = 1; w < ostatni; ++w)
        if (!wziety[w])
            zrodla.push_back(w);
    zrodla.push_back(ostatni);
    cel.przestawWiersze(zrodla);
    return nowe;
}

void UzgodnijKosztorys(Skoroszyt &s)
{
    const Arkusz &a3 = s.arkusz(ArkuszKosztyScalone);
    Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    const KolumnyKosztowScalonych k3(a3);
    const KolumnyKosztorysu k5(a5);

    std::vector<int> wiersze3;
    std::vector<KluczWiersza> chciane;
    for (int w = 1; w < a3.wiersze(); ++w) {
        const QString &rodzaj = a3.tekst(k3.rodzaj, w);
        if (rodzaj == Rodzaj::Etap || rodzaj == Rodzaj::Grupa) {
            wiersze3.push_back(w);
            chciane.push_back({{}, a3.tekst(k3.eid, w), a3.tekst(k3.gid, w), {}});
        }
    }
    const std::vector<bool> nowe = UstawWiersze(a5, chciane, [&](int w) {
        return KluczWiersza{{}, a5.tekst(k5.eid, w), a5.tekst(k5.gid, w), {}};
    });

    for (size_t i = 0; i < nowe.size(); ++i) {
        if (!nowe[i])
            continue;
        const int w5 = int(i) + 1;
        const int w3 = wiersze3[i];
        a5.ustaw(k5.eid, w5, a3.tekst(k3.eid, w3));
        if (a3.tekst(k3.rodzaj, w3) == Rodzaj::Etap) {
            a5.ustaw(k5.Etap, w5, a3.tekst(k3.Etap, w3));
            a5.ustaw(k5.marza, w5, s.domyslnaMarza);
            a5.ustaw(k5.vat, w5, s.domyslnyVat);
            a5.ustaw(k5.rodzaj, w5, Rodzaj::Etap);
        } else {
            a5.ustaw(k5.Grupa, w5, a3.tekst(k3.Grupa, w3));
            a5.ustaw(k5.stawka, w5, a3.tekst(k3.kwota, w3));
            a5.ustaw(k5.jm, w5, a3.tekst(k3.gjm, w3));
            a5.ustaw(k5.rodzaj, w5, Rodzaj::Grupa);
            a5.ustaw(k5.gid, w5, a3.tekst(k3.gid, w3));
        }
    }
}

void UzgodnijZestawienie(Skoroszyt &s)
{
    const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    Arkusz &a6 = s.arkusz(ArkuszZestawienie);
    const KolumnyKosztorysu k5(a5);
    namespace K6 = KolumnyZestawienia;

    std::vector<int> wiersze5;
    std::vector<KluczWiersza> chciane;
    for (int w = 1; w < a5.ostatniWiersz(); ++w) {
        if (a5.tekst(k5.gid, w).isEmpty()) {
            wiersze5.push_back(w);
            chciane.push_back({{}, a5.tekst(k5.eid, w), {}, {}});
        }
    }
    const std::vector<bool> nowe = UstawWiersze(a6, chciane, [&](int w) { return KluczWiersza{{}, a6.tekst(K6::Eid, w), {}, {}}; });

    for (size_t i = 0; i < nowe.size(); ++i) {
        if (!nowe[i])
            continue;
        const int w6 = int(i) + 1;
        a6.ustaw(K6::Etap, w6, a5.tekst(k5.Etap, wiersze5[i]));
        a6.ustaw(K6::Rodzaj, w6, Rodzaj::Etap);
        a6.ustaw(K6::Eid, w6, a5.tekst(k5.eid, wiersze5[i]));
    }
}

void UzgodnijRozbicie(Skoroszyt &s)
{
    const Arkusz &a3 = s.arkusz(ArkuszKosztyScalone);
    Arkusz &a7 = s.arkusz(ArkuszRozbicie);
    const KolumnyKosztowScalonych k3(a3);
    namespace K7 = KolumnyRozbicia;

    std::vector<KluczWiersza> chciane;
    chciane.reserve(a3.wiersze());
    for (int w = 1; w < a3.wiersze(); ++w)
        chciane.push_back({a3.tekst(k3.rodzaj, w), a3.tekst(k3.eid, w), a3.tekst(k3.gid, w), a3.tekst(k3.pid, w)});
    const std::vector<bool> nowe = UstawWiersze(a7, chciane, [&](int w) {
        return KluczWiersza{a7.tekst(K7::Rodzaj, w), a7.tekst(K7::Eid, w), a7.tekst(K7::Gid, w), a7.tekst(K7::Pid, w)};
    });

    for (size_t i = 0; i < nowe.size(); ++i) {
        if (!nowe[i])
            continue;
        const int w = int(i) + 1;
        const QString &rodzaj = a3.tekst(k3.rodzaj, w);
        a7.ustaw(K7::Rodzaj, w, rodzaj);
        if (rodzaj == Rodzaj::Etap) {
            a7.ustaw(K7::Etap, w, a3.tekst(k3.Etap, w));
            a7.ustaw(K7::Eid, w, a3.tekst(k3.eid, w));
        } else if (rodzaj == Rodzaj::Grupa) {
            a7.ustaw(K7::Grupa, w, a3.tekst(k3.Grupa, w));
            a7.ustaw(K7::Jm, w, a3.tekst(k3.gjm, w));
            a7.ustaw(K7::Eid, w, a3.tekst(k3.eid, w));
            a7.ustaw(K7::Gid, w, a3.tekst(k3.gid, w));
        } else if (rodzaj == Rodzaj::Pozycja) {
            a7.ustaw(K7::Pozycja, w, a3.tekst(k3.Pozycja, w));
            a7.ustaw(K7::Jm, w, a3.tekst(k3.jm, w));
            a7.ustaw(K7::Eid, w, a3.tekst(k3.eid, w));
            a7.ustaw(K7::Gid, w, a3.tekst(k3.gid, w));
            a7.ustaw(K7::Pid, w, a3.tekst(k3.pid, w));
        }
    }
}

// "$E$9": an absolute reference to the cell of `kolumna` in the last row of the sheet.
QString OdwolanieDoSumy(const Arkusz &a, int kolumna)
{
    return QStringLiteral("$%1$%2").arg(LiteraKolumny(kolumna)).arg(a.wiersze());
}

} // namespace

void UzgodnijArkusze(Skoroszyt &s, int n)
{
    // New stages take the rates the estimate has, whatever the defaults were last set to
    // (a regeneration sets them from the shared parameters).
    UjednolicStawki(s);
    if (n <= ArkuszKosztyStale) {
        const Arkusz &a4 = s.arkusz(ArkuszKosztyStale);
        s.odwolanieKosztowStalych = OdwolanieDoSumy(a4, KolumnyKosztowStalych(a4).kwota);
    }
    if (n <= ArkuszKosztorys) {
        UzgodnijKosztorys(s);
        const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
        s.odwolanieKwotyBK = OdwolanieDoSumy(a5, KolumnyKosztorysu(a5).kwotaBK);
    }
    if (n <= ArkuszZestawienie)
        UzgodnijZestawienie(s);
    if (n <= ArkuszRozbicie)
        UzgodnijRozbicie(s);
    for (Arkusz &a : s.arkusze)
        NumerujWiersze(a);
}

void NumerujWiersze(Arkusz &arkusz)
{
    // Rows read back from a stream are mostly numbered already: compare before making a text.
    char16_t cyfry[12];
    for (int w = 0; w < arkusz.wiersze(); ++w) {
        qsizetype dlugosc = 0;
        for (int n = w + 1; n > 0; n /= 10)
            cyfry[dlugosc++] = char16_t(u'0' + n % 10);
        std::reverse(cyfry, cyfry + dlugosc);
        const QStringView numer(cyfry, dlugosc);
        if (arkusz.tekst(0, w) != numer)
            arkusz.ustaw(0, w, numer.toString());
    }
}
