/*
 * Tests the about dialog and the version reader it shows. The data-driven test checks that
 * CzytajWersje returns text for the running program's own file, reached by an empty path or by its
 * own path, and for ProductName and FileVersion. It returns nothing for another key or another
 * file, and the version has four dotted numbers. The dialog test sends https and mailto links to a
 * Przechwyt recorder instead of the desktop. It drives the modal dialog through GdyOtwarte while
 * exec() waits, then checks the version label and both opened links in click order.
 */
#include "settings/form_oprogramie.h"
#include "settings/wersja.h"
#include "tests/support/gdy_otwarte.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QUrl>

// Receives what the dialog would open in the default browser or mail program.
class Przechwyt : public QObject {
    Q_OBJECT
public:
    // Filled in the order the handler is called: the website link first, then the mail link.
    QList<QUrl> otwarte;
public slots:
    // setUrlHandler names this by string, so it must stay a slot taking a QUrl.
    void otworz(const QUrl &adres) { otwarte << adres; }
};

class TestOProgramie : public QObject {
    Q_OBJECT

private slots:
    void versionOfTheRunningProgramOnly_data()
    {
        QTest::addColumn<QString>("plik");
        QTest::addColumn<QString>("klucz");
        QTest::addColumn<bool>("jest");
        QTest::newRow("own product name") << ""
                                          << "ProductName" << true;
        QTest::newRow("own version") << ""
                                     << "FileVersion" << true;
        QTest::newRow("own file by its path") << QCoreApplication::applicationFilePath() << "FileVersion" << true;
        QTest::newRow("another key") << ""
                                     << "LegalCopyright" << false;
        QTest::newRow("another file") << "/bin/sh"
                                      << "FileVersion" << false;
    }

    void versionOfTheRunningProgramOnly()
    {
        QFETCH(QString, plik);
        QFETCH(QString, klucz);
        QFETCH(bool, jest);
        // Each row expects non-empty text exactly when jest is true; the two fixed checks below
        // repeat on every row.
        QCOMPARE(!CzytajWersje(plik, klucz).isEmpty(), jest);
        QCOMPARE(CzytajWersje({}, "ProductName"), QString("Trambel"));
        QVERIFY(QRegularExpression(R"(^\d+\.\d+\.\d+\.\d+$)").match(CzytajWersje({}, "FileVersion")).hasMatch());
    }

    void showsTheVersionAndOpensTheLinks()
    {
        Przechwyt przechwyt;
        // Registered before the dialog opens and removed after it, so the clicks reach Przechwyt
        // instead of a real browser or mail program.
        QDesktopServices::setUrlHandler("https", &przechwyt, "otworz");
        QDesktopServices::setUrlHandler("mailto", &przechwyt, "otworz");
        TForm_OProgramie okno(nullptr);
        QString wersja;
        GdyOtwarte<TForm_OProgramie>([&](TForm_OProgramie *d) {
            wersja = d->findChild<QLabel *>("lbWersja")->text();
            for (const char *link : {"lbWWW", "lbEmail"})
                QTest::mouseClick(d->findChild<QLabel *>(link), Qt::LeftButton);
            // Closing from inside the callback is what lets exec() return.
            d->reject();
        });
        okno.exec();
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
        QCOMPARE(wersja, "Wersja aplikacji: " + CzytajWersje({}, "FileVersion"));
        QCOMPARE(przechwyt.otwarte.size(), 2);
        QCOMPARE(przechwyt.otwarte[0].scheme(), QString("https"));
        QCOMPARE(przechwyt.otwarte[1].scheme(), QString("mailto"));
        // The mail link carries the product name as its subject.
        QCOMPARE(przechwyt.otwarte[1].query(), QString("subject=Trambel"));
    }
};

QTEST_MAIN(TestOProgramie)
#include "tst_oprogramie.moc"
