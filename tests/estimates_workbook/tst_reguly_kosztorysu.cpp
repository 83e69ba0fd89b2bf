/*
 * Table-driven tests of workbook rules that need no application object. They cover which actions
 * are enabled for a given editable, changed and row-kind state, how a remark is cut to its first
 * line without control characters, how the order strip is described from order data, and which
 * stage and group pairs the merged cost sheet holds. Each _data slot lists the cases as named
 * rows, and its twin slot fetches and checks one row at a time.
 */
#include "estimates/engine/uklad.h"
#include "estimates/storage/zlecenie.h"
#include "estimates/workbook/akcje_kosztorysu.h"
#include "estimates/workbook/grupy_arkusza.h"
#include "estimates/workbook/pasek_zlecenia.h"
#include "estimates/workbook/tekst_uwag.h"
#include "tests/estimates/katalog_testowy.h"

#include <QTest>

using A = AkcjaKosztorysu;
// The action enum must be a registered metatype to serve as a QTest column type.
Q_DECLARE_METATYPE(AkcjaKosztorysu)

class TestRegulyKosztorysu : public QObject {
    Q_OBJECT

private slots:
    void enabledActions_data()
    {
        QTest::addColumn<AkcjaKosztorysu>("akcja");
        QTest::addColumn<bool>("edytowalny");
        QTest::addColumn<bool>("zmieniony");
        QTest::addColumn<QChar>("rodzaj");
        QTest::addColumn<bool>("wlaczona");
        // Row kinds as the tests name them: E is a stage row, G a group row, P a position row.
        const QChar E(u'E'), G(u'G'), P(u'P');
        // Saving needs both an editable workbook and unsaved changes.
        QTest::newRow("save needs changes") << A::aZapisz << true << false << E << false;
        QTest::newRow("save") << A::aZapisz << true << true << E << true;
        QTest::newRow("save read-only") << A::aZapisz << false << true << E << false;
        // Export follows the opposite rule: it is enabled only when nothing is unsaved, even if
        // the workbook is read-only.
        QTest::newRow("export saved") << A::aEksport << false << false << E << true;
        QTest::newRow("export unsaved") << A::aEksport << true << true << E << false;
        QTest::newRow("generate read-only") << A::aGeneruj << false << false << E << false;
        QTest::newRow("header read-only") << A::aEdytuj << false << false << E << false;
        // Reload stays enabled on a read-only workbook with changes.
        QTest::newRow("reload read-only") << A::aPrzeladuj << false << true << E << true;
        // Copying and fitting column widths do not depend on editability.
        QTest::newRow("copy read-only") << A::aKopiuj << false << false << P << true;
        QTest::newRow("fit read-only") << A::aDopasujSzerKol << false << false << P << true;
        QTest::newRow("add stage/group") << A::aDodajEtapGrupe << true << false << P << true;
        // Adding a group to a stage is offered only on a stage row.
        QTest::newRow("add group to stage row") << A::aDodajGrupeAEtapu << true << false << E << true;
        QTest::newRow("add group to group row") << A::aDodajGrupeAEtapu << true << false << G << false;
        // Only a group row can be removed, and only when editable.
        QTest::newRow("remove group row") << A::aUsunGrupe << true << false << G << true;
        QTest::newRow("remove position row") << A::aUsunGrupe << true << false << P << false;
        QTest::newRow("remove read-only") << A::aUsunGrupe << false << false << G << false;
    }
    void enabledActions()
    {
        QFETCH(AkcjaKosztorysu, akcja);
        QFETCH(bool, edytowalny);
        QFETCH(bool, zmieniony);
        QFETCH(QChar, rodzaj);
        QFETCH(bool, wlaczona);
        // The state passed is editable, changed, and the row kind as its character code.
        QCOMPARE(AkcjaKosztorysuWlaczona(akcja, {edytowalny, zmieniony, rodzaj.unicode()}), wlaczona);
    }

