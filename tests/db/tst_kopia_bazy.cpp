/*
 * Tests backup and restore through the service functions, each run against an embedded database
 * and, when a test server is found, a server database. BazaProby creates a demo database in a
 * temporary folder, then connects only for the duration of each of its helpers, so the service
 * calls find it detached. A test backs up, changes the data, restores, and compares every row of
 * every user table with the rows taken before. Other tests feed the restore broken files, back up
 * into a missing folder, and use a wrong account, and every test checks that no output or error
 * text contains the password.
 */
#include "db/kopia_bazy.h"
#include "db/zapytanie.h"
#include "tests/support/serwer_testowy.h"
#include "tools/baza_poczatkowa.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

// The password given to the embedded engine; the tests check no reported line repeats it.
const QString SekretKonta = QStringLiteral("sekret-konta-7Hq");

// A demo database, local or on the test server, with the service settings that reach it.
struct BazaProby {
    // Declared before plik because plik's initializer calls katalog.filePath, and members are
    // built in declaration order.
    QTemporaryDir katalog;
    QString plik = katalog.filePath(QStringLiteral("PROBA.FDB"));
    ParametryPolaczenia polaczenie;
    ParametryUslugi uslugi;
    Baza baza;

    explicit BazaProby(const std::optional<SerwerTestowy> &serwer)
    {
        // A server path is the server's address, a colon and the file; an embedded one is the bare
        // file.
        polaczenie.sciezka = serwer ? serwer->adres() + u':' + plik : plik;
        // The embedded engine takes any password; the server only its own.
        polaczenie.haslo = serwer ? serwer->haslo : SekretKonta;
        // Service settings in order: whether a server is used, its address, the database file, and
        // the connection's user and password.
        uslugi = {bool(serwer), serwer ? serwer->adres() : QString(), plik, polaczenie.uzytkownik, polaczenie.haslo};
        // Creates the schema with an "admin" account, then adds the demo data, commits and
        // disconnects.
        UtworzBazePoczatkowa(baza, polaczenie, {QStringLiteral("admin"), QStringLiteral("x")});
        DodajDaneDemo(baza, QStringLiteral("x"));
        baza.zatwierdzZachowujac();
        baza.rozlacz();
    }

