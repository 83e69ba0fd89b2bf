// Printing the offer and the material summary of estimates of 1 000 and 10 000 positions to
// a PDF: the figures taken from the workbook, the document assembled, paginated and drawn.

#include "estimates/engine/zestawienie_materialow.h"
#include "estimates/offer/dokument_zestawienia.h"
#include "estimates/offer/oferta.h"
#include "estimates/offer/rysowanie_dokumentu.h"
#include "kosztorys_syntetyczny.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const DaneFirmy Firma{QStringLiteral("Żółć Budownictwo"), QStringLiteral("ul. Źródlana 5"), QStringLiteral("30-001"), QStringLiteral("Kraków"),
                      QStringLiteral("678-123-45-67"), QStringLiteral("biuro@zolc.example"), QStringLiteral("12 345 67 89")};
const OpisKosztorysu Opis{QStringLiteral("Osiedle Łąkowe"), 1, QDate(2026, 3, 2), QDate(2026, 9, 30), QStringLiteral("Gmina Źródło"), {}};

void DrukOferty(benchmark::State &stan)
{
    const Skoroszyt s = Wczytaj(ZapisanyKosztorys(int(stan.range(0))));
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("oferta.pdf"));
    for (auto _ : stan)
        benchmark::DoNotOptimize(ZapiszDokumentPdf(DokumentOferty(ObliczOferte(s), Firma, Opis, ZakresOferty::EtapyIGrupy), plik));
}
BENCHMARK(DrukOferty)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void DrukZestawienia(benchmark::State &stan)
{
    const Skoroszyt s = Wczytaj(ZapisanyKosztorys(int(stan.range(0))));
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("zestawienie.pdf"));
    for (auto _ : stan)
        benchmark::DoNotOptimize(ZapiszDokumentPdf(DokumentZestawienia(ZestawMaterialy(s), Firma, Opis), plik));
}
BENCHMARK(DrukZestawienia)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts need the application; offscreen, so that the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplikacja(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