    void remarkKeepsItsFirstLineWithoutControls_data()
    {
        QTest::addColumn<QString>("wpisany");
        QTest::addColumn<QString>("zapisany");
        QTest::newRow("plain") << "do uzgodnienia z klientem"
                               << "do uzgodnienia z klientem";
        QTest::newRow("CR LF") << "pierwsza\r\ndruga"
                               << "pierwsza";
        QTest::newRow("LF") << "pierwsza\ndruga"
                            << "pierwsza";
        // A tab and a NUL inside the line are removed, leaving the text on both sides joined.
        QTest::newRow("tab and NUL") << QString("a\tb") + QChar(0) + "c"
                                     << "abc";
        // Character code 8 is a control character and is removed like the others.
        QTest::newRow("escape of the stream") << QString("a") + QChar(8) + "b"
                                              << "ab";
        // Non-ASCII letters are not mistaken for controls and pass unchanged.
        QTest::newRow("Polish letters") << "żółć ŁĄKA"
                                        << "żółć ŁĄKA";
    }
    void remarkKeepsItsFirstLineWithoutControls()
    {
        QFETCH(QString, wpisany);
        QFETCH(QString, zapisany);
        QCOMPARE(TekstUwag(wpisany), zapisany);
    }

    void stripShowsStatusAndLock_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("blokuser");
        QTest::addColumn<bool>("edytowalny");
        QTest::addColumn<uint>("kolor");
        QTest::addColumn<bool>("tylkoDoOdczytu");
        QTest::addColumn<bool>("blokowane");
        // Each known status letter picks its own strip colour; a letter not in the table gets a
        // distinct colour.
        QTest::newRow("new, free") << "N" << 0 << true << 0xFFFFFFu << false << false;
        QTest::newRow("completed") << "W" << 0 << true << 0xB0EEB0u << false << false;
        QTest::newRow("cancelled") << "A" << 0 << true << 0xD7D7D7u << false << false;
        QTest::newRow("unknown status") << "X" << 0 << true << 0xFF0000u << false << false;
        // A nonzero blokuser marks the order locked as well as read-only.
        QTest::newRow("locked") << "N" << 5 << false << 0xFFFFFFu << true << true;
        // Not editable without a lock holder: read-only, but not shown as locked.
        QTest::newRow("someone else's") << "N" << 0 << false << 0xFFFFFFu << true << false;
    }
    void stripShowsStatusAndLock()
    {
        QFETCH(QString, status);
        QFETCH(int, blokuser);
        QFETCH(bool, edytowalny);
        DaneZlecenia d;
        d.status = status;
        d.blokuser = blokuser;
        // The lock holder's name is set only with a lock, and blokujacy must repeat it unchanged,
        // empty otherwise.
        d.blokuserNazwisko = blokuser ? QStringLiteral("Wójcik Agnieszka") : QString();
        d.dataU = QDate(2024, 3, 9);
        const PasekZlecenia p = OpiszPasek(d, edytowalny);
        QTEST(uint(p.kolorStatusu), "kolor");
        QTEST(p.tylkoDoOdczytu, "tylkoDoOdczytu");
        QTEST(p.blokowane, "blokowane");
        QCOMPARE(p.blokujacy, d.blokuserNazwisko);
        // dataU is shown as day.month.year with two-digit day and month.
        QCOMPARE(p.utworzono, QString("09.03.2024"));
        // No end date was set, so zakonczono stays empty.
        QCOMPARE(p.zakonczono, QString());
    }

    void groupsOfTheMergedCostSheet()
    {
        DaneKatalogu dane;
        dane.kosztyScalone << Pozycja(1, 10, 100, "1,00", "1,00") << Pozycja(1, 11, 110, "1,00", "1,00")
                           << Pozycja(2, 20, 200, "1,00", "1,00");
        const Skoroszyt s = OtworzSkoroszyt(dane);
        const Arkusz &a3 = s.arkusz(ArkuszKosztyScalone);
        // Pairs come in sheet order, one per group.
        QCOMPARE(GrupyArkusza(a3), (QList<TEleEG>{{1, 10}, {1, 11}, {2, 20}}));
        // The stage filter is given as text; "1" keeps only stage 1's groups.
        QCOMPARE(GrupyArkusza(a3, "1"), (QList<TEleEG>{{1, 10}, {1, 11}}));
        // A stage the sheet does not have gives an empty list.
        QCOMPARE(GrupyArkusza(a3, "3"), QList<TEleEG>());
    }
};

// QTEST_APPLESS_MAIN creates no application object; these rules need none.
QTEST_APPLESS_MAIN(TestRegulyKosztorysu)
#include "tst_reguly_kosztorysu.moc"
