/*
 * Tests creating a starting database, both in process and by running the tool at TRAMBEL_INITDB.
 * All slots share one QTemporaryDir, so each uses its own file name. The demo and scaled runs are
 * read back through a fresh connection, checking counts, generators and password hashes. The
 * refusal rows must exit nonzero with a hint in the output. They must leave no new file and leave
 * a foreign file byte for byte.
 */
#include "db/dataset.h"
#include "tools/baza_poczatkowa.h"
#include "util/haslo.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Exit code and the tool's standard output followed by its error output.
struct Wynik {
    int kod;
    QString wyjscie;
};
Wynik uruchom(const QStringList &argumenty, const QByteArray &wejscie = {}, const QString &haslo = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed first so a value from the caller's shell cannot reach the child; it is set again
    // only when haslo is non-empty.
    env.remove("TRAMBEL_ADMIN_PASSWORD");
    if (!haslo.isEmpty())
        env.insert("TRAMBEL_ADMIN_PASSWORD", haslo);
    p.setProcessEnvironment(env);
    p.start(TRAMBEL_INITDB, argumenty);
    // Stdin is written and closed before waiting, so --password-stdin sees end of input.
    p.write(wejscie);
    p.closeWriteChannel();
    // 120000 ms leaves room for creating and filling a database.
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}
// Value of a one-value query, such as a count, as an int.
int liczba(Baza &baza, const QString &sql)
{
    return JednaWartosc(baza, sql).toInt();
}
} // namespace

class TestInitDb : public QObject {
    Q_OBJECT

    QTemporaryDir katalog;

private slots:
    void administratorAndGenerators()
    {
        Baza baza;
        ParametryPolaczenia p;
        p.sciezka = katalog.filePath("PUSTA.FDB");
        // A non-ASCII password: the stored hash must equal SkrotHasla of the same Unicode text.
        UtworzBazePoczatkowa(baza, p, {"admin", QString::fromUtf8("Hasło-ąę"), "Administrator"});
        Zapytanie z(baza, "select * from PRACOWNICY");
        z.wykonaj();
        QVERIFY(z.nastepny());
        QCOMPARE(z.wartosc("ID").toInt(), 1);
        QCOMPARE(z.wartosc("UPRAW").toString(), QString("A"));
        QCOMPARE(z.wartosc("AKTYW").toString(), QString("T"));
        QCOMPARE(z.wartosc("HASLO").toString(), SkrotHasla(QString::fromUtf8("Hasło-ąę")));
        // The administrator is the only employee right after creation.
        QVERIFY(!z.nastepny());

        // the first employee added after the administrator gets ID 2
        Dataset d(baza);
        d.selectSql = {"select * from PRACOWNICY"};
        d.insertSql = {"insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, AKTYW) values (:ID, :NAZWISKO, :LOGIN, :HASLO, :AKTYW)"};
        // The generator must already stand at 1, or this insert would reuse the administrator's
        // ID.
        d.ustawGenerator("GEN_PRACOWNICY_ID");
        d.otworz();
        d.dolacz();
        d.ustawWartosc("NAZWISKO", "Nowak Jan");
        d.ustawWartosc("LOGIN", "jan");
        d.ustawWartosc("HASLO", SkrotHasla(""));
        d.ustawWartosc("AKTYW", "T");
        d.zapisz();
        QCOMPARE(d.wartosc("ID").toInt(), 2);
        // Rolled back so the extra employee does not stay in the file.
        baza.wycofajZachowujac();
    }

