// The estimate list at 10 000 estimates, on an embedded database made like trambel-initdb
// --scale: its statement built and read into the dataset once per filter the tool bar
// offers, and the same through the window (offscreen), from the filters to the painted
// grid, as the user waits for it; the window's first opening at login too.

#include "catalogues/windows/siatka_danych.h"
#include "catalogues/windows/wykazy.h"
#include "db/dataset.h"
#include "db/srodowisko.h"
#include "estimates/storage/lista_zlecen.h"
#include "estimates/windows/form_listazlecen.h"
#include "estimates/windows/pasek_filtrow.h"
#include "tools/baza_poczatkowa.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int LiczbaZlecen = 10000;

const Sesja Administrator{1, QStringLiteral("Administrator")};

// The program's context around the database; the temporary folder is its data folder.
struct BazaZlecen {
    QTemporaryDir katalog;
    Srodowisko srodowisko{Katalogi{katalog.path() + u'/', katalog.path() + u'/', katalog.filePath(QStringLiteral("LISTA.FDB"))}};

    BazaZlecen()
    {
        ParametryPolaczenia p;
        p.sciezka = srodowisko.katalogi.domyslnaBaza;
        UtworzBazePoczatkowa(srodowisko.baza, p, {QStringLiteral("admin"), QStringLiteral("x")});
        DodajZleceniaSyntetyczne(srodowisko.baza, LiczbaZlecen);
        srodowisko.sesja = Administrator;
    }
};

Srodowisko &srodowisko()
{
    static BazaZlecen wspolna;
    return wspolna.srodowisko;
}

Baza &baza()
{
    return srodowisko().baza;
}

// The filters at the administrator's login (his own new estimates), then each filter
// alone over everybody's estimates of every status.
FiltryListy Filtry(const std::function<void(FiltryListy &)> &zmiana)
{
    FiltryListy f;
    DomyslneFiltry(f, Administrator, QDate::currentDate());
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

// The list window as the main window holds it, on a shown page.
struct OknoListy {
    Wykazy wykazy{srodowisko(), nullptr};
    QWidget strona;
    TForm_ListaZlecen lista{srodowisko()};

    OknoListy()
    {
        strona.resize(1400, 800);
        strona.show();
        lista.OtworzListe(&strona);
        while (!lista.otwarta())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

// Filters set, the list refreshed and painted.
void Okno(benchmark::State &stan, const FiltryListy &filtry)
{
    OknoListy okno;
    okno.lista.filtry()->ustaw(filtry);
    for (auto _ : stan) {
        okno.lista.OdswiezListe();
        okno.lista.DBGrid1()->widok()->viewport()->repaint();
    }
    stan.counters["wierszy"] = okno.lista.sqlZlecenia().liczbaWierszy();
}

// Login: the list moved onto its page, its first statement run after the start timer,
// and the first paint.
void OtwarcieListy(benchmark::State &stan)
{
    OknoListy okno;
    for (auto _ : stan) {
        okno.lista.ZamknijListe();
        okno.lista.OtworzListe(&okno.strona);
        stan.PauseTiming(); // the start timer's 200 ms are a wait, not work
        while (!okno.lista.otwarta())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        stan.ResumeTiming();
        okno.lista.DBGrid1()->widok()->viewport()->repaint();
    }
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

BENCHMARK(OtwarcieListy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Okno, po_zalogowaniu, Filtry({}))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Okno, wszystkie, Filtry(Kazdy))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Okno, klient, Filtry([](FiltryListy &f) { f.klientId = 1; }))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Okno, pracownik, Filtry([](FiltryListy &f) { f.pracownikId = 3; }))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Okno, nazwa, Filtry([](FiltryListy &f) { f.nazwa = QStringLiteral("beton"); }))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Okno, kategorie, Filtry([](FiltryListy &f) {
                      f.kategorie = {QStringLiteral("Dom"), QStringLiteral("Dom, garaż")};
                  }))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Okno, status_W, Filtry([](FiltryListy &f) { f.statusW = true; }))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Okno, termin_dnia, Termin(Filtry(Kazdy)))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Okno, utworzone_w_ostatnim_roku, OstatniRok(Filtry(Kazdy)))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikacja(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
