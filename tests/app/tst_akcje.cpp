/*
 * Checks which menu actions are enabled for each mix of database connection, logged-in user and
 * role letters. wlaczone builds a session, asks AkcjaWlaczona about every described action and
 * returns the names of those enabled. The data table writes the expected names as sums of shared
 * groups.
 */
#include "app/akcje.h"

#include <QTest>

namespace {
// id 0 stands for nobody logged in, as the rows below use it.
QStringList wlaczone(bool polaczona, int id, const QString &upraw)
{
    Sesja s;
    s.ZalogowanyID = id;
    UstawRole(s, upraw);
    QStringList nazwy;
    for (const OpisAkcji &o : OpisyAkcji())
        if (AkcjaWlaczona(o.akcja, polaczona, s))
            nazwy << QString::fromLatin1(o.nazwa);
    return nazwy;
}
} // namespace

class TestAkcje : public QObject {
    Q_OBJECT

private slots:
    void enabledActionsFollowConnectionAndRoles_data()
    {
        QTest::addColumn<bool>("polaczona");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("upraw");
        QTest::addColumn<QStringList>("oczekiwane");

        const QStringList zawsze{"aOProgramie", "aVelmora"};
        const QStringList polaczony{"aPrzeladuj", "aLogowanie"};
        const QStringList zalogowany = polaczony + QStringList{"aKlienci", "aOpcje", "aZmianaHasla", "aSzukaj"};
        const QStringList katalogi{"aMatCennik", "aMaterialy", "aHurtownie", "aRobCennik", "aRoboty", "aWykonawcy", "aKosztyScalone"};

        QTest::newRow("not connected") << false << 0 << "" << QStringList{"aWyborDB"} + zawsze;
        // Without a connection a remaining login grants nothing, not even the database choice.
        // Only the always-on actions are left.
        QTest::newRow("not connected, somebody still logged in") << false << 1 << "A" << zawsze;
        QTest::newRow("connected, nobody logged in") << true << 0 << "ASM" << polaczony + zawsze;
        QTest::newRow("worker") << true << 4 << "" << zalogowany + zawsze;
        QTest::newRow("admin only") << true << 1 << "A"
                                    << zalogowany + QStringList{"aPracownicy", "aParametry", "aWyborDB", "aKopiaDB"} + zawsze;
        QTest::newRow("manager") << true << 3 << "M" << zalogowany + katalogi + zawsze;
        QTest::newRow("boss") << true << 2 << "S"
                              << zalogowany + katalogi + QStringList{"aPracownicy", "aKosztyStale", "aParametry"} + zawsze;
        // Role letters combine in any order. MSA enables the union of the manager, boss and admin
        // groups.
        QTest::newRow("every role, letters in any order")
            << true << 1 << "MSA"
            << zalogowany + katalogi + QStringList{"aPracownicy", "aKosztyStale", "aParametry", "aWyborDB", "aKopiaDB"} + zawsze;
    }

    void enabledActionsFollowConnectionAndRoles()
    {
        QFETCH(bool, polaczona);
        QFETCH(int, id);
        QFETCH(QString, upraw);
        QFETCH(QStringList, oczekiwane);
        QStringList wynik = wlaczone(polaczona, id, upraw);
        // Both lists are sorted, so the order of OpisyAkcji plays no part in the comparison.
        wynik.sort();
        oczekiwane.sort();
        QCOMPARE(wynik, oczekiwane);
    }
};

QTEST_APPLESS_MAIN(TestAkcje)
#include "tst_akcje.moc"
