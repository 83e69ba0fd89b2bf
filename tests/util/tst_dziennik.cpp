/*
 * Tests the error log and the busy cursor. Each test starts with the log opened in a temporary
 * folder and ends with it closed. tresc() reads the whole file back, giving empty when it cannot
 * be opened. The log tests check the entry layout RaportBledu writes and what a SkryptKomunikatow
 * recorded as shown. The cursor tests check through the UstawObslugeKursora handler that only the
 * outermost KursorCzekaj or StrazKursora switches the cursor.
 */
#include "tests/support/skrypt_komunikatow.h"
#include "util/kursor.h"
#include "util/raport_bledu.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

class TestDziennik : public QObject {
    Q_OBJECT

    QTemporaryDir katalog;
    QString plik() const { return katalog.filePath("Trambel.log"); }
    QByteArray tresc() const
    {
        QFile f(plik());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // Opening empties the file, so each test sees only its own entries.
    void init() { QVERIFY(OtworzDziennik(plik())); }
    void cleanup() { ZamknijDziennik(); }

    void entryWithoutContextIsThreeLines()
    {
        SkryptKomunikatow dialogi;
        // With the last argument true the report is also shown; with false, as in the next test,
        // it is only written to the log.
        RaportBledu("UDM.GP.201", "  komunikat błędu\r\n", QString(), true);
        const QList<QByteArray> linie = tresc().split('\n');
        QCOMPARE(linie.size(), 4); // three lines, each ended by CR LF
        // Header line: two dashes, date, two spaces, time, two spaces, the bracketed tag, then CR.
        QVERIFY(QRegularExpression("^-- \\d\\d\\.\\d\\d\\.\\d{4}  \\d\\d:\\d\\d:\\d\\d  \\[UDM\\.GP\\.201\\]\r$")
                    .match(QString(linie[0]))
                    .hasMatch());
        // The file holds the message trimmed of its spaces and CR LF.
        QCOMPARE(linie[1], QByteArray("komunikat b\xc5\x82\xc4\x99"
                                      "du\r"));
        // An empty line closes each entry.
        QCOMPARE(linie[2], QByteArray("\r"));
        QVERIFY(!tresc().startsWith("\xEF\xBB\xBF"));
        // shown untrimmed, under the tag
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].tresc, QString::fromUtf8("  komunikat błędu\r\n"));
        QCOMPARE(dialogi.pokazane[0].naglowek, QString::fromUtf8("Błąd: UDM.GP.201"));
        QCOMPARE(dialogi.pokazane[0].ikona, int(IkonaBledu));
    }

    void entryWithContextAndInnerLines()
    {
        SkryptKomunikatow dialogi;
        RaportBledu("UK.WDA2.656", "pierwsza\ndruga", "\tZlecID=5 ", false);
        const QList<QByteArray> linie = tresc().split('\n');
        // Context follows a separator line, trimmed of its tab and space; each inner line of the
        // message ends with its own CR.
        QCOMPARE(linie.mid(1), (QList<QByteArray>{"pierwsza\r", "druga\r", "----  desc  ----\r", "ZlecID=5\r", "\r", ""}));
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    void reopeningEmptiesTheLog()
    {
        RaportBledu("A.B.1", "x", {}, false);
        QVERIFY(!tresc().isEmpty());
        QVERIFY(OtworzDziennik(plik()));
        QVERIFY(tresc().isEmpty());
    }

    void unwritableLogStillShowsReports()
    {
        QString blad;
        // An unopenable path fails with an error text, yet reports must still reach the dialog.
        QVERIFY(!OtworzDziennik(katalog.filePath("brak/Trambel.log"), &blad));
        QVERIFY(!blad.isEmpty());
        SkryptKomunikatow dialogi;
        // With only two arguments the report is shown.
        RaportBledu("A.B.1", "x");
        QCOMPARE(dialogi.pokazane.size(), 1);
    }

    void busyCursorNests()
    {
        QList<bool> zmiany;
        UstawObslugeKursora([&](bool czekaj) { zmiany << czekaj; });
        // Only the outer call switches the cursor and returns true; the nested one returns false.
        const bool pierwszy = KursorCzekaj();
        const bool drugi = KursorCzekaj();
        QVERIFY(pierwszy);
        QVERIFY(!drugi);
        // Ending the inner wait with false changes nothing.
        KursorNormalny(drugi);
        QCOMPARE(zmiany, QList<bool>{true});
        KursorNormalny(pierwszy);
        QCOMPARE(zmiany, (QList<bool>{true, false}));
        UstawObslugeKursora(nullptr);
    }

    void busyCursorGoesOffWhenAnExceptionLeaves()
    {
        QList<bool> zmiany;
        UstawObslugeKursora([&](bool czekaj) { zmiany << czekaj; });
        try {
            // When the exception leaves, the guards unwind inner first; only the outer one
            // restores the cursor, so there is exactly one on and one off.
            const StrazKursora zewnetrzna;
            const StrazKursora wewnetrzna;
            throw std::runtime_error("przerwane");
        } catch (const std::runtime_error &) {
        }
        QCOMPARE(zmiany, (QList<bool>{true, false}));
        UstawObslugeKursora(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestDziennik)
#include "tst_dziennik.moc"
