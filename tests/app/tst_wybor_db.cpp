/*
 * Tests the database selection logic without showing its dialog. It covers the recent-entries
 * lists, the rules that enable the test and restore-defaults actions, how typed access data merges
 * with the stored account, and what saving writes. ZapiszUstawienia stores the host and database
 * lists in an ini file and the account in a separate connection file encoded with TFunCData. Both
 * files live in one temporary folder, and init deletes them before each test so no test sees
 * another's files.
 */
#include "app/kopia_db.h"
#include "app/polaczenie.h"
#include "app/wybor_db.h"
#include "db/parametry_polaczenia.h"
#include "tests/support/skrypt_komunikatow.h"
#include "util/kodek_cd.h"
#include "util/opcje.h"
#include "util/plik_ini.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestWyborDB : public QObject {
    Q_OBJECT

    QTemporaryDir katalog;
    // The data folder path with a trailing slash, in the form the connection-file functions take.
    QString danych() const { return katalog.path() + u'/'; }
    QString plikCd() const { return SciezkaParametrowCd(danych()); }
    QString plikIni() const { return katalog.filePath("Trambel.ini"); }

    // Writes a connection file holding the default parameters with only the user and password
    // replaced.
    void zapiszKonto(const QString &uzytkownik, const QString &haslo)
    {
        ParametryPolaczenia p = DomyslneParametryPolaczenia();
        p.uzytkownik = uzytkownik;
        p.haslo = haslo;
        QVERIFY(ZapiszParametryPolaczenia(TFunCData(), danych(), p));
    }

    // OK in the dialog with these fields.
    bool ok(const WyborBazy &wybor, OpcjeProgramu &opcje)
    {
        PlikIni ini(plikIni());
        ini.wczytaj();
        TFunCData kodek;
        QString blad;
        const bool zapisane = ZapiszUstawienia(wybor, {"10.0.0.5"}, "/dane/TRAMBEL.FDB", opcje, ini, kodek, danych(), &blad);
        // The error text goes to the test log, so a failed save shows its reason.
        if (!zapisane)
            qWarning("%s", qPrintable(blad));
        return zapisane;
    }

    ParametryPolaczenia konto()
    {
        TFunCData kodek;
        return CzytajParametryPolaczenia(kodek, danych());
    }

