// An estimate's sheets in the database at 1 000 and 10 000 positions, on an embedded
// database made like trambel-initdb --scale: a new estimate generated and stored, the
// seven sheets read and derived, and "Zapisz" (seven blobs in one update, commit, read
// back) with every quantity entered.

#include "db/zapytanie.h"
#include "estimates/engine/skoroszyt.h"
#include "estimates/engine/strumien.h"
#include "estimates/engine/uklad.h"
#include "estimates/storage/arkusze_zlecenia.h"
#include "kosztorys_syntetyczny.h"
#include "tools/baza_poczatkowa.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

struct BazaKosztorysu {
    QTemporaryDir katalog;
    Baza baza;
    int zlecenie = 0;

    explicit BazaKosztorysu(int pozycji)
    {
        ParametryPolaczenia p;
        p.sciezka = katalog.filePath(QStringLiteral("KOSZTORYS.FDB"));
        UtworzBazePoczatkowa(baza, p, {QStringLiteral("admin"), QStringLiteral("x")});
        DodajKatalogSyntetyczny(baza, pozycji);
        Wykonaj(baza, "insert into KLIENCI (ID, NAZWA) values (1, 'Klient')");
        Wykonaj(baza, "insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, NAZWA, STATUS) values (1, 1, 1, 'Kosztorys', 'N')");
        baza.zatwierdzZachowujac();
        WyrownajGeneratory(baza);
        zlecenie = 1;
    }

    void usunArkusze()
    {
        Wykonaj(baza, "delete from ARKUSZE");
        baza.zatwierdzZachowujac();
    }
};

// One database per size, made once: building the catalogue takes longer than the runs.
BazaKosztorysu &Baza_(int pozycji)
{
    static std::map<int, std::unique_ptr<BazaKosztorysu>> bazy;
    auto &b = bazy[pozycji];
    if (!b)
        b = std::make_unique<BazaKosztorysu>(pozycji);
    return *b;
}

Skoroszyt NowySkoroszyt()
{
    Skoroszyt s;
    DomyslneProcenty(s, Kwota::zCalkowitej(5), Kwota::zCalkowitej(8));
    return s;
}

// A new estimate opened: no ARKUSZE row yet, so the seven sheets are generated and stored.
void NowyKosztorys(benchmark::State &stan)
{
    BazaKosztorysu &b = Baza_(int(stan.range(0)));
    ArkuszeZlecenia arkusze(b.baza, b.zlecenie);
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
    BazaKosztorysu &b = Baza_(int(stan.range(0)));
    ArkuszeZlecenia arkusze(b.baza, b.zlecenie);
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

void ZapisanieKosztorysu(benchmark::State &stan)
{
    BazaKosztorysu &b = Baza_(int(stan.range(0)));
    ArkuszeZlecenia arkusze(b.baza, b.zlecenie);
    Skoroszyt s = NowySkoroszyt();
    arkusze.WczytajArkusze(s);
    WpiszObmiary(s);
    for (auto _ : stan)
        arkusze.ZapiszArkusze(s);
    qsizetype bajtow = 0;
    for (const Arkusz &a : s.arkusze)
        bajtow += ArkuszNaStrumien(a).size();
    stan.counters["MB"] = double(bajtow) / 1e6;
}
BENCHMARK(ZapisanieKosztorysu)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