    void demoCatalogue()
    {
        const QString plik = katalog.filePath("DEMO.FDB");
        // The password comes through TRAMBEL_ADMIN_PASSWORD, not stdin.
        const Wynik w = uruchom({"--login", "admin", "--demo", plik}, {}, "sekret");
        QVERIFY2(w.kod == 0, qPrintable(w.wyjscie));
        Baza baza;
        ParametryPolaczenia p;
        p.sciezka = plik;
        baza.polacz(p);
        // some items priced at two suppliers, some not at all
        QVERIFY(liczba(baza, "select count(*) from (select USLUGA_ID from DB_CENNIK group by USLUGA_ID having count(*) > 1)") > 0);
        // Rows of DB_KSCALONE2 whose USLUGA_ID has no DB_CENNIK row.
        QVERIFY(liczba(baza,
                       "select count(*) from DB_KSCALONE2 P where not exists (select 1 from DB_CENNIK C where C.USLUGA_ID = P.USLUGA_ID)") >
                0);
        // Both AUTO values must occur.
        QVERIFY(liczba(baza, "select count(*) from DB_KSCALONE1 where AUTO = 'N'") > 0);
        QVERIFY(liczba(baza, "select count(*) from DB_KSCALONE1 where AUTO = 'T'") > 0);
        QVERIFY(liczba(baza, "select count(*) from DB_KOSZTYSTALE") > 0);
        QVERIFY(liczba(baza, "select count(*) from KLIENCI") > 0);
        QVERIFY(liczba(baza, "select count(*) from ZLECENIA") > 0);
        // Each condition must match exactly one employee, so the demo has one per role plus one
        // inactive.
        for (const char *rola : {"UPRAW = 'S'", "UPRAW = 'M'", "UPRAW is null and AKTYW = 'T'", "AKTYW = 'N'"})
            QVERIFY2(liczba(baza, QString("select count(*) from PRACOWNICY where ") + rola) == 1, rola);
        // The demo's szef account is expected to use the password given to the tool.
        QCOMPARE(JednaWartosc(baza, "select HASLO from PRACOWNICY where LOGIN = 'szef'").toString(), SkrotHasla("sekret"));
        // Polish letters in a supplier name must survive storing and reading.
        QCOMPARE(JednaWartosc(baza, "select NAZWA from DB_DOSTAWCY where NAZWA starting with 'Bud'").toString(),
                 QString::fromUtf8("Bud-Mat Łódź"));
        for (const char *tabela : {"PRACOWNICY", "KLIENCI", "ZLECENIA", "DB_USLUGI", "DB_DOSTAWCY", "DB_CENNIK", "DB_ETAPY", "DB_KSCALONE1",
                                   "DB_KSCALONE2", "DB_KOSZTYSTALE"})
            QVERIFY2(liczba(baza, QString("select gen_id(GEN_%1_ID, 0) - coalesce(max(ID), 0) from %1").arg(tabela)) >= 0, tabela);
    }

    void syntheticCatalogue()
    {
        const QString plik = katalog.filePath("SKALA.FDB");
        // Password "x" on stdin with a newline and no environment password; --scale 250 must give
        // exactly 250 rows in both tables below.
        const Wynik w = uruchom({"--login", "admin", "--password-stdin", "--scale", "250", plik}, "x\n");
        QVERIFY2(w.kod == 0, qPrintable(w.wyjscie));
        Baza baza;
        ParametryPolaczenia p;
        p.sciezka = plik;
        baza.polacz(p);
        QCOMPARE(liczba(baza, "select count(*) from DB_KSCALONE2"), 250);
        QCOMPARE(liczba(baza, "select count(*) from ZLECENIA"), 250);
        // The trailing newline is not part of the hashed password.
        QCOMPARE(JednaWartosc(baza, "select HASLO from PRACOWNICY where ID = 1").toString(), SkrotHasla("x"));
    }

    void failureLeavesAnotherFileAlone()
    {
        const QString obcy = katalog.filePath("OBCY.FDB");
        QFile f(obcy);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("nie baza");
        f.close();
        // Creating over a file that is not a database must throw BladBazy and keep its bytes.
        QVERIFY_THROWS_EXCEPTION(BladBazy, UtworzBaze(obcy, {"admin", "x"}, {}));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("nie baza"));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("argumenty");
        QTest::addColumn<QString>("haslo");
        QTest::addColumn<QString>("komunikat");
        // "@" and "#" become the new and the existing file's paths in refusals; komunikat is text
        // the output must contain.
        QTest::newRow("no password") << QStringList{"--login", "a", "@"} << ""
                                     << "TRAMBEL_ADMIN_PASSWORD";
        QTest::newRow("no login") << QStringList{"@"} << "x"
                                  << "login";
        QTest::newRow("bad scale") << QStringList{"--login", "a", "--scale", "abc", "@"} << "x"
                                   << "--scale";
        // An existing file without --force is refused, and the hint names the option.
        QTest::newRow("existing file") << QStringList{"--login", "a", "#"} << "x"
                                       << "--force";
        // A missing folder is reported by its path.
        QTest::newRow("no such folder") << QStringList{"--login", "a", "/nie/ma/folderu/X.FDB"} << "x"
                                        << "/nie/ma/folderu/X.FDB";
    }
    void refusals()
    {
        QFETCH(QStringList, argumenty);
        QFETCH(QString, haslo);
        QFETCH(QString, komunikat);
        const QString nowy = katalog.filePath("NOWY.FDB");
        const QString istniejacy = katalog.filePath("ISTNIEJE.FDB");
        QFile f(istniejacy);
        // Rewritten for every row, so each refusal is checked against the same foreign bytes.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("nie baza");
        f.close();
        // replaceInStrings replaces within each argument, not only whole arguments.
        argumenty.replaceInStrings("@", nowy).replaceInStrings("#", istniejacy);
        const Wynik w = uruchom(argumenty, {}, haslo);
        QVERIFY(w.kod != 0);
        QVERIFY2(w.wyjscie.contains(komunikat), qPrintable(w.wyjscie));
        // No refusal may leave the new file behind.
        QVERIFY(!QFile::exists(nowy));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("nie baza"));
    }
};

QTEST_GUILESS_MAIN(TestInitDb)
#include "tst_initdb.moc"
