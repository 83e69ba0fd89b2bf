// The estimate engine on estimates of 100, 1 000 and 10 000 positions built in memory from
// a synthetic catalogue: ten positions per group, ten groups per stage, priced materials
// and works, ten fixed costs, every quantity entered.

#include "estimates/engine/edycja.h"
#include "estimates/engine/formuly.h"
#include "estimates/engine/generowanie.h"
#include "estimates/engine/rysowanie.h"
#include "estimates/engine/skoroszyt.h"
#include "estimates/engine/strumien.h"
#include "kosztorys_syntetyczny.h"

#include <array>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void Rozmiary(benchmark::internal::Benchmark *b)
{
    b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

// Seven streams read, aligned, recalculated, the drawing rules derived.
void OtwarcieKosztorysu(benchmark::State &stan)
{
    const auto strumienie = ZapisanyKosztorys(int(stan.range(0)));
    for (auto _ : stan) {
        auto s = std::make_unique<Skoroszyt>(Wczytaj(strumienie));
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
            benchmark::DoNotOptimize(RysunekArkusza(nr, s->arkusz(nr), true));
        benchmark::DoNotOptimize(*s);
        // Freeing the workbook belongs to closing it, not to opening.
        stan.PauseTiming();
        s.reset();
        stan.ResumeTiming();
    }
}
BENCHMARK(OtwarcieKosztorysu)->Apply(Rozmiary);

// One quantity typed into a group of sheet 5, with the recalculation that follows.
void EdycjaObmiaru(benchmark::State &stan)
{
    Skoroszyt s = Wczytaj(ZapisanyKosztorys(int(stan.range(0))));
    Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    const KolumnyKosztorysu k(a5);
    const int grupa = a5.ostatniWiersz() / 2 + (a5.tekst(k.gid, a5.ostatniWiersz() / 2).isEmpty() ? 1 : 0);
    int obmiar = 0;
    for (auto _ : stan) {
        a5.ustaw(k.obmiar, grupa, QString::number(1 + obmiar++ % 50));
        PoEdycji(s, ArkuszKosztorys, k.obmiar);
    }
}
BENCHMARK(EdycjaObmiaru)->Apply(Rozmiary);

void ZapisSiedmiuStrumieni(benchmark::State &stan)
{
    const Skoroszyt s = Wczytaj(ZapisanyKosztorys(int(stan.range(0))));
    for (auto _ : stan)
        benchmark::DoNotOptimize(Zapisz(s));
}
BENCHMARK(ZapisSiedmiuStrumieni)->Apply(Rozmiary);

void GenerowanieKosztowScalonych(benchmark::State &stan)
{
    const DaneKatalogu dane = KatalogSyntetyczny(int(stan.range(0)));
    for (auto _ : stan)
        benchmark::DoNotOptimize(GenerujArkusz(ArkuszKosztyScalone, dane));
}
BENCHMARK(GenerowanieKosztowScalonych)->Apply(Rozmiary);

// What the export asks for: the formula of every cell of every sheet.
void FormulyWszystkichKomorek(benchmark::State &stan)
{
    const Skoroszyt s = Wczytaj(ZapisanyKosztorys(int(stan.range(0))));
    for (auto _ : stan) {
        const FormulyArkuszy formuly(s, true);
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
            for (int w = 1; w < s.arkusz(nr).wiersze(); ++w)
                for (int k = 1; k < s.arkusz(nr).kolumny(); ++k)
                    benchmark::DoNotOptimize(formuly.FormulaKomorki(nr, k, w));
    }
}
BENCHMARK(FormulyWszystkichKomorek)->Apply(Rozmiary);

} // namespace

BENCHMARK_MAIN();
