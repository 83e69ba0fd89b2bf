// An estimate's sheets in the database at 1 000 and 10 000 positions, on an embedded
// database made like trambel-initdb --scale: a new estimate generated and stored, the
// seven sheets read and derived, and "Zapisz" with every quantity entered: all seven
// sheets changed (seven blobs in one update, commit, read back), and one quantity typed.

#include "baza_kosztorysu.h"
#include "estimates/engine/edycja.h"
#include "estimates/engine/skoroszyt.h"
#include "estimates/engine/strumien.h"
#include "estimates/engine/uklad.h"
#include "estimates/storage/arkusze_zlecenia.h"
#include "kosztorys_syntetyczny.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

Skoroszyt NowySkoroszyt()
{
    Skoroszyt s;
    DomyslneProcenty(s, Kwota::zCalkowitej(5), Kwota::zCalkowitej(8));
    return s;
}

// A new estimate opened: no ARKUSZE row yet, so the seven sheets are generated and stored.
void NowyKosztorys(benchmark::State &stan)
{
    BazaKosztorysu &b = BazaZKatalogiem(int(stan.range(0)));
    ArkuszeZlecenia arkusze(b.baza, BazaKosztorysu::Zlecenie);
    for (auto _ : stan) {
        stan.PauseTiming();
        b.usunArkusze();
        stan.ResumeTiming();
        arkusze.OtworzArkusze();
    }
}
BENCHMARK(NowyKosztorys)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A stored estimate read and derived, as opening it does.
void WczytanieKosztorysu(benchmark::State &stan)
{
    BazaKosztorysu &b = BazaZKatalogiem(int(stan.range(0)));
    ArkuszeZlecenia arkusze(b.baza, BazaKosztorysu::Zlecenie);
    {
        Skoroszyt s = NowySkoroszyt();
        arkusze.WczytajArkusze(s);
        WpiszObmiary(s);
        arkusze.ZapiszArkusze(s);
    }
    for (auto _ : stan) {
        auto s = std::make_unique<Skoroszyt>(NowySkoroszyt());
        arkusze.WczytajArkusze(*s);
        benchmark::DoNotOptimize(s->koszt);
        stan.PauseTiming();
        s.reset();
        stan.ResumeTiming();
    }
}
BENCHMARK(WczytanieKosztorysu)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// "Zapisz" with all seven sheets changed (a column width of each differs from what is
// stored): seven blobs in one update, commit, the row read back.
void ZapisanieKosztorysu(benchmark::State &stan)
{
    BazaKosztorysu &b = BazaZKatalogiem(int(stan.range(0)));
    ArkuszeZlecenia arkusze(b.baza, BazaKosztorysu::Zlecenie);
    Skoroszyt s = NowySkoroszyt();
    arkusze.WczytajArkusze(s);
    WpiszObmiary(s);
    int szerokosc = 0;
    for (auto _ : stan) {
        stan.PauseTiming();
        ++szerokosc;
        for (Arkusz &a : s.arkusze)
            a.ustawSzerokosc(1, 100 + szerokosc % 50);
        stan.ResumeTiming();
        arkusze.ZapiszArkusze(s);
    }
    qsizetype bajtow = 0;
    for (const Arkusz &a : s.arkusze)
        bajtow += ArkuszNaStrumien(a).size();
    stan.counters["MB"] = double(bajtow) / 1e6;
}
BENCHMARK(ZapisanieKosztorysu)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// "Zapisz" after one quantity typed into the estimate sheet: the sheets it changed are
// written, the others keep their stored blobs.
void ZapisaniePoEdycji(benchmark::State &stan)
{
    BazaKosztorysu &b = BazaZKatalogiem(int(stan.range(0)));
    ArkuszeZlecenia arkusze(b.baza, BazaKosztorysu::Zlecenie);
    Skoroszyt s = NowySkoroszyt();
    arkusze.WczytajArkusze(s);
    WpiszObmiary(s);
    arkusze.ZapiszArkusze(s);
    const KolumnyKosztorysu k(s.arkusz(ArkuszKosztorys));
    int grupa = 1;
    while (s.arkusz(ArkuszKosztorys).tekst(k.gid, grupa).isEmpty())
        ++grupa;
    int obmiar = 0;
    for (auto _ : stan) {
        stan.PauseTiming();
        Edytuj(s, ArkuszKosztorys, k.obmiar, grupa, QString::number(1 + obmiar++ % 50), true);
        stan.ResumeTiming();
        arkusze.ZapiszArkusze(s);
    }
}
BENCHMARK(ZapisaniePoEdycji)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
