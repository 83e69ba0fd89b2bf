/*
 * Tests the default database. BrakBazyDomyslnej must report it missing only for a local setting
 * that names the default file when no such file exists. UtworzBazeDomyslna must make a file that
 * opens with the login and password it returns. LosoweHaslo must give different passwords drawn
 * from a restricted alphabet. All files live in one temporary folder kept for the whole run.
 */
#include "app/baza_domyslna.h"
#include "db/dataset.h"
#include "util/haslo.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestBazaDomyslna : public QObject {
    Q_OBJECT

    QTemporaryDir katalog;

    // The data folder and the documents folder both point at the temporary folder, and the default
    // database is TRAMBEL.FDB inside it.
    Katalogi katalogi() const
    {
        return {katalog.path() + "/", katalog.path() + "/", katalog.filePath("TRAMBEL.FDB")};
    }

private slots:
    void whenTheDefaultIsMissing_data()
    {
        QTest::addColumn<bool>("zdalna");
        QTest::addColumn<QString>("baza");
        QTest::addColumn<bool>("plikJest");
        QTest::addColumn<bool>("brak");
        QTest::newRow("first start") << false << "TRAMBEL.FDB" << false << true;
        // A spelling through ./x/.. still names the default file, so it must count as missing just
        // like the plain name.
        QTest::newRow("same file, other spelling") << false << "./x/../TRAMBEL.FDB" << false << true;
        QTest::newRow("default already made") << false << "TRAMBEL.FDB" << true << false;
        QTest::newRow("another local file") << false << "INNA.FDB" << false << false;
        QTest::newRow("on a server") << true << "TRAMBEL.FDB" << false << false;
    }
    void whenTheDefaultIsMissing()
    {
        QFETCH(bool, zdalna);
        QFETCH(QString, baza);
        QFETCH(bool, plikJest);
        QFETCH(bool, brak);
        const Katalogi k = katalogi();
        // The file is removed before and after each row, so no row sees a file left by an earlier
        // one.
        QFile::remove(k.domyslnaBaza);
        if (plikJest) {
            QFile f(k.domyslnaBaza);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        OpcjeProgramu opcje;
        opcje.remote = zdalna;
        opcje.dataBase = katalog.path() + "/" + baza;
        QCOMPARE(BrakBazyDomyslnej(k, opcje), brak);
        QFile::remove(k.domyslnaBaza);
    }

    void theNewDefaultOpensWithItsPassword()
    {
        const NowaBazaDomyslna nowa = UtworzBazeDomyslna(katalogi());
        QCOMPARE(nowa.sciezka, katalogi().domyslnaBaza);
        QVERIFY(QFile::exists(nowa.sciezka));
        Baza baza;
        ParametryPolaczenia p;
        p.sciezka = nowa.sciezka;
        baza.polacz(p);
        QCOMPARE(JednaWartosc(baza, "select HASLO from PRACOWNICY where LOGIN = :L", {{"L", nowa.login}}).toString(),
                 SkrotHasla(nowa.haslo));
        // the demo office shares the administrator's password
        QVERIFY(JednaWartosc(baza, "select count(*) from PRACOWNICY where HASLO = :H", {{"H", SkrotHasla(nowa.haslo)}}).toInt() > 1);
        QVERIFY(JednaWartosc(baza, "select count(*) from ZLECENIA").toInt() > 0);
        baza.rozlacz();
        // Once the file has been created, options naming it no longer report the default as
        // missing.
        QVERIFY(!BrakBazyDomyslnej(katalogi(), OpcjeProgramu{.dataBase = nowa.sciezka}));
    }

    void randomPasswords()
    {
        const QString a = LosoweHaslo(12), b = LosoweHaslo(12);
        QCOMPARE(a.size(), 12);
        QVERIFY(a != b);
        // The character class leaves out l, o, I, O, 0 and 1. Both passwords are checked together
        // against it.
        QVERIFY2(QRegularExpression("^[a-km-np-zA-HJ-NP-Z2-9]+$").match(a + b).hasMatch(), qPrintable(a + b));
    }
};

QTEST_GUILESS_MAIN(TestBazaDomyslna)
#include "tst_baza_domyslna.moc"