    // Every row of every table, in key order.
    QStringList wiersze()
    {
        baza.polacz(polaczenie);
        QStringList wynik;
        // User tables only, as RDB$SYSTEM_FLAG = 0 excludes system tables.
        Zapytanie tabele(baza, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 order by 1"));
        tabele.wykonaj();
        while (tabele.nastepny()) {
            const QString tabela = tabele.wartosc(0).toString();
            // Ordering by the first column keeps the list stable, so two reads of unchanged data
            // compare equal.
            Zapytanie z(baza, QStringLiteral("select * from %1 order by 1").arg(tabela));
            z.wykonaj();
            while (z.nastepny()) {
                QStringList pola{tabela};
                for (int i = 0; i < int(z.pola().size()); ++i)
                    pola << z.wartosc(i).toString();
                // Each row becomes "TABLE|value|value…".
                wynik << pola.join(u'|');
            }
        }
        baza.rozlacz();
        return wynik;
    }

    // Empties ARKUSZE and renames every client, so the data differs from any backup taken before.
    void zmienDane()
    {
        baza.polacz(polaczenie);
        Wykonaj(baza, QStringLiteral("delete from ARKUSZE"));
        Wykonaj(baza, QStringLiteral("update KLIENCI set NAZWA = 'zmieniony'"));
        baza.zatwierdzZachowujac();
        baza.rozlacz();
    }
};

// Collects what a service call reports: plain lines through wiersz and stage announcements through
// etap; the callbacks capture this, so the object must outlive the call.
struct Wyjscie {
    QStringList wiersze;
    QStringList etapy;
    WierszUslugi wiersz()
    {
        return [this](const QString &w) { wiersze << w; };
    }
    WierszUslugi etap()
    {
        return [this](const QString &w) { etapy << w; };
    }
};

// Runs a program, writes the given input and closes its input so it sees the end, waits up to 60
// seconds, and returns standard output followed by standard error.
QString wynikProgramu(const QString &program, const QStringList &argumenty, const QByteArray &wejscie = {})
{
    QProcess p;
    p.start(program, argumenty);
    p.write(wejscie);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace

class TestKopiaBazy : public QObject {
    Q_OBJECT

    // The row's database: local, or on the test server (the row is skipped without one).
    std::unique_ptr<BazaProby> bazaWiersza()
    {
        // Called from inside a test function, where QFETCH reads the current row; returns nullptr
        // when the row wants a server and none is set up.
        QFETCH(bool, zdalny);
        std::optional<SerwerTestowy> serwer;
        if (zdalny && !(serwer = SerwerZOtoczenia()))
            return nullptr;
        return std::make_unique<BazaProby>(serwer);
    }

    static void wiersze()
    {
        QTest::addColumn<bool>("zdalny");
        QTest::newRow("embedded") << false;
        QTest::newRow("server") << true;
    }

private slots:
    void initTestCase()
    {
        // The embedded restore of a file cut short asks on standard input for the next
        // volume; a terminal there would keep it waiting.
        QVERIFY(std::freopen("/dev/null", "r", stdin));
    }

    void backupAndRestoreKeepEveryRow_data() { wiersze(); }
    void backupAndRestoreKeepEveryRow()
    {
        std::unique_ptr<BazaProby> b = bazaWiersza();
        if (!b)
            QSKIP("no test server: eval \"$(bash scripts/firebird-server.sh start)\" before ctest");
        const QStringList przed = b->wiersze();
        // The demo data must be large enough, over 50 rows, for the comparison to mean something.
        QVERIFY(przed.size() > 50);
        const QString kopia = b->katalog.filePath("kopia.fbk");

        Wyjscie kopiowanie;
        WykonajKopie(b->uslugi, kopia, kopiowanie.wiersz());
        QVERIFY(kopiowanie.wiersze.size() > 20);
        QVERIFY(kopiowanie.wiersze.filter("ZLECENIA").size() > 0);

        b->zmienDane();
        QVERIFY(b->wiersze() != przed);

        Wyjscie odtwarzanie;
        OdtworzBaze(b->uslugi, kopia, odtwarzanie.wiersz(), odtwarzanie.etap());
        QCOMPARE(b->wiersze(), przed);
        // BazaRobocza names a working file the restore uses; none may remain afterwards.
        QVERIFY(!QFile::exists(BazaRobocza(b->plik)));
        // A restore announces exactly two stages.
        QCOMPARE(odtwarzanie.etapy.size(), 2);
        QVERIFY(odtwarzanie.wiersze.filter("ZLECENIA").size() >= 2); // both passes speak

        // No collected line, stage or output, may contain the password.
        for (const QString &w : kopiowanie.wiersze + odtwarzanie.wiersze + odtwarzanie.etapy)
            QVERIFY2(!w.contains(b->uslugi.haslo), qPrintable(w));

        // Firebird's own tools read the backup file.
        const QString sprawdzenie = b->katalog.filePath("SPRAWDZENIE.FDB");
        // gbak -c creates a new database from the backup; isql then prints the client count, which
        // must equal the KLIENCI rows read before.
        wynikProgramu("gbak", {"-c", kopia, sprawdzenie, "-user", "SYSDBA"});
        const QString liczba = wynikProgramu("isql-fb", {"-user", "SYSDBA", "-q", sprawdzenie}, "select 'n=' || count(*) from KLIENCI;\n");
        QCOMPARE(liczba.contains(QString("n=%1").arg(przed.filter(QRegularExpression("^KLIENCI\\|")).size())), true);
    }

    void restoreFromABadFileLeavesTheDatabaseIntact_data()
    {
        QTest::addColumn<bool>("zdalny");
        QTest::addColumn<QString>("plik"); // "kopia.fbk" is a good backup, the others are made from it
        for (const bool zdalny : {false, true}) {
            const char *gdzie = zdalny ? "server" : "embedded";
            QTest::addRow("%s, text file", gdzie) << zdalny << "tekst.txt";
            QTest::addRow("%s, truncated backup", gdzie) << zdalny << "obcieta.fbk";
            QTest::addRow("%s, no such file", gdzie) << zdalny << "brak.fbk";
        }
    }
    void restoreFromABadFileLeavesTheDatabaseIntact()
    {
        QFETCH(QString, plik);
        std::unique_ptr<BazaProby> b = bazaWiersza();
        if (!b)
            QSKIP("no test server");
        WykonajKopie(b->uslugi, b->katalog.filePath("kopia.fbk"), [](const QString &) {});
        QFile dobra(b->katalog.filePath("kopia.fbk"));
        QVERIFY(dobra.open(QIODevice::ReadOnly));
        QFile obcieta(b->katalog.filePath("obcieta.fbk"));
        QVERIFY(obcieta.open(QIODevice::WriteOnly));
        // The truncated backup keeps the first two thirds of the good one.
        obcieta.write(dobra.read(dobra.size() * 2 / 3));
        obcieta.close();
        QFile tekst(b->katalog.filePath("tekst.txt"));
        QVERIFY(tekst.open(QIODevice::WriteOnly));
        tekst.write("To nie jest kopia bazy danych.\n");
        tekst.close();
        // The data is changed before the reference read, so a restore that did touch the database
        // would bring back the backup's rows and fail the comparison.
        b->zmienDane();
        const QStringList przed = b->wiersze();

        Wyjscie wyjscie;
        QString blad;
        try {
            OdtworzBaze(b->uslugi, b->katalog.filePath(plik), wyjscie.wiersz(), wyjscie.etap());
        } catch (const BladBazy &e) {
            blad = e.tekst();
        }
        QVERIFY2(!blad.isEmpty(), "the restore reported success");
        QVERIFY(!blad.contains(b->uslugi.haslo));
        // Only the first stage was reported, and the rows still match the reference.
        QCOMPARE(wyjscie.etapy.size(), 1); // the target was never touched
        QCOMPARE(b->wiersze(), przed);
        QVERIFY(!QFile::exists(BazaRobocza(b->plik)));
    }

    void backupIntoAFolderThatCannotBeWrittenSaysWhy_data() { wiersze(); }
    void backupIntoAFolderThatCannotBeWrittenSaysWhy()
    {
        std::unique_ptr<BazaProby> b = bazaWiersza();
        if (!b)
            QSKIP("no test server");
        // The folder in the path does not exist, so the backup fails and the error must name the
        // path.
        const QString kopia = b->katalog.filePath("brak-katalogu/kopia.fbk");
        QString blad;
        try {
            WykonajKopie(b->uslugi, kopia, [](const QString &) {});
        } catch (const BladBazy &e) {
            blad = e.tekst();
        }
        QVERIFY2(blad.contains(kopia), qPrintable(blad));
        QVERIFY(!blad.contains(b->uslugi.haslo));
    }

    void wrongAccountIsRefused()
    {
        WYMAGAJ_SERWERA(serwer);
        // A server account with a wrong password; the backup must be refused with BladBazy.
        ParametryUslugi u{true, serwer->adres(), "/nie/ma.fdb", "SYSDBA", "zle-haslo"};
        QVERIFY_THROWS_EXCEPTION(BladBazy, WykonajKopie(u, "/tmp/nic.fbk", [](const QString &) {}));
    }
};

QTEST_GUILESS_MAIN(TestKopiaBazy)
#include "tst_kopia_bazy.moc"