private slots:
    void init()
    {
        QFile::remove(plikCd());
        QFile::remove(plikIni());
    }

    void recentList_data()
    {
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("wynik");
        const QStringList stale{"localhost", "10.0.0.5"};
        // Blank text adds nothing typed. The fixed entries are appended only where they are
        // missing.
        QTest::newRow("empty text adds only the fixed entries")
            << QStringList{"srv"} << "  " << QStringList{"srv", "localhost", "10.0.0.5"};
        QTest::newRow("new text goes on top, trimmed")
            << QStringList{"a", "b"} << " nowy " << QStringList{"nowy", "a", "b", "localhost", "10.0.0.5"};
        // Matching ignores letter case. The existing "Serwer" moves to the top with its stored
        // spelling, and the typed "SERWER" is dropped.
        QTest::newRow("other letter case moves the entry")
            << QStringList{"a", "Serwer", "b"} << "SERWER" << QStringList{"Serwer", "a", "b", "localhost", "10.0.0.5"};
        // Fixed entries that are already present are neither doubled nor moved.
        QTest::newRow("fixed entries are not doubled")
            << QStringList{"10.0.0.5", "localhost"} << "" << QStringList{"10.0.0.5", "localhost"};
        QStringList jedenascie;
        for (int i = 1; i <= 11; ++i)
            jedenascie << QString("s%1").arg(i);
        // The new entry plus s1 to s9 makes ten typed entries, so s10 and s11 fall off before the
        // fixed entries are appended.
        QTest::newRow("ten most recent typed entries stay")
            << jedenascie << "nowy" << QStringList{"nowy", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "localhost", "10.0.0.5"};
    }
    void recentList()
    {
        QFETCH(QStringList, lista);
        QFETCH(QString, tekst);
        QFETCH(QStringList, wynik);
        QCOMPARE(UaktualnijListe(lista, tekst, {"localhost", "10.0.0.5"}), wynik);
    }

    void enabledRules_data()
    {
        QTest::addColumn<bool>("zdalny");
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("baza");
        QTest::addColumn<bool>("testuj");
        // A database path is always required. An address is required only when the connection is
        // remote.
        QTest::newRow("local, no address needed") << false << ""
                                                  << "/d/T.FDB" << true;
        QTest::newRow("remote without an address") << true << ""
                                                   << "/d/T.FDB" << false;
        QTest::newRow("remote with an address") << true << "srv"
                                                << "/d/T.FDB" << true;
        QTest::newRow("no path") << false << ""
                                 << "" << false;
    }
    void enabledRules()
    {
        QFETCH(bool, zdalny);
        QFETCH(QString, adres);
        QFETCH(QString, baza);
        QFETCH(bool, testuj);
        QCOMPARE(MoznaTestowac(zdalny, adres, baza), testuj);
    }

    void restoreDefaultsRule_data()
    {
        QTest::addColumn<bool>("plik");
        QTest::addColumn<bool>("przywroc");
        QTest::addColumn<QString>("uzytkownik");
        QTest::addColumn<bool>("wlaczone");
        // Restoring is enabled while a file exists and has not been restored yet, or whenever the
        // user or password field holds text.
        QTest::newRow("file") << true << false << "" << true;
        QTest::newRow("file, already restored") << true << true << "" << false;
        QTest::newRow("no file, nothing typed") << false << false << "" << false;
        QTest::newRow("no file, a user typed") << false << false << "KASIA" << true;
        QTest::newRow("restored, then a user typed") << true << true << "KASIA" << true;
    }
    void restoreDefaultsRule()
    {
        QFETCH(bool, plik);
        QFETCH(bool, przywroc);
        QFETCH(QString, uzytkownik);
        QFETCH(bool, wlaczone);
        QCOMPARE(MoznaPrzywrocicDomyslne(plik, {przywroc, uzytkownik, {}}), wlaczone);
        QCOMPARE(MoznaPrzywrocicDomyslne(plik, {przywroc, {}, uzytkownik}), wlaczone); // the password field alike
    }

    void accessParameters_data()
    {
        QTest::addColumn<bool>("przywroc");
        QTest::addColumn<QString>("uzytkownik");
        QTest::addColumn<QString>("haslo");
        QTest::addColumn<QString>("wynikUzytkownik");
        QTest::addColumn<QString>("wynikHaslo");
        // With nothing typed and no restore, both values come from the file.
        QTest::newRow("nothing typed keeps the file's") << false << ""
                                                        << ""
                                                        << "KASIA"
                                                        << "z-pliku";
        // Restoring replaces the file's account with the built-in default user and password.
        QTest::newRow("defaults") << true << ""
                                  << ""
                                  << "SYSDBA"
                                  << "dovrapunk";
        // A typed user is trimmed and overrides the default, while the password stays the default.
        QTest::newRow("defaults, then a user") << true << " ADAM "
                                               << ""
                                               << "ADAM"
                                               << "dovrapunk";
        QTest::newRow("only a password") << false << ""
                                         << "nowe"
                                         << "KASIA"
                                         << "nowe";
        // Fields holding only spaces count as empty, so the file's values stay.
        QTest::newRow("blanks count as nothing") << false << "   "
                                                 << "  "
                                                 << "KASIA"
                                                 << "z-pliku";
    }
    void accessParameters()
    {
        QFETCH(bool, przywroc);
        QFETCH(QString, uzytkownik);
        QFETCH(QString, haslo);
        QFETCH(QString, wynikUzytkownik);
        QFETCH(QString, wynikHaslo);
        ParametryPolaczenia zPliku = DomyslneParametryPolaczenia();
        zPliku.uzytkownik = "KASIA";
        zPliku.haslo = "z-pliku";
        const ParametryPolaczenia p = ParametryDostepu(zPliku, {przywroc, uzytkownik, haslo});
        QCOMPARE(p.uzytkownik, wynikUzytkownik);
        QCOMPARE(p.haslo, wynikHaslo);
        // Every row keeps this character set.
        QCOMPARE(p.zestawZnakow, QString("UNICODE_FSS"));
    }

    void backupNamesItsServerAndFile()
    {
        OpcjeProgramu opcje;
        opcje.host = "serwer";
        opcje.dataBase = "/srv/T.FDB";
        // When the connection is not remote, the host is always localhost, whatever Host holds.
        QCOMPARE(HostBazy(opcje), QString("localhost")); // whatever Host holds
        QCOMPARE(UslugiKopii(opcje, DomyslneParametryPolaczenia()).zdalny, false);
        opcje.remote = true;
        QCOMPARE(HostBazy(opcje), QString("serwer"));
        // A remote connection path joins host and file with a colon.
        QCOMPARE(SciezkaPolaczenia(opcje.remote, opcje.host, opcje.dataBase), QString("serwer:/srv/T.FDB"));
        // The name is built as <name>_Kopia_<yyyy-MM-dd>_<HHmm>.FBK, so 9:05 becomes 0905.
        QCOMPARE(DomyslnaNazwaKopii("Trambel", QDateTime(QDate(2024, 5, 1), QTime(9, 5))), QString("Trambel_Kopia_2024-05-01_0905.FBK"));
        // The labels are padded with spaces so the three values line up in one column.
        QCOMPARE(NaglowekKopii("localhost", "/T.FDB", "/k.fbk"),
                 (QStringList{"Serwer:      localhost", "Baza danych: /T.FDB", "Plik kopii:  /k.fbk"}));
    }

    void okStoresTheConnectionAndBothLists()
    {
        OpcjeProgramu opcje;
        // The fields are: remote, host, database, known hosts, known databases, then access data
        // (restore, user, password), left empty here.
        WyborBazy w{true, "Serwer", "/srv/T.FDB", {"serwer", "inny"}, {"/a.fdb"}, {}};
        QVERIFY(ok(w, opcje));
        QCOMPARE(opcje.remote, true);
        QCOMPARE(opcje.host, QString("Serwer"));
        QCOMPARE(opcje.dataBase, QString("/srv/T.FDB"));
        PlikIni ini(plikIni());
        ini.wczytaj();
        // Each stored host becomes a numbered key P01, P02 and so on in the FBHosts section. Four
        // entries give P01 to P04.
        QCOMPARE(ini.klucze("FBHosts"), (QStringList{"P01", "P02", "P03", "P04"}));
        QCOMPARE(CzytajOstatnie(ini, "FBHosts"), (QStringList{"serwer", "inny", "localhost", "10.0.0.5"}));
        QCOMPARE(CzytajOstatnie(ini, "FBDatabases"), (QStringList{"/srv/T.FDB", "/a.fdb", "/dane/TRAMBEL.FDB"}));
        QVERIFY(!QFile::exists(plikCd())); // nothing typed, nothing to keep
    }

    // After Restore defaults with nothing typed, OK deletes the account file, and reading it back
    // yields the default user.
    void restoreDefaultsThenOkDeletesTheFile()
    {
        zapiszKonto("KASIA", "tajne");
        OpcjeProgramu opcje;
        QVERIFY(ok({false, {}, "/T.FDB", {}, {}, {true, {}, {}}}, opcje));
        QVERIFY(!QFile::exists(plikCd()));
        QCOMPARE(konto().uzytkownik, QString("SYSDBA"));
    }

    void onlyAUserTypedKeepsTheOldPassword_data()
    {
        QTest::addColumn<bool>("plik");
        QTest::addColumn<QString>("haslo");
        // When only a user is typed, the password comes from the file if one exists, otherwise the
        // default password is kept.
        QTest::newRow("from the file") << true << "stare-haslo";
        QTest::newRow("the default") << false << "dovrapunk";
    }
    void onlyAUserTypedKeepsTheOldPassword()
    {
        QFETCH(bool, plik);
        QFETCH(QString, haslo);
        if (plik)
            zapiszKonto("KASIA", "stare-haslo");
        OpcjeProgramu opcje;
        QVERIFY(ok({false, {}, "/T.FDB", {}, {}, {false, "ADAM", {}}}, opcje));
        QCOMPARE(konto().uzytkownik, QString("ADAM"));
        QCOMPARE(konto().haslo, haslo);
    }

    void thePasswordStaysOutOfTheOptionsFile()
    {
        OpcjeProgramu opcje;
        // The password must end up only in the encoded connection file.
        QVERIFY(ok({false, {}, "/T.FDB", {}, {}, {false, "ADAM", "sekret-konta-7Hq"}}, opcje));
        QCOMPARE(konto().haslo, QString("sekret-konta-7Hq"));
        QFile ini(plikIni());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // Checks the raw ini bytes for a part of the password, so it would be caught in any key or
        // section.
        QVERIFY(!ini.readAll().contains("sekret"));
    }
};

QTEST_GUILESS_MAIN(TestWyborDB)
#include "tst_wybor_db.moc"
