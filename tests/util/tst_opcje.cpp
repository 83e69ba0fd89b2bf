/*
 * Tests for option storage: the folder layout from UstalKatalogi, program options read and written
 * through PlikIni, lists of recent items, window placement and grid column layout. Each slot works
 * on Trambel.ini inside a QTemporaryDir, and init() deletes that file before every slot so no slot
 * sees another's writes. Most slots construct a PlikIni for the path, load it with wczytaj(), then
 * pass it to the free read or write helpers. The round-trip and error slots also check file order,
 * key case and error reporting at the level of the raw file.
 */
#include "util/opcje.h"
#include "util/plik_ini.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// On failure QVERIFY returns only from this helper, so the calling slot keeps running and fails
// later on the missing content.
void zapiszPlik(const QString &sciezka, const QByteArray &tresc)
{
    QFile f(sciezka);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(tresc);
}
QByteArray czytajPlik(const QString &sciezka)
{
    QFile f(sciezka);
    // Gives an empty array when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestOpcje : public QObject {
    Q_OBJECT

    QTemporaryDir katalog;
    QString plik() const { return katalog.filePath("Trambel.ini"); }
    // The three parts are the data folder with its trailing slash, the documents folder and the
    // default database path. defaultsOnAFirstStart expects "/dokumenty/" back as BackupDir and the
    // database path as DataBase.
    Katalogi katalogi() const { return {katalog.path() + "/", "/dokumenty/", katalog.path() + "/TRAMBEL.FDB"}; }

private slots:
    void init() { QFile::remove(plik()); }

    // Uses the machine's real folders and not the temporary one. For that reason it checks only
    // shapes: trailing slashes, and file names built on the data folder.
    void folders()
    {
        const Katalogi k = UstalKatalogi();
        QVERIFY(k.danych.endsWith('/'));
        QVERIFY(QDir(k.danych).exists());
        QCOMPARE(k.domyslnaBaza, k.danych + "TRAMBEL.FDB");
        QCOMPARE(SciezkaPlikuOpcji(k), k.danych + "Trambel.ini");
        QCOMPARE(SciezkaDziennika(k), k.danych + "Trambel.log");
        QVERIFY(k.dokumentow.endsWith('/'));
    }

    // With no file present, each option falls back to its default. The database and backup folder
    // come from the Katalogi passed in.
    void defaultsOnAFirstStart()
    {
        PlikIni ini(plik());
        ini.wczytaj();
        const OpcjeProgramu o = CzytajOpcjeProgramu(ini, katalogi());
        QCOMPARE(o.remote, false);
        QCOMPARE(o.host, QString("localhost"));
        QCOMPARE(o.dataBase, katalogi().domyslnaBaza);
        QCOMPARE(o.backupDir, QString("/dokumenty/"));
        QCOMPARE(o.dwuKlikZamknij, false);
        QCOMPARE(o.lastUserID, 0);
    }

    // Malformed lines are skipped without dropping the rest of the section, so Host=srv is still
    // read after two bad lines. The unterminated "[Firma" header at the end must not break reading
    // either.
    void garbageYieldsDefaults()
    {
        zapiszPlik(plik(), "garbage before any section\n[FB]\nRemote=yes\nno equals sign\n=novalue\nHost=srv\n"
                           "[Inne]\nLastUserID=12abc\n[KartyKosztorysow]\nDwuKlikZamknij=7\n[Firma\n");
        PlikIni ini(plik());
        ini.wczytaj();
        const OpcjeProgramu o = CzytajOpcjeProgramu(ini, katalogi());
        // "yes" and "12abc" are not whole numbers, so these keys keep their defaults.
        QCOMPARE(o.remote, false); // not a number
        QCOMPARE(o.host, QString("srv"));
        QCOMPARE(o.lastUserID, 0);        // not a number
        QCOMPARE(o.dwuKlikZamknij, true); // any integer but 0
    }

    void roundTripKeepsKeyOrderAndPolishText()
    {
        OpcjeProgramu o;
        o.remote = true;
        o.host = "serwer";
        o.dataBase = "/dane/BAZA.FDB";
        o.backupDir = "/kopie/";
        o.firma.nazwa = QString::fromUtf8("Zakład Budowlany „Żuraw” Sp. z o.o.");
        o.dwuKlikZamknij = true;
        o.lastUserID = 7;
        {
            PlikIni ini(plik());
            ini.wczytaj();
            // Writing the Zzz section before the options makes it the first section in the file,
            // which the byte check below relies on.
            ini.zapiszTekst("Zzz", "pierwszy", "1");
            ZapiszOpcjeProgramu(ini, o);
        }
        // The first PlikIni is gone by now, so this one reads only what the first left on disk.
        PlikIni ini(plik());
        ini.wczytaj();
        const OpcjeProgramu r = CzytajOpcjeProgramu(ini, katalogi());
        QCOMPARE(r.remote, true);
        QCOMPARE(r.host, o.host);
        QCOMPARE(r.firma.nazwa, o.firma.nazwa);
        QCOMPARE(r.lastUserID, 7);
        // Keys keep the order in which ZapiszOpcjeProgramu wrote them.
        QCOMPARE(ini.klucze("FB"), (QStringList{"Remote", "Host", "DataBase", "BackupDir"}));
        QCOMPARE(ini.czytajTekst("zzz", "PIERWSZY", ""), QString("1")); // case-insensitive
        // Checked on the raw bytes: the section and key keep the case they were written in, even
        // though lookups ignore case.
        QVERIFY(czytajPlik(plik()).startsWith("[Zzz]\npierwszy=1\n"));
    }

    void unwritableFileKeepsValueAndSaysWhy()
    {
        // The folder does not exist, so every write to this path fails.
        PlikIni ini(katalog.filePath("brak/folderu/Trambel.ini"));
        QVERIFY(!ini.zapiszTekst("FB", "Host", "x"));
        QVERIFY(!ini.blad().isEmpty());
        // A failed write still leaves the new value in memory for later reads.
        QCOMPARE(ini.czytajTekst("FB", "Host", ""), QString("x"));
    }

    void recentLists()
    {
        PlikIni ini(plik());
        ZapiszOstatnie(ini, "FBHosts", {"a", "b"});
        // Saving a list replaces the whole section. The one-item call removes the key left over
        // from the earlier two-item call, leaving only P01.
        ZapiszOstatnie(ini, "FBHosts", {"c"});
        QCOMPARE(ini.klucze("FBHosts"), QStringList{"P01"});
        QCOMPARE(CzytajOstatnie(ini, "FBHosts"), QStringList{"c"});
    }

    void windowPlacement_data()
    {
        // The state codes follow the row names: 0 normal, 1 minimised, 2 maximised.
        QTest::addColumn<int>("stan");
        QTest::addColumn<int>("zapisanyStan");
        QTest::addColumn<bool>("wspolrzedne");
        QTest::newRow("normal") << 0 << 0 << true;
        QTest::newRow("minimised stored as normal") << 1 << 0 << false;
        QTest::newRow("maximised keeps last normal coordinates") << 2 << 2 << false;
    }
    void windowPlacement()
    {
        QFETCH(int, stan);
        QFETCH(int, zapisanyStan);
        QFETCH(bool, wspolrzedne);
        PlikIni ini(plik());
        // A normal placement is stored first, then the state under test with other coordinates.
        // Only a normal state replaces the stored coordinates. A minimised window is saved as
        // normal, and a maximised one keeps its state; both keep 10 and 800 from the first call.
        ZapiszPolozenieOkna(ini, "TForm_Trambel", {10, 20, 800, 600, 0}, true, true);
        ZapiszPolozenieOkna(ini, "TForm_Trambel", {0, 0, 1920, 1080, stan}, true, true);
        const PolozenieOkna p = CzytajPolozenieOkna(ini, "TForm_Trambel", {}, true, true);
        QCOMPARE(p.stan, zapisanyStan);
        QCOMPARE(p.width, wspolrzedne ? 1920 : 800);
        QCOMPARE(p.left, wspolrzedne ? 0 : 10);
        // catalogue windows keep only their size
        const PolozenieOkna rozmiar = CzytajPolozenieOkna(ini, "TForm_Trambel", {1, 2, 3, 4, 0}, false, false);
        // With both flags false, left and stan come from the defaults passed in (1 and 0) even
        // though the file holds other values.
        QCOMPARE(rozmiar.left, 1);
        QCOMPARE(rozmiar.stan, 0);
    }

    void gridLayout()
    {
        PlikIni ini(plik());
        const QString sekcja = SekcjaSiatki("Form_Klienci", "DBGrid1");
        QCOMPARE(sekcja, QString("Form_Klienci_DBGrid1"));
        // Each column is a field name, a width and a hidden flag. Of the trailing numbers, 22 and
        // 1 come back as wysokoscWiersza and zoom.
        UkladSiatki zapisany{{{"NAZWA", 200, false}, {"ADRES", 300, true}, {"ID", 40, false}, {"EMAIL", 120, false}}, 0, 22, 1};
        ZapiszUkladSiatki(ini, sekcja, zapisany);
        QCOMPARE(ini.klucze(sekcja), (QStringList{"NAZWA", "ADRES", "ID", "EMAIL", "RowHeights", "ZoomFactor"}));
        // A hidden column is stored with width 0.
        QCOMPARE(ini.czytajLiczbe(sekcja, "ADRES", -1), 0); // hidden

        // a column the file does not know stays where it falls; ID is moved first
        UkladSiatki uklad{
            {{"ID", 50, false}, {"EMAIL", 50, false}, {"KONTAKT", 60, false}, {"ADRES", 50, false}, {"NAZWA", 50, false}}, 0, 18, 0};
        // Stored widths replace the in-memory ones for the columns the file knows. KONTAKT is not
        // in the file and keeps its own width of 60.
        CzytajUkladSiatki(ini, sekcja, uklad);
        QStringList kolejnosc;
        for (const auto &k : uklad.kolumny)
            kolejnosc << k.pole;
        QCOMPARE(kolejnosc, (QStringList{"ID", "NAZWA", "ADRES", "EMAIL", "KONTAKT"}));
        QCOMPARE(uklad.kolumny[1].szerokosc, 200);
        QCOMPARE(uklad.kolumny[2].szerokosc, 50); // stored 0 is not applied
        QCOMPARE(uklad.kolumny[4].szerokosc, 60);
        // The stored row height 22 and zoom 1 replace the 18 and 0 passed in.
        QCOMPARE(uklad.wysokoscWiersza, 22);
        QCOMPARE(uklad.zoom, 1);
    }
};

QTEST_GUILESS_MAIN(TestOpcje)
#include "tst_opcje.moc"
