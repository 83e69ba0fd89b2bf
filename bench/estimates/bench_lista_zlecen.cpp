// The estimate list's statement built and read into its dataset at 10 000 estimates, once
// per filter the tool bar offers, on an embedded database made like trambel-initdb --scale.

#include "db/dataset.h"
#include "estimates/storage/lista_zlecen.h"
#include "tools/baza_poczatkowa.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int LiczbaZlecen = 10000;

struct BazaZlecen {
    QTemporaryDir katalog;
    Baza baza;

    BazaZlecen()
    {
        ParametryPolaczenia p;
        p.sciezka = katalog.filePath(QStringLiteral("LISTA.FDB"));
        UtworzBazePoczatkowa(baza, p, {QStringLiteral("admin"), QStringLiteral("x")});
        DodajZleceniaSyntetyczne(baza, LiczbaZlecen);
    }
};

Baza &baza()
{
    static BazaZlecen wspolna;
    return wspolna.baza;
}

// The filters at the administrator's login (his own new estimates), then each filter
// alone over everybody's estimates of every status.
FiltryListy Filtry(const std::function<void(FiltryListy &)> &zmiana)
{
    FiltryListy f;
    DomyslneFiltry(f, Sesja{1, QStringLiteral("Administrator")}, QDate::currentDate());
    if (zmiana) {
        f.pracownikId = 0;
        f.statusN = false;
        zmiana(f);
    }
    return f;
}

void Lista(benchmark::State &stan, const FiltryListy &filtry, const QString &sortowanie)
{
    Dataset lista(baza());
    InstrukcjeListyZlecen(lista);
    for (auto _ : stan) {
        ZbudujZapytanieListy(filtry, sortowanie).ustaw(lista);
        lista.otworz();
        benchmark::DoNotOptimize(lista.liczbaWierszy());
    }
    stan.counters["wierszy"] = lista.liczbaWierszy();
}

const QString PoId = QStringLiteral("ID");
const QDate Dzis = QDate::currentDate();

FiltryListy Termin(FiltryListy f)
{
    f.rodzajDaty = RodzajDaty::Termin;
    f.dataOdWlaczona = true;
    f.dataOd = Dzis.addDays(30);
    return f;
}

FiltryListy OstatniRok(FiltryListy f)
{
    f.dataOdWlaczona = f.dataDoWlaczona = true;
    f.dataOd = Dzis.addYears(-1);
    f.dataDo = Dzis;
    return f;
}

const auto Kazdy = [](FiltryListy &) {};

BENCHMARK_CAPTURE(Lista, po_zalogowaniu, Filtry({}), PoId)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lista, wszystkie, Filtry(Kazdy), PoId)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lista, wszystkie_wg_klienta_malejaco, Filtry(Kazdy), QStringLiteral("KLIENT_NAZWA desc"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lista, klient, Filtry([](FiltryListy &f) { f.klientId = 1; }), PoId)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lista, pracownik, Filtry([](FiltryListy &f) { f.pracownikId = 3; }), PoId)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lista, nazwa, Filtry([](FiltryListy &f) { f.nazwa = QStringLiteral("beton"); }), PoId)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lista, kategorie, Filtry([](FiltryListy &f) {
                      f.kategorie = {QStringLiteral("Dom"), QStringLiteral("Dom, garaż")};
                  }),
                  PoId)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lista, status_W, Filtry([](FiltryListy &f) { f.statusW = true; }), PoId)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lista, termin_dnia, Termin(Filtry(Kazdy)), PoId)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lista, utworzone_w_ostatnim_roku, OstatniRok(Filtry(Kazdy)), PoId)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
