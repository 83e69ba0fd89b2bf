// The workbook on screen at 1 000 and 10 000 positions, offscreen: the seven table models
// built over a derived workbook with their grids taking the drawing rules (merged rows,
// heights, hidden columns, widths) and the first page painted; one quantity typed
// into the estimate sheet through its model, with the recalculation, the change signals
// and the repaint of the grid in view; and Qt's own handling of merged cells for as many
// merged rows, which decides whether merges can stay with the view.

#include "baza_kosztorysu.h"
#include "estimates/engine/uklad.h"
#include "estimates/storage/arkusze_zlecenia.h"
#include "estimates/workbook/form_kosztorys.h"
#include "estimates/workbook/model_arkusza.h"
#include "estimates/workbook/model_kosztorysu.h"
#include "estimates/workbook/widok_arkusza.h"
#include "kosztorys_syntetyczny.h"

#include <QApplication>
#include <QImage>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

const QSize RozmiarOkna(1400, 900);

struct Kosztorys {
    std::unique_ptr<ModelKosztorysu> model = std::make_unique<ModelKosztorysu>(true, 1.0);
    std::array<std::unique_ptr<WidokArkusza>, LiczbaArkuszy> widoki;

    explicit Kosztorys(const std::array<QByteArray, LiczbaArkuszy> &strumienie)
    {
        {
            const ModelKosztorysu::ZmianaWierszy zmiana(*model);
            model->skoroszyt() = Wczytaj(strumienie);
        }
        model->ustawEdytowalny(true);
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr) {
            widoki[nr - 1] = std::make_unique<WidokArkusza>(*model, nr);
            widoki[nr - 1]->resize(RozmiarOkna);
        }
    }
};

void Namaluj(QWidget &widok)
{
    QImage obraz(widok.size(), QImage::Format_ARGB32_Premultiplied);
    widok.render(&obraz);
    benchmark::DoNotOptimize(obraz.constBits());
}

void Rozmiary(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

// What opening adds to reading and deriving: the seven models and grids with their drawing
// rules, and the first page painted.
void ModeleIPierwszeMalowanie(benchmark::State &stan)
{
    const auto strumienie = ZapisanyKosztorys(int(stan.range(0)));
    for (auto _ : stan) {
        stan.PauseTiming();
        ModelKosztorysu model(true, 1.0);
        Skoroszyt wczytany = Wczytaj(strumienie);
        stan.ResumeTiming();
        {
            const ModelKosztorysu::ZmianaWierszy zmiana(model);
            model.skoroszyt() = std::move(wczytany);
        }
        std::array<std::unique_ptr<WidokArkusza>, LiczbaArkuszy> widoki;
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr) {
            widoki[nr - 1] = std::make_unique<WidokArkusza>(model, nr);
            widoki[nr - 1]->resize(RozmiarOkna);
        }
        // The workbook opens on its first page; the others paint when they are shown.
        Namaluj(*widoki[0]);
        stan.PauseTiming();
        widoki = {};
        stan.ResumeTiming();
    }
}
BENCHMARK(ModeleIPierwszeMalowanie)->Apply(Rozmiary);

// One OBMIAR typed into a group of sheet 5: the engine's check and recalculation, the
// models of the changed sheets telling their grids, the grid in view repainted.
void EdycjaObmiaruNaEkranie(benchmark::State &stan)
{
    Kosztorys k(ZapisanyKosztorys(int(stan.range(0))));
    WidokArkusza &widok = *k.widoki[ArkuszKosztorys - 1];
    const Arkusz &a5 = k.model->skoroszyt().arkusz(ArkuszKosztorys);
    const KolumnyKosztorysu kol(a5);
    int grupa = 1;
    while (a5.tekst(kol.gid, grupa).isEmpty())
        ++grupa;
    const QModelIndex komorka = k.model->model(ArkuszKosztorys)->indeksKomorki(grupa, kol.obmiar);
    Namaluj(widok);
    int obmiar = 0;
    for (auto _ : stan) {
        k.model->model(ArkuszKosztorys)->setData(komorka, QString::number(1 + obmiar++ % 50), Qt::EditRole);
        Namaluj(widok);
    }
}
BENCHMARK(EdycjaObmiaruNaEkranie)->Apply(Rozmiary);

// The whole opening of a stored estimate, every quantity entered, as the main window's page
// gets it: the header read and the lock taken, the seven sheets read and derived, the models
// and grids built, the first page painted. Closing (the lock given back) is not counted.
void OtwarcieWOknie(benchmark::State &stan)
{
    BazaKosztorysu &b = BazaZKatalogiem(int(stan.range(0)));
    {
        Skoroszyt s;
        ArkuszeZlecenia arkusze(b.baza, BazaKosztorysu::Zlecenie);
        arkusze.WczytajArkusze(s);
        WpiszObmiary(s);
        arkusze.ZapiszArkusze(s);
    }
    b.srodowisko.sesja = {1, QStringLiteral("Administrator"), false, true, false};
    for (auto _ : stan) {
        auto *kosztorys = new TForm_Kosztorys({b.srodowisko, {}, {}});
        kosztorys->resize(RozmiarOkna);
        kosztorys->Inicjalizuj(kosztorys, BazaKosztorysu::Zlecenie);
        Namaluj(*kosztorys);
        stan.PauseTiming();
        kosztorys->MoznaZamknac();
        delete kosztorys;
        stan.ResumeTiming();
    }
}
BENCHMARK(OtwarcieWOknie)->Apply(Rozmiary);

// Qt's merged cells: a grid of as many rows as the merged-cost sheet, every tenth row
// merged over three columns, spans set after a reset and the grid painted at its end.
void ScaleniaWidokuQt(benchmark::State &stan)
{
    const int wierszy = int(stan.range(0));
    QStandardItemModel model(wierszy, 19);
    QTableView widok;
    widok.setModel(&model);
    widok.resize(RozmiarOkna);
    for (auto _ : stan) {
        widok.clearSpans();
        for (int w = 0; w < wierszy; w += 10)
            widok.setSpan(w, 0, 1, 3);
        widok.scrollToBottom();
        Namaluj(widok);
    }
    stan.counters["scalen"] = wierszy / 10;
}
BENCHMARK(ScaleniaWidokuQt)->Arg(11000)->Arg(44000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikacja(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
