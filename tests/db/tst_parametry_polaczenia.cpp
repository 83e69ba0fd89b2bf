/*
 * Checks how connection settings are read from and written to the encoded settings file in a data
 * folder. All tests share one temporary folder, and init removes the file and clears
 * TRAMBEL_DB_PASSWORD before each test, so no case sees the previous one's file or variable. Files
 * are prepared by converting text to CP1250, encoding it with a TFunCData codec and writing it
 * with zapiszPlik. They are then read with CzytajParametryPolaczenia. SkryptKomunikatow records
 * the dialogs shown, so a test can require that none or exactly one appeared.
 */
#include "db/parametry_polaczenia.h"
#include "tests/support/skrypt_komunikatow.h"
#include "util/cp1250.h"
#include "util/kodek_cd.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
// Truncates and replaces the whole file. A failing QVERIFY here returns only from this helper, so
// the calling test goes on and fails at a later check.
void zapiszPlik(const QString &sciezka, const QByteArray &tresc)
{
    QFile f(sciezka);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(tresc);
}
} // namespace

class TestParametryPolaczenia : public QObject {
    Q_OBJECT

    QTemporaryDir katalog;
    // The folder path ends with a slash; plik is the settings file path that SciezkaParametrowCd
    // derives from it.
    QString danych() const { return katalog.path() + u'/'; }
    QString plik() const { return SciezkaParametrowCd(danych()); }

private slots:
    // Runs before every test function and every data row.
    void init()
    {
        QFile::remove(plik());
        qunsetenv("TRAMBEL_DB_PASSWORD");
    }

    // With no file the built-in defaults come back. Once the environment variable is set, it
    // replaces only the default password.
    void defaultsWithoutAFile()
    {
        TFunCData kodek;
        ParametryPolaczenia p = CzytajParametryPolaczenia(kodek, danych());
        QCOMPARE(p.uzytkownik, QString("SYSDBA"));
        QCOMPARE(p.haslo, QString("dovrapunk"));
        QCOMPARE(p.zestawZnakow, QString("UNICODE_FSS"));
        qputenv("TRAMBEL_DB_PASSWORD", "z-otoczenia");
        QCOMPARE(CzytajParametryPolaczenia(kodek, danych()).haslo, QString("z-otoczenia"));
    }

    // Each row gives the file text and the user and password expected from it. The file's lc_ctype
    // is never taken: WIN1250 in the first row still yields UNICODE_FSS.
    void fileValuesOverTheDefaults_data()
    {
        QTest::addColumn<QString>("tresc");
        QTest::addColumn<QString>("uzytkownik");
        QTest::addColumn<QString>("haslo");
        QTest::newRow("both") << "user_name=KASIA\r\npassword=tajne\r\nlc_ctype=WIN1250\r\n"
                              << "KASIA"
                              << "tajne";
        QTest::newRow("user only") << "user_name=KASIA\r\n"
                                   << "KASIA"
                                   << "dovrapunk";
        // An empty value does not override the default.
        QTest::newRow("empty values keep the defaults") << "user_name=\r\npassword=\r\n"
                                                        << "SYSDBA"
                                                        << "dovrapunk";
        // Key names match in any case. The value is everything after the first '=', so "a=b "
        // keeps its inner '=' and its trailing space.
        QTest::newRow("names in any case, LF lines") << "USER_NAME=kasia\nPassword=a=b \n"
                                                     << "kasia"
                                                     << "a=b ";
        // Only the first password line is used. Because it is empty, the default stays and
        // "drugie" is ignored.
        QTest::newRow("first occurrence counts") << "password=\r\npassword=drugie\r\n"
                                                 << "SYSDBA"
                                                 << "dovrapunk";
        QTest::newRow("Polish letters") << QString::fromUtf8("user_name=ŁUCJA\r\npassword=żółć\r\n") << QString::fromUtf8("ŁUCJA")
                                        << QString::fromUtf8("żółć");
        // Section headers, blank lines, a name without '=' and a '=' without a name are all
        // skipped.
        QTest::newRow("lines that are not values") << "[FB]\r\n\r\nuser_name\r\n=x\r\n"
                                                   << "SYSDBA"
                                                   << "dovrapunk";
    }
    void fileValuesOverTheDefaults()
    {
        QFETCH(QString, tresc);
        QFETCH(QString, uzytkownik);
        QFETCH(QString, haslo);
        TFunCData kodek;
        // The text goes through CP1250 before encoding, so the Polish letters row checks that the
        // reader decodes CP1250.
        zapiszPlik(plik(), kodek.Koduj(NaCp1250(tresc)));
        SkryptKomunikatow dialogi;
        const ParametryPolaczenia p = CzytajParametryPolaczenia(kodek, danych());
        QCOMPARE(p.uzytkownik, uzytkownik);
        QCOMPARE(p.haslo, haslo);
        QCOMPARE(p.zestawZnakow, QString("UNICODE_FSS"));
        // A readable file, even one with skipped lines, shows no dialog.
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    // Each row gives the file bytes, the password the prompt returns and the message expected,
    // where an empty message means no dialog.
    void unreadableFileGivesTheDefaultsAndSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("zawartosc");
        QTest::addColumn<QString>("haslo"); // the prompt's answer
        QTest::addColumn<QString>("komunikat");
        TFunCData chroniony;
        // A key derived from "dobre" makes the file need a password, so reading it goes through
        // the codec's prompt.
        chroniony.Klucz = TFunCData::WyprowadzKlucz("dobre");
        const QByteArray plikChroniony = chroniony.Koduj("user_name=KASIA\r\n");
        // An empty file and plain unencoded text both fail as a bad format.
        QTest::newRow("empty") << QByteArray() << QString() << "Błędny format pliku.";
        QTest::newRow("another program's") << QByteArray("user_name=KASIA\r\n") << QString() << "Błędny format pliku.";
        QTest::newRow("wrong password") << plikChroniony << "zle"
                                        << "Błędne hasło.";
        // An empty answer from the prompt counts as cancelling: the defaults are used and no
        // message is shown.
        QTest::newRow("prompt cancelled") << plikChroniony << QString() << QString();
    }
    void unreadableFileGivesTheDefaultsAndSaysWhy()
    {
        QFETCH(QByteArray, zawartosc);
        QFETCH(QString, haslo);
        QFETCH(QString, komunikat);
        zapiszPlik(plik(), zawartosc);
        // The lambda plays the password prompt and returns the row's answer.
        TFunCData kodek([haslo] { return haslo; });
        SkryptKomunikatow dialogi;
        const ParametryPolaczenia p = CzytajParametryPolaczenia(kodek, danych());
        QCOMPARE(p.uzytkownik, QString("SYSDBA"));
        QCOMPARE(p.haslo, QString("dovrapunk"));
        // Expects one error dialog when a message is given and none otherwise.
        QCOMPARE(dialogi.pokazane.size(), komunikat.isEmpty() ? 0 : 1);
        if (!komunikat.isEmpty()) {
            QCOMPARE(dialogi.pokazane[0].tresc, komunikat);
            QCOMPARE(dialogi.pokazane[0].ikona, int(IkonaBledu));
        }
    }

