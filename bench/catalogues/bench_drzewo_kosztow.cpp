// The merged-cost tree on the synthetic catalogue of trambel-initdb --scale (ten positions
// a group, twenty groups a stage): building the model from the query rows, the three
// queries with the model and the view's first paint on a real embedded database, a search
// step and a move.

#include "catalogues/core/drzewo_kosztow.h"
#include "catalogues/windows/model_drzewa_kosztow.h"
#include "catalogues/windows/widok_drzewa_kosztow.h"
#include "db/dataset.h"
#include "db/schemat.h"
#include "db/uslugi_danych.h"
#include "tools/baza_poczatkowa.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Pozycji = 10000;

// One database for the whole run: filling it takes longer than everything measured.
Baza &bazaSyntetyczna()
{
    static QTemporaryDir katalog;
    static Baza baza;
    if (!baza.polaczona()) {
        ParametryPolaczenia p;
        p.sciezka = katalog.filePath(QStringLiteral("BENCH.FDB"));
        UtworzBazeZeSchematem(baza, p);
        DodajKatalogSyntetyczny(baza, Pozycji);
    }
    return baza;
}

struct Wiersze {
    std::vector<WierszEtapu> etapy;
    std::vector<WierszGrupy> grupy;
    std::vector<WierszPozycji> pozycje;
};

Wiersze czytaj(Baza &baza)
{
    return {CzytajEtapy(baza), CzytajGrupy(baza), CzytajPozycje(baza)};
}

void ModelZWierszy(benchmark::State &stan)
{
    const Wiersze w = czytaj(bazaSyntetyczna());
    ModelDrzewaKosztow model;
    for (auto _ : stan)
        model.ustawDrzewo(ZbudujDrzewo(w.etapy, w.grupy, w.pozycje, Zarzadzanie, {}));
    stan.counters["wezlow"] = double(w.etapy.size() + w.grupy.size() + w.pozycje.size());
}
BENCHMARK(ModelZWierszy)->Unit(benchmark::kMillisecond);

void ZapytaniaIModel(benchmark::State &stan)
{
    Baza &baza = bazaSyntetyczna();
    ModelDrzewaKosztow model;
    for (auto _ : stan) {
        const Wiersze w = czytaj(baza);
        model.ustawDrzewo(ZbudujDrzewo(w.etapy, w.grupy, w.pozycje, Zarzadzanie, {}));
    }
}
BENCHMARK(ZapytaniaIModel)->Unit(benchmark::kMillisecond);

// What opening the window costs: the queries, the model and the first paint of the view.
void OtwarcieDrzewa(benchmark::State &stan)
{
    Baza &baza = bazaSyntetyczna();
    ModelDrzewaKosztow model;
    WidokDrzewaKosztow widok;
    widok.ustawModel(&model);
    widok.resize(900, 600);
    widok.show();
    for (auto _ : stan) {
        const Wiersze w = czytaj(baza);
        model.ustawDrzewo(ZbudujDrzewo(w.etapy, w.grupy, w.pozycje, Zarzadzanie, {}));
        benchmark::DoNotOptimize(widok.grab());
    }
}
BENCHMARK(OtwarcieDrzewa)->Unit(benchmark::kMillisecond);

// The worst step: from the first node to a hit in the last position.
void KrokSzukania(benchmark::State &stan)
{
    const Wiersze w = czytaj(bazaSyntetyczna());
    const auto korzen = ZbudujDrzewo(w.etapy, w.grupy, w.pozycje, Zarzadzanie, {});
    const QString szukany = QStringLiteral("pozycja %1").arg(Pozycji);
    for (auto _ : stan)
        benchmark::DoNotOptimize(Szukaj(*korzen, nullptr, nullptr, szukany, Kierunek::Naprzod));
}
BENCHMARK(KrokSzukania)->Unit(benchmark::kMillisecond);

// A position one place down and back up: its siblings' dataset, the two KOLEJ updates with
// their commit, and the one row moved in the model.
void Przesuniecie(benchmark::State &stan)
{
    Baza &baza = bazaSyntetyczna();
    const Wiersze w = czytaj(baza);
    ModelDrzewaKosztow model;
    model.ustawDrzewo(ZbudujDrzewo(w.etapy, w.grupy, w.pozycje, Zarzadzanie, {}));
    const WezelKosztow *grupa = model.korzen().dzieci[0]->dzieci[0].get();
    const WezelKosztow *pozycja = grupa->dzieci[0].get();
    Dataset rodzenstwo(baza);
    InstrukcjeWezlow(RodzajWezla::Pozycja, rodzenstwo);
    int krok = 1;
    for (auto _ : stan) {
        rodzenstwo.selectSql = ZapytanieRodzenstwa(RodzajWezla::Pozycja, grupa->id).linie;
        rodzenstwo.otworz();
        rodzenstwo.znajdz(QStringLiteral("ID"), pozycja->id);
        if (!PrzesunRekord(rodzenstwo, krok, false))
            stan.SkipWithError("PrzesunRekord");
        rodzenstwo.zamknij();
        model.przesun(pozycja, krok);
        krok = -krok;
    }
}
BENCHMARK(Przesuniecie)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication aplikacja(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
