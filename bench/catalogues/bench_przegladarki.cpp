// A catalogue browser's list on a synthetic catalogue of a few thousand rows: the dataset
// opened through its statement, the grid's model following it, and the first screen of
// texts drawn.

#include "catalogues/core/zapytania_wykazow.h"
#include "catalogues/windows/model_zbioru.h"
#include "db/dataset.h"
#include "tools/baza_poczatkowa.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int PozycjiKatalogu = 16000; // about 2 000 materials and 2 300 of their prices
constexpr int WierszyEkranu = 40;

// One database for every benchmark of the run.
Baza &baza()
{
    static QTemporaryDir katalog;
    static Baza b;
    if (!b.polaczona()) {
        ParametryPolaczenia p;
        p.sciezka = katalog.filePath(QStringLiteral("BENCH.FDB"));
        UtworzBazePoczatkowa(b, p, {QStringLiteral("admin"), QStringLiteral("x")});
        DodajKatalogSyntetyczny(b, PozycjiKatalogu);
    }
    return b;
}

QList<OpisKolumny> kolumny(const QStringList &pola)
{
    QList<OpisKolumny> k{KolumnaLp()};
    for (const QString &pole : pola)
        k << Kolumna(pole, pole, 100);
    return k;
}

void otwarcieListy(benchmark::State &stan, const ZapytanieWykazu &zapytanie, void (*instrukcje)(Dataset &), const QStringList &pola)
{
    Dataset zbior(baza());
    instrukcje(zbior);
    ModelZbioru model(zbior, kolumny(pola));
    for (auto _ : stan) {
        zbior.zamknij();
        zapytanie.ustaw(zbior);
        zbior.otworz();
        for (int w = 0; w < std::min(WierszyEkranu, model.rowCount()); ++w)
            for (int k = 0; k < model.columnCount(); ++k)
                benchmark::DoNotOptimize(model.index(w, k).data());
    }
    stan.counters["wierszy"] = zbior.liczbaWierszy();
}

void OtwarcieCennika(benchmark::State &stan)
{
    otwarcieListy(stan, ZapytanieCennika(QStringLiteral("M"), {}, QStringLiteral("USLUGA_ID")), InstrukcjeCennika,
                  {QStringLiteral("USLUGA_NAZWA"), QStringLiteral("DOSTAWCA_NAZWA"), QStringLiteral("CENA"), QStringLiteral("USLUGA_JM")});
}
BENCHMARK(OtwarcieCennika)->Unit(benchmark::kMillisecond);

void OtwarcieMaterialow(benchmark::State &stan)
{
    otwarcieListy(stan, ZapytanieUslug(QStringLiteral("M"), {}, {}, QStringLiteral("NAZWA")), InstrukcjeUslug,
                  {QStringLiteral("NAZWA"), QStringLiteral("JM")});
}
BENCHMARK(OtwarcieMaterialow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