    // Writes over an older file that anyone can read. The new file must be owner-only and encoded,
    // and it must read back unchanged.
    void writtenFileIsOwnerOnlyAndReadsBack()
    {
        ParametryPolaczenia p = DomyslneParametryPolaczenia();
        p.uzytkownik = "KASIA";
        p.haslo = "sekret-konta-7Hq";
        TFunCData kodek;
        zapiszPlik(plik(), "stary"); // an older file, perhaps readable by all
        // Adds read permission for others, so the check below shows that writing tightens the
        // existing file's permissions.
        QFile::setPermissions(plik(), QFile::permissions(plik()) | QFileDevice::ReadOther);
        QVERIFY(ZapiszParametryPolaczenia(kodek, danych(), p));

        struct stat stan {};
        QCOMPARE(::stat(QFile::encodeName(plik()).constData(), &stan), 0);
        // Masking with 0777 compares only the permission bits, which must be read and write for
        // the owner alone.
        QCOMPARE(stan.st_mode & 0777, 0600u);
        QFile f(plik());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray zawartosc = f.readAll();
        QVERIFY(!zawartosc.contains("sekret"));
        // After decoding, the file holds CRLF-ended lines in the order user_name, password,
        // lc_ctype, with lc_ctype always UNICODE_FSS.
        QCOMPARE(kodek.Dekoduj(zawartosc),
                 std::optional(QByteArray("user_name=KASIA\r\npassword=sekret-konta-7Hq\r\nlc_ctype=UNICODE_FSS\r\n")));
        const ParametryPolaczenia odczytane = CzytajParametryPolaczenia(kodek, danych());
        QCOMPARE(odczytane.uzytkownik, p.uzytkownik);
        QCOMPARE(odczytane.haslo, p.haslo);
    }

    void unwritableFolderSaysWhy()
    {
        QString blad;
        // Writing into a folder that does not exist fails, and the optional fourth argument
        // receives the error text.
        QVERIFY(!ZapiszParametryPolaczenia(TFunCData(), "/nie/ma/takiego/katalogu/", DomyslneParametryPolaczenia(), &blad));
        // The error names the file but must not contain the password being written, which here is
        // the default one.
        QVERIFY(blad.contains("params.cd"));
        QVERIFY(!blad.contains("dovrapunk"));
    }
};

QTEST_GUILESS_MAIN(TestParametryPolaczenia)
#include "tst_parametry_polaczenia.moc"
