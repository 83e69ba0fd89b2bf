/*
 * Builds the list of materials and labour from the cost breakdown (7). Each position row of sheet
 * 7 is located in sheet 3 through IndeksKosztowScalonych, and rows with an equal Klucz are merged
 * into one line whose quantities add up. The lines are then priced and split into materials and
 * labour. uporzadkuj sorts each part and totals it.
 */
#include "zestawienie_materialow.h"

#include "indeksy.h"
#include "skoroszyt.h"
#include "uklad.h"

#include "util/kody.h"

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <tuple>

namespace {

struct Klucz {
    QStringView usluga; // UID, or the name where a sheet holds none
    QStringView dostawca;
    // The price in its raw units, so equal prices compare exactly.
    std::int64_t cena;
    bool operator==(const Klucz &) const = default;
};

size_t qHash(const Klucz &k, size_t seed = 0)
{
    return HashKlucza({k.usluga, k.dostawca}, seed) ^ std::hash<std::int64_t>{}(k.cena);
}

void uporzadkuj(CzescZestawienia &czesc)
{
    // Polish, case-insensitive collation orders suppliers, then names; equal supplier and name
    // fall back to the price.
    QCollator porownanie{QLocale(QLocale::Polish, QLocale::Poland)};
    porownanie.setCaseSensitivity(Qt::CaseInsensitive);
    auto &p = czesc.pozycje;
    std::sort(p.begin(), p.end(), [&](const PozycjaZestawienia &a, const PozycjaZestawienia &b) {
        if (const int d = porownanie.compare(a.dostawca, b.dostawca))
            return d < 0;
        if (const int n = porownanie.compare(a.nazwa, b.nazwa))
            return n < 0;
        return a.cena < b.cena;
    });
    // The subtotal is reset and summed from the already rounded line amounts, so it equals the sum
    // of the printed lines.
    czesc.suma = {};
    for (const PozycjaZestawienia &z : p)
        czesc.suma += z.kwota;
}

} // namespace

ZestawienieMaterialow ZestawMaterialy(const Skoroszyt &skoroszyt)
{
    namespace K7 = KolumnyRozbicia;
    const Arkusz &a3 = skoroszyt.arkusz(ArkuszKosztyScalone);
    const Arkusz &a7 = skoroszyt.arkusz(ArkuszRozbicie);
    const KolumnyKosztowScalonych k3(a3);
    const IndeksKosztowScalonych indeks(a3);
    const QString robota = TypMRNaTekst(QStringLiteral("R"));

    ZestawienieMaterialow wynik;
    QHash<Klucz, std::pair<bool, size_t>> miejsca; // robocizna?, index in its part
    for (int w = 1; w < a7.ostatniWiersz(); ++w) {
        if (!(a7.tekst(K7::Rodzaj, w) == Rodzaj::Pozycja))
            continue;
        // Negative when sheet 3 no longer holds this position; the row is then skipped.
        const int w3 = indeks.pozycja(a7.tekst(K7::Eid, w), a7.tekst(K7::Gid, w), a7.tekst(K7::Pid, w));
        if (w3 < 0)
            continue;
        // The quantity as the sheet shows it.
        const Kwota ilosc = a7.kwota(K7::Obmiar, w);
        if (ilosc == Kwota())
            continue;
        const Kwota cena = a7.kwota(K7::Stawka, w);
        const QString &uid = a3.tekst(k3.uid, w3);
        // The UID identifies the service; the name stands in when the UID cell is empty.
        const Klucz klucz{uid.isEmpty() ? QStringView(a3.tekst(k3.usluga, w3)) : QStringView(uid),
                          QStringView(a3.tekst(k3.dostawca, w3)), cena.jednostki()};
        const bool naRobocizne = a3.tekst(k3.typ, w3) == robota;
        CzescZestawienia &czesc = naRobocizne ? wynik.robocizna : wynik.materialy;
        auto it = miejsca.constFind(klucz);
        if (it == miejsca.cend()) {
            it = miejsca.insert(klucz, {naRobocizne, czesc.pozycje.size()});
            czesc.pozycje.push_back({a3.tekst(k3.usluga, w3), a3.tekst(k3.jm, w3), cena, {}, {}, a3.tekst(k3.dostawca, w3)});
        }
        // Example: two positions of one service, supplier and price 30 with quantities 2,5 and 1,5
        // become one line of 4, priced 120 below.
        czesc.pozycje[it->second].ilosc += ilosc;
    }
    // Each line's amount is its price times its quantity, rounded as a computed cell is, so
    // that every printed line multiplies out and the lines add up to the total.
    for (CzescZestawienia *czesc : {&wynik.materialy, &wynik.robocizna})
        for (PozycjaZestawienia &z : czesc->pozycje)
            z.kwota = Zaokraglij(mul(z.cena, z.ilosc), 2);
    uporzadkuj(wynik.materialy);
    uporzadkuj(wynik.robocizna);
    // The grand total is the sum of the two subtotals.
    wynik.razem = wynik.materialy.suma + wynik.robocizna.suma;
    return wynik;
}
