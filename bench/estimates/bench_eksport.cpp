// Exporting estimates of 100, 1 000 and 10 000 positions: the spreadsheet assembled from the
// workbook and written to an .xls or an .xlsx file.

#include "estimates/export/eksport_xls.h"
#include "kosztorys_syntetyczny.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void EksportKosztorysu(benchmark::State &stan, const char *rozszerzenie)
{
    const Skoroszyt s = Wczytaj(ZapisanyKosztorys(int(stan.range(0))));
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("kosztorys.") + QLatin1String(rozszerzenie));
    for (auto _ : stan)
        benchmark::DoNotOptimize(EksportujSkoroszyt(s, UstawieniaEksportu::WszystkieArkusze(true), plik));
}
BENCHMARK_CAPTURE(EksportKosztorysu, xls, "xls")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EksportKosztorysu, xlsx, "xlsx")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
