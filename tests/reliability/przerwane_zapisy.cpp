// Killed saves: a child process saves one large estimate over and over, each save marking
// all seven sheets with its round; this program kills it with SIGKILL at random moments
// and, after each kill, opens the database and checks that the row reads, that every sheet
// parses and that all seven carry one round, no older than the last save the child
// reported as done. Exit status 0 when every kill left the estimate whole.
//
//   trambel-przerwane-zapisy [--kills N] [--positions P] [--server] [--seed S]

#include "baza_proby.h"
#include "db/zapytanie.h"
#include "estimates/engine/strumien.h"
#include "estimates/engine/uklad.h"
#include "estimates/storage/arkusze_zlecenia.h"
#include "podproces.h"
#include "util/raport_bledu.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstdio>
#include <optional>

namespace {

QString znak(int runda)
{
    return QStringLiteral("Runda %1").arg(runda);
}

// The round a stored sheet carries in its corner cell, or nothing.
std::optional<int> rundaArkusza(const Arkusz &a)
{
    static const QRegularExpression wzor(QStringLiteral("^Runda (\\d+)$"));
    const QRegularExpressionMatch m = wzor.match(a.tekst(0, 0));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

int pierwszeZlecenie(Baza &baza)
{
    return JednaWartosc(baza, QStringLiteral("select min(ID) from ZLECENIA")).toInt();
}

void oznacz(Skoroszyt &s, int runda)
{
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        s.arkusz(nr).ustaw(0, 0, znak(runda));
}

// The child: saves from round `runda` on until it is killed; reports each save done.
int zapisujBezKonca(const QString &sciezka, int runda)
{
    Baza baza;
    baza.polacz(PolaczenieProby(sciezka));
    Skoroszyt s = NowySkoroszytProby();
    ArkuszeZlecenia arkusze(baza, pierwszeZlecenie(baza));
    if (!Zglaszajac([&] { arkusze.WczytajArkusze(s); }))
        return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    for (;; ++runda) {
        oznacz(s, runda);
        QElapsedTimer czas;
        czas.start();
        if (!Zglaszajac([&] { arkusze.ZapiszArkusze(s); }))
            return 3;
        std::printf("saved %d %lld\n", runda, static_cast<long long>(czas.elapsed()));
        std::fflush(stdout);
    }
}

// The estimate as the first child finds it: generated, its quantities entered, round 0.
void przygotuj(const QString &sciezka)
{
    Baza baza;
    baza.polacz(PolaczenieProby(sciezka));
    Skoroszyt s = NowySkoroszytProby();
    ArkuszeZlecenia arkusze(baza, pierwszeZlecenie(baza));
    if (!Zglaszajac([&] { arkusze.WczytajArkusze(s); }))
        throw BladBazy(QStringLiteral("the estimate did not open"));
    Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    const KolumnyKosztorysu k(a5);
    for (int w = 1; w < a5.ostatniWiersz(); ++w)
        if (!a5.tekst(k.gid, w).isEmpty())
            a5.ustaw(k.obmiar, w, QString::number(1 + w % 50));
    PrzygotujPoWczytaniu(s);
    oznacz(s, 0);
    if (!Zglaszajac([&] { arkusze.ZapiszArkusze(s); }))
        throw BladBazy(QStringLiteral("the first save failed"));
    baza.rozlacz();
}

struct Stan {
    bool otwarta = false;
    int czytelnych = 0;     // sheets that parse
    std::optional<int> runda; // the one round of all seven, when they agree
    QString opis;
};

// What a kill left: the row read as the workbook reads it, sheet by sheet.
Stan sprawdz(const QString &sciezka)
{
    Stan stan;
    Baza baza;
    try {
        baza.polacz(PolaczenieProby(sciezka));
        stan.otwarta = true;
        QStringList kolumny;
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
            kolumny << KolumnaArkusza(nr);
        Zapytanie z(baza, QStringLiteral("select %1 from ARKUSZE where ZLECENIE_ID = :Z").arg(kolumny.join(u", ")));
        z.ustaw(QStringLiteral("Z"), pierwszeZlecenie(baza));
        z.wykonaj();
        if (!z.nastepny()) {
            stan.opis = QStringLiteral("the ARKUSZE row is gone");
            return stan;
        }
        QStringList rundy;
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr) {
            Arkusz a;
            const bool czytelny = StrumienNaArkusz(z.wartosc(nr - 1).toByteArray(), a);
            stan.czytelnych += czytelny;
            const std::optional<int> r = rundaArkusza(a);
            rundy << (czytelny && r ? QString::number(*r) : QStringLiteral("?"));
        }
        rundy.removeDuplicates();
        if (rundy.size() == 1 && rundy.first() != u'?')
            stan.runda = rundy.first().toInt();
        stan.opis = QStringLiteral("sheets read %1/7, rounds %2").arg(stan.czytelnych).arg(rundy.join(u','));
    } catch (const BladBazy &e) {
        stan.opis = e.tekst();
    }
    baza.rozlacz();
    return stan;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplikacja(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption zabic(QStringLiteral("kills"), QStringLiteral("How many times to kill the saving process."), QStringLiteral("N"),
                                   QStringLiteral("100"));
    const QCommandLineOption pozycji(QStringLiteral("positions"), QStringLiteral("Merged-cost positions of the estimate."),
                                     QStringLiteral("P"), QStringLiteral("2000"));
    const QCommandLineOption serwer(QStringLiteral("server"), QStringLiteral("Work on the test server instead of the embedded engine."));
    const QCommandLineOption ziarno(QStringLiteral("seed"), QStringLiteral("Seed of the kill moments."), QStringLiteral("S"));
    const QCommandLineOption dziecko(QStringLiteral("child"), QStringLiteral("(internal) save until killed"), QStringLiteral("PATH"));
    const QCommandLineOption odRundy(QStringLiteral("from-round"), QStringLiteral("(internal)"), QStringLiteral("R"), QStringLiteral("1"));
    parser.addHelpOption();
    parser.addOptions({zabic, pozycji, serwer, ziarno, dziecko, odRundy});
    parser.process(aplikacja);

    if (parser.isSet(dziecko)) {
        try {
            return zapisujBezKonca(parser.value(dziecko), parser.value(odRundy).toInt());
        } catch (const BladBazy &e) {
            std::fprintf(stderr, "child: %s\n", qUtf8Printable(e.tekst()));
            return 4;
        }
    }

    const bool naSerwerze = parser.isSet(serwer);
    if (naSerwerze && !JestSerwerTestowy()) {
        std::printf("no test server: eval \"$(bash scripts/firebird-server.sh start)\" first; skipped\n");
        return 0;
    }
    const int zabojstw = parser.value(zabic).toInt();
    const quint32 seed = parser.isSet(ziarno) ? parser.value(ziarno).toUInt() : QRandomGenerator::global()->generate();
    QRandomGenerator los(seed);

    std::unique_ptr<BazaProby> baza;
    try {
        baza = UtworzBazeProby(naSerwerze, parser.value(pozycji).toInt(), 1);
        przygotuj(baza->sciezka);
    } catch (const BladBazy &e) {
        std::fprintf(stderr, "setup failed: %s\n", qUtf8Printable(e.tekst()));
        return 1;
    }
    std::printf("killed saves (%s, %s positions, seed %u)\n", naSerwerze ? "server" : "embedded engine", qPrintable(parser.value(pozycji)),
                seed);

    int przezyte = 0, mieszane = 0, utracone = 0, zapisow = 0;
    int zapisano = 0; // the last round stored and reported
    qint64 czasZapisow = 0;
    qint64 okno = 0;
    for (int i = 1; i <= zabojstw; ++i) {
        Podproces p(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), baza->sciezka, QStringLiteral("--from-round"), QString::number(zapisano + 1)});
        if (!p.czekajNa(QStringLiteral("ready"), 300000)) {
            std::fprintf(stderr, "kill %d: the child did not start\n", i);
            return 1;
        }
        // A moment anywhere within a fresh child's first two saves, timed on the first child.
        int chwila;
        if (okno == 0) {
            QElapsedTimer czas;
            czas.start();
            if (!p.czekajNa(QStringLiteral("saved"), 300000)) {
                std::fprintf(stderr, "kill %d: the child saved nothing\n", i);
                return 1;
            }
            okno = std::max<qint64>(1, czas.elapsed());
            chwila = int(okno);
        } else {
            chwila = int(los.bounded(2 * okno + 1));
            p.czytajPrzez(chwila);
        }
        p.zabij();
        int zgloszona = zapisano;
        for (const QString &w : p.wiersze()) {
            const QStringList czesci = w.split(u' ');
            if (czesci.size() == 3 && czesci[0] == u"saved") {
                zgloszona = czesci[1].toInt();
                czasZapisow += czesci[2].toLongLong();
                ++zapisow;
            }
        }

        const Stan stan = sprawdz(baza->sciezka);
        const bool cale = stan.otwarta && stan.czytelnych == LiczbaArkuszy && stan.runda;
        if (!cale) {
            ++mieszane;
            std::printf("kill %d: MIXED OR BROKEN: %s\n", i, qUtf8Printable(stan.opis));
        } else if (*stan.runda < zgloszona || *stan.runda > zgloszona + 1) {
            ++utracone;
            std::printf("kill %d: round %d stored, %d reported saved\n", i, *stan.runda, zgloszona);
        } else {
            ++przezyte;
            std::printf("kill %d after %d ms: round %d stored, %d reported\n", i, chwila, *stan.runda, zgloszona);
        }
        zapisano = stan.runda.value_or(zgloszona);
    }
    std::printf("kills survived: %d of %d; mixed or broken sheets: %d; reported saves lost: %d; saves: %d, %lld ms each\n", przezyte,
                zabojstw, mieszane, utracone, zapisow, zapisow ? static_cast<long long>(czasZapisow / zapisow) : 0LL);
    return przezyte == zabojstw ? 0 : 1;
}
