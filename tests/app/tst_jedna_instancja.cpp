/*
 * Tests the single-instance guard. The name depends on the data folder. A second guard on a taken
 * name asks the user and signals the first guard only on Yes. A name left behind by an ended
 * program is taken over. SkryptKomunikatow records every message box and answers it from its
 * queue, so no dialog waits for a person.
 */
#include "app/jedna_instancja.h"
#include "tests/support/skrypt_komunikatow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTest>

class TestJednaInstancja : public QObject {
    Q_OBJECT

    // A name of this test run only, so parallel runs never meet.
    QString nazwa() const { return NazwaInstancji(QStringLiteral("/test/%1").arg(QCoreApplication::applicationPid())); }

private slots:
    void theNameDependsOnTheDataFolder()
    {
        // A trailing slash leaves the name unchanged, while a different folder gives a different
        // name.
        QCOMPARE(NazwaInstancji("/dane/a/"), NazwaInstancji("/dane/a"));
        QVERIFY(NazwaInstancji("/dane/a") != NazwaInstancji("/dane/b"));
    }

    void aSecondStartAsksAndSwitchesOnlyOnYes_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<int>("przelaczen");
        QTest::newRow("No leaves the first untouched") << int(WynikNie) << 0;
        QTest::newRow("Yes brings the first forward") << int(WynikTak) << 1;
    }

    void aSecondStartAsksAndSwitchesOnlyOnYes()
    {
        QFETCH(int, odpowiedz);
        QFETCH(int, przelaczen);
        SkryptKomunikatow dialogi;
        StrazInstancji pierwsza(nazwa());
        QVERIFY(pierwsza.JednaInstancja());
        QVERIFY(dialogi.pokazane.isEmpty());
        // The spy is created before the second start, so a signal sent on Yes is counted.
        QSignalSpy przelacz(&pierwsza, &StrazInstancji::przelacz);

        dialogi.odpowiedzi = {odpowiedz};
        StrazInstancji druga(nazwa());
        QVERIFY(!druga.JednaInstancja());
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].tresc, QString("Ten program jest już uruchomiony. Przełączyć?"));
        QCOMPARE(dialogi.pokazane[0].ikona, int(IkonaPytania));
        QCOMPARE(dialogi.pokazane[0].przyciski, int(PrzyciskTak | PrzyciskNie));

        // On Yes the signal arrives through the event loop, so QTRY_COMPARE polls for it. On No a
        // fixed 200 ms wait gives a stray signal time to show up.
        if (przelaczen)
            QTRY_COMPARE(przelacz.count(), przelaczen);
        else
            QTest::qWait(200);
        QCOMPARE(przelacz.count(), przelaczen);

        // The first keeps guarding after a second start went away.
        dialogi.odpowiedzi = {WynikNie};
        StrazInstancji trzecia(nazwa());
        QVERIFY(!trzecia.JednaInstancja());
    }

    void aNameLeftByAnEndedProgramIsTakenOver()
    {
        SkryptKomunikatow dialogi;
        // What a crashed program leaves behind: the name's file, nobody listening.
        QFile pozostalosc(QDir::tempPath() + '/' + nazwa());
        QVERIFY(pozostalosc.open(QIODevice::WriteOnly));
        pozostalosc.close();
        StrazInstancji nastepna(nazwa());
        QVERIFY(nastepna.JednaInstancja());
        QVERIFY(dialogi.pokazane.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestJednaInstancja)
#include "tst_jedna_instancja.moc"
