// Several workstations on one database on the test server: N processes, each with its own
// connection and user, race over a handful of estimates. A round takes the lock of a
// random estimate, opens its sheets, sets a quantity that names the process and round,
// saves, writes KOSZT and releases. Afterwards the logs must show: never two holders of one
// estimate at once, every open reading what the last successful save stored, KOSZT equal
// to the stored workbook's total at every open and at the end, no estimate left locked,
// and no take or release ending in an error. Exit status 0 when all of that holds.
//
//   trambel-stanowiska [--processes N] [--estimates E] [--rounds R] [--positions P]

#include "baza_proby.h"
#include "db/zapytanie.h"
#include "estimates/engine/edycja.h"
#include "estimates/engine/uklad.h"
#include "estimates/storage/arkusze_zlecenia.h"
#include "estimates/storage/zlecenie.h"
#include "podproces.h"
#include "util/raport_bledu.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

namespace {

// One clock for every process of the machine, so that their logs can be laid side by side.
qint64 teraz()
{
    // Nanoseconds: 3 s and 5 ns read as 3000000005.
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The quantity that names a round: the first group row of the estimate sheet.
struct Obmiar {
    // Both stay -1 when the sheet has no row with a gid text.
    int kolumna = -1, wiersz = -1;
    explicit Obmiar(const Arkusz &a5)
    {
        const KolumnyKosztorysu k(a5);
        kolumna = k.obmiar;
        for (int w = 1; w < a5.ostatniWiersz() && wiersz < 0; ++w)
            if (!a5.tekst(k.gid, w).isEmpty())
                wiersz = w;
    }
};

qint64 znakSkoroszytu(const Skoroszyt &s)
{
    const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    const Obmiar o(a5);
    // Divides out the Kwota scale so the value compares as a whole number with the mark that was
    // typed in.
    return a5.kwota(o.kolumna, o.wiersz).jednostki() / Kwota::Skala;
}

// One workstation's rounds; every event goes to its log as one line:
//   H e t0 t1      held estimate e from t0 to t1 (within the lock's lifetime)
//   R e znak t ok|bad   opened it at t, read the round's mark; whether KOSZT matched
//   S e znak t     saved the mark at t
//   B e            another workstation held it
//   E e what text  a failure
int stanowisko(const QString &sciezka, int nr, int uzytkownik, const QList<int> &zlecenia, int rund, quint32 ziarno,
               const QString &dziennik)
{
    // One log per process, truncated, so the parent reads only this run's lines.
    QFile plik(dziennik);
    if (!plik.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    QTextStream log(&plik);
    QRandomGenerator los(ziarno);
    Baza baza;
    baza.polacz(PolaczenieProby(sciezka));
    for (int runda = 1; runda <= rund; ++runda) {
        // Drawn from a generator seeded per workstation, so a run repeats with the same seed.
        const int z = zlecenia[int(los.bounded(zlecenia.size()))];
        try {
            const DaneZlecenia dane = CzytajDaneZlecenia(baza, z);
            // Refusal by MoznaEdytowacZlecenie or by ZablokujZlecenie both count as held by
            // another workstation.
            if (!MoznaEdytowacZlecenie(dane, uzytkownik, true, false) || !ZablokujZlecenie(baza, z, uzytkownik)) {
                log << "B " << z << '\n';
                continue;
            }
        } catch (const BladBazy &e) {
            log << "E " << z << " take " << e.kod() << ' ' << QString(e.tekst()).replace(u'\n', u' ') << '\n';
            continue;
        }
        // Taken after the lock succeeded, and the H line is written before the release, so the
        // interval lies inside the lock's lifetime. Two overlapping H intervals therefore mean two
        // holders.
        const qint64 od = teraz();
        Skoroszyt s = NowySkoroszytProby();
        ArkuszeZlecenia arkusze(baza, z);
        if (Zglaszajac([&] { arkusze.WczytajArkusze(s); })) {
            const DaneZlecenia dane = CzytajDaneZlecenia(baza, z);
            // A missing KOSZT counts as a mismatch, as does one that differs from the total of the
            // workbook just opened.
            const bool koszt = dane.koszt && *dane.koszt == s.koszt;
            log << "R " << z << ' ' << znakSkoroszytu(s) << ' ' << teraz() << (koszt ? " ok" : " bad") << '\n';
            // Workstation 2 in round 37 writes 200037; the marks stay unique while rounds stay
            // below 100000.
            const qint64 znak = qint64(nr) * 100000 + runda;
            const Obmiar o(s.arkusz(ArkuszKosztorys));
            Edytuj(s, ArkuszKosztorys, o.kolumna, o.wiersz, QString::number(znak), true);
            // A save counts only if the mark still reads back from the workbook afterwards.
            if (Zglaszajac([&] { arkusze.ZapiszArkusze(s); }) && znakSkoroszytu(s) == znak) {
                log << "S " << z << ' ' << znak << ' ' << teraz() << '\n';
                try {
                    // Written while the lock is still held, so the next holder's open sees KOSZT
                    // and the workbook together.
                    AktualizujKoszt(baza, z, s.koszt);
                } catch (const BladBazy &e) {
                    log << "E " << z << " cost " << e.kod() << ' ' << QString(e.tekst()).replace(u'\n', u' ') << '\n';
                }
            } else {
                log << "E " << z << " save\n";
            }
        } else {
            log << "E " << z << " open\n";
        }
        // Logged even after a failed open or save, because the lock was held either way.
        log << "H " << z << ' ' << od << ' ' << teraz() << '\n';
        try {
            if (!OdblokujZlecenie(baza, z, uzytkownik))
                log << "E " << z << " release-lost\n";
        } catch (const BladBazy &e) {
            log << "E " << z << " release " << e.kod() << ' ' << QString(e.tekst()).replace(u'\n', u' ') << '\n';
        }
    }
    // Flushed before exit so the parent reads complete logs.
    log.flush();
    baza.rozlacz();
    return 0;
}

// The estimates as the race finds them: generated, stored with mark 0, KOSZT written.
void przygotuj(const QString &sciezka, const QList<int> &zlecenia)
{
    Baza baza;
    baza.polacz(PolaczenieProby(sciezka));
    for (int z : zlecenia) {
        Skoroszyt s = NowySkoroszytProby();
        ArkuszeZlecenia arkusze(baza, z);
        if (!Zglaszajac([&] { arkusze.WczytajArkusze(s); }))
            throw BladBazy(QStringLiteral("estimate %1 did not open").arg(z));
        const Obmiar o(s.arkusz(ArkuszKosztorys));
        // Mark 0 matches the starting value `zapisany` takes in sprawdzDzienniki, so the first
        // read of each estimate checks out.
        Edytuj(s, ArkuszKosztorys, o.kolumna, o.wiersz, QStringLiteral("0"), true);
        if (!Zglaszajac([&] { arkusze.ZapiszArkusze(s); }))
            throw BladBazy(QStringLiteral("estimate %1 did not save").arg(z));
        AktualizujKoszt(baza, z, s.koszt);
    }
    baza.rozlacz();
}

struct Zdarzenie {
    qint64 czas;
    char rodzaj; // 'S' saved, 'R' read
    qint64 znak;
    int stanowisko;
};

struct Wynik {
    // trzymanych counts H lines, zajetych B, bledow E. podwojnych counts overlapping holds,
    // zlychOdczytow stale reads, and zlychKosztow opens whose KOSZT was not "ok".
    int rund = 0, trzymanych = 0, zajetych = 0, bledow = 0, podwojnych = 0, zlychOdczytow = 0, zlychKosztow = 0;
};

void sprawdzDzienniki(const QStringList &dzienniki, Wynik &w)
{
    std::map<int, std::vector<std::pair<qint64, qint64>>> trzymania;
    std::map<int, std::vector<Zdarzenie>> zdarzenia;
    std::map<QString, int> bledy;
    for (int nr = 0; nr < dzienniki.size(); ++nr) {
        QFile plik(dzienniki[nr]);
        if (!plik.open(QIODevice::ReadOnly))
            continue;
        while (!plik.atEnd()) {
            const QString wiersz = QString::fromUtf8(plik.readLine()).trimmed();
            const QStringList c = wiersz.split(u' ');
            // value() tolerates short lines. An empty line still splits into one empty element, so
            // c[0] exists.
            const int z = c.value(1).toInt();
            if (c[0] == u'H') {
                trzymania[z].push_back({c[2].toLongLong(), c[3].toLongLong()});
                ++w.trzymanych;
            } else if (c[0] == u'R') {
                zdarzenia[z].push_back({c[3].toLongLong(), 'R', c[2].toLongLong(), nr + 1});
                // The bool adds 0 or 1.
                w.zlychKosztow += c[4] != u"ok";
            } else if (c[0] == u'S') {
                zdarzenia[z].push_back({c[3].toLongLong(), 'S', c[2].toLongLong(), nr + 1});
            } else if (c[0] == u'B') {
                ++w.zajetych;
            } else if (c[0] == u'E') {
                ++w.bledow;
                // the same failure is counted once, whatever transaction it names
                static const QRegularExpression numer(QStringLiteral("number is \\d+"));
                // The failure kind followed by its words, so "take", "cost" and "release" failures
                // stay apart.
                QString tekst = c.value(2) + u' ' + c.mid(3).join(u' ');
                ++bledy[tekst.replace(numer, QStringLiteral("number is N"))];
            }
        }
    }
    // Rounds here are the sum of H, B and E lines.
    w.rund = w.trzymanych + w.zajetych + w.bledow;
    for (auto &[z, lista] : trzymania) {
        // Sorted by start time. A hold that starts at or before the latest end so far overlaps an
        // earlier one: (10,20) then (15,30) counts one double lock, since 15 <= 20.
        std::sort(lista.begin(), lista.end());
        qint64 koniec = 0;
        for (const auto &[od, do_] : lista) {
            if (od <= koniec) {
                ++w.podwojnych;
                std::printf("estimate %d: two holders at once\n", z);
            }
            koniec = std::max(koniec, do_);
        }
    }
    for (auto &[z, lista] : zdarzenia) {
        // Events of all workstations merged by monotonic time. Each read must equal the mark of
        // the last save before it, or 0 before any save.
        std::sort(lista.begin(), lista.end(), [](const Zdarzenie &a, const Zdarzenie &b) { return a.czas < b.czas; });
        qint64 zapisany = 0;
        for (const Zdarzenie &e : lista) {
            if (e.rodzaj == 'S') {
                zapisany = e.znak;
            } else if (e.znak != zapisany) {
                ++w.zlychOdczytow;
                std::printf("estimate %d: workstation %d read round %lld, the last save stored %lld\n", z, e.stanowisko,
                            static_cast<long long>(e.znak), static_cast<long long>(zapisany));
            }
        }
    }
    // Each distinct failure text once, with its count.
    for (const auto &[tekst, ile] : bledy)
        std::printf("%d x %s\n", ile, qUtf8Printable(tekst));
}

QList<int> identyfikatory(Baza &baza, const QString &sql)
{
    QList<int> id;
    Zapytanie z(baza, sql);
    z.wykonaj();
    while (z.nastepny())
        id << z.wartosc(0).toInt();
    return id;
}

// After the race: no estimate locked, KOSZT of each equal to its stored workbook's total.
int sprawdzKoniec(const QString &sciezka, const QList<int> &zlecenia, int *zablokowanych)
{
    Baza baza;
    baza.polacz(PolaczenieProby(sciezka));
    int zlych = 0;
    *zablokowanych = 0;
    for (int z : zlecenia) {
        const DaneZlecenia dane = CzytajDaneZlecenia(baza, z);
        *zablokowanych += dane.blokuser != 0;
        Skoroszyt s = NowySkoroszytProby();
        ArkuszeZlecenia arkusze(baza, z);
        // An estimate is bad when it does not open, has no KOSZT, or its KOSZT differs from the
        // workbook total.
        zlych += !Zglaszajac([&] { arkusze.WczytajArkusze(s); }) || !dane.koszt || *dane.koszt != s.koszt;
    }
    baza.rozlacz();
    return zlych;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplikacja(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption procesow(QStringLiteral("processes"), QStringLiteral("Workstations racing."), QStringLiteral("N"),
                                      QStringLiteral("3"));
    const QCommandLineOption zlecen(QStringLiteral("estimates"), QStringLiteral("Estimates they race over."), QStringLiteral("E"),
                                    QStringLiteral("3"));
    const QCommandLineOption rund(QStringLiteral("rounds"), QStringLiteral("Rounds of each workstation."), QStringLiteral("R"),
                                  QStringLiteral("1000"));
    const QCommandLineOption pozycji(QStringLiteral("positions"), QStringLiteral("Merged-cost positions of the catalogue."),
                                     QStringLiteral("P"), QStringLiteral("100"));
    const QCommandLineOption ziarno(QStringLiteral("seed"), QStringLiteral("Seed of the estimates' choice."), QStringLiteral("S"));
    const QCommandLineOption stanowiskoOpcja(QStringLiteral("workstation"), QStringLiteral("(internal) number,user,log,path,estimates"),
                                             QStringLiteral("ARGS"));
    parser.addHelpOption();
    parser.addOptions({procesow, zlecen, rund, pozycji, ziarno, stanowiskoOpcja});
    parser.process(aplikacja);
    // Read before the branch because a workstation child gets its own seed through --seed.
    const quint32 seed = parser.isSet(ziarno) ? parser.value(ziarno).toUInt() : QRandomGenerator::global()->generate();

    if (parser.isSet(stanowiskoOpcja)) {
        // The fields are number, user, log, path and estimates, in the order they are joined when
        // the children are started.
        const QStringList a = parser.value(stanowiskoOpcja).split(u'|');
        QList<int> zlecenia;
        for (const QString &z : a[4].split(u','))
            zlecenia << z.toInt();
        try {
            return stanowisko(a[3], a[0].toInt(), a[1].toInt(), zlecenia, parser.value(rund).toInt(), seed, a[2]);
        } catch (const BladBazy &e) {
            std::fprintf(stderr, "workstation %s: %s\n", qPrintable(a[0]), qUtf8Printable(e.tekst()));
            return 3;
        }
    }

    // With no test server the run is skipped and still exits with 0.
    if (!JestSerwerTestowy()) {
        std::printf("no test server: eval \"$(bash scripts/firebird-server.sh start)\" first; skipped\n");
        return 0;
    }
    const int n = parser.value(procesow).toInt();
    std::unique_ptr<BazaProby> baza;
    QList<int> zlecenia, uzytkownicy;
    try {
        baza = UtworzBazeProby(true, parser.value(pozycji).toInt(), parser.value(zlecen).toInt());
        Baza b;
        b.polacz(PolaczenieProby(baza->sciezka));
        zlecenia = identyfikatory(b, QStringLiteral("select ID from ZLECENIA order by ID"));
        uzytkownicy = identyfikatory(b, QStringLiteral("select ID from PRACOWNICY order by ID"));
        b.rozlacz();
        // Each workstation needs its own user, so fewer users than processes stops the setup.
        if (uzytkownicy.size() < n)
            throw BladBazy(QStringLiteral("only %1 users for %2 workstations").arg(uzytkownicy.size()).arg(n));
        przygotuj(baza->sciezka, zlecenia);
    } catch (const BladBazy &e) {
        std::fprintf(stderr, "setup failed: %s\n", qUtf8Printable(e.tekst()));
        return 1;
    }
    QStringList numery;
    for (int z : zlecenia)
        numery << QString::number(z);
    std::printf("%d workstations, %lld estimates, %s rounds each, seed %u\n", n, static_cast<long long>(zlecenia.size()),
                qPrintable(parser.value(rund)), seed);

    QStringList dzienniki;
    std::vector<std::unique_ptr<Podproces>> procesy;
    QElapsedTimer czas;
    czas.start();
    // All children start before any is waited on, so they race from the start.
    for (int nr = 1; nr <= n; ++nr) {
        dzienniki << baza->katalog.filePath(QStringLiteral("stanowisko%1.log").arg(nr));
        const QString argumenty =
            QStringList{QString::number(nr), QString::number(uzytkownicy[nr - 1]), dzienniki.back(), baza->sciezka, numery.join(u',')}.join(
                u'|');
        procesy.push_back(std::make_unique<Podproces>(QCoreApplication::applicationFilePath(),
                                                      QStringList{QStringLiteral("--workstation"), argumenty, QStringLiteral("--rounds"),
                                                                  parser.value(rund), QStringLiteral("--seed"), QString::number(seed + nr)}));
    }
    bool zakonczone = true;
    for (auto &p : procesy) {
        int kod = 0;
        // The call comes first in the &&, so every child is waited on even after an earlier
        // failure. A crash (-1) or a nonzero exit code marks the run unfinished.
        zakonczone = p->czekajNaKoniec(-1, &kod) && kod == 0 && zakonczone;
    }
    // Spans from the first start to the last exit.
    const double sekund = double(czas.elapsed()) / 1000;

    Wynik w;
    sprawdzDzienniki(dzienniki, w);
    int zablokowanych = 0, zlychKosztowNaKoniec = 0;
    try {
        zlychKosztowNaKoniec = sprawdzKoniec(baza->sciezka, zlecenia, &zablokowanych);
    } catch (const BladBazy &e) {
        std::fprintf(stderr, "final check failed: %s\n", qUtf8Printable(e.tekst()));
        return 1;
    }
    std::printf("rounds: %d in %.1f s (%.1f per second); held: %d; found held by another: %d; errors: %d\n", w.rund, sekund,
                w.rund / sekund, w.trzymanych, w.zajetych, w.bledow);
    std::printf("double locks: %d; stale reads: %d; KOSZT unlike the workbook: %d at opens, %d at the end; left locked: %d\n",
                w.podwojnych, w.zlychOdczytow, w.zlychKosztow, zlychKosztowNaKoniec, zablokowanych);
    // zajetych is left out of the verdict: being refused a held estimate is expected in a race.
    const bool dobrze = zakonczone && w.bledow == 0 && w.podwojnych == 0 && w.zlychOdczytow == 0 && w.zlychKosztow == 0 &&
                        zlychKosztowNaKoniec == 0 && zablokowanych == 0;
    return dobrze ? 0 : 1;
}
