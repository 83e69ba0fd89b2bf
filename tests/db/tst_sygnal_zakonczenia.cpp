#include "db/sygnal_zakonczenia.h"
#include "db/zapytanie.h"
#include "tests/support/baza_testowa.h"

#include <QTest>

#include <csignal>

// A terminate or interrupt signal must reach the program as a request to close, with its
// connection still alive to release what it holds; the engine shut down on its own before.
class TestSygnalZakonczenia : public QObject {
    Q_OBJECT

    BazaTestowa db;
    int zakonczenia = 0;

    int zapytaj()
    {
        Zapytanie z(db.baza(), QStringLiteral("select count(*) from RDB$DATABASE"));
        z.wykonaj();
        return z.nastepny() ? z.wartosc(0).toInt() : -1;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(zapytaj(), 1);
        PrzejmijSygnalZakonczenia([this] { ++zakonczenia; });
    }

    void signalClosesProgramAndKeepsConnection_data()
    {
        QTest::addColumn<int>("sygnal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void signalClosesProgramAndKeepsConnection()
    {
        QFETCH(int, sygnal);
        const int przed = zakonczenia;
        std::raise(sygnal);
        QTRY_COMPARE_WITH_TIMEOUT(zakonczenia, przed + 1, 10000);
        QCOMPARE(zapytaj(), 1);
        db.baza().zatwierdzZachowujac();
    }
};

// Qt Test's own handler of these signals would print a stack trace for each.
int main(int argc, char *argv[])
{
    QCoreApplication aplikacja(argc, argv);
    TestSygnalZakonczenia test;
    return QTest::qExec(&test, aplikacja.arguments() << QStringLiteral("-nocrashhandler"));
}
#include "tst_sygnal_zakonczenia.moc"
