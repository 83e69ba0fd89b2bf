/*
 * Drives the text editor popup with real key and mouse clicks on a shown owner widget. It checks
 * the character counter and limit, how accepted text reaches the callback, and that Escape or a
 * click outside closes the popup without accepting. It also covers the read-only mode used when
 * there is no callback, and where the window is placed. Each test builds its own editor on the
 * owner shown in initTestCase, so that must run first; every test opens the editor through
 * PokazEdytor and then reads its edit box, counter label and OK button.
 */
#include "catalogues/windows/form_edytortxt.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class TestEdytorTXT : public QObject {
    Q_OBJECT

    QWidget wlasciciel;

private slots:
    // The owner must be exposed before any test runs, because the placement test maps the owner's
    // coordinates to global ones and the editor pops up over it.
    void initTestCase()
    {
        wlasciciel.setGeometry(100, 100, 400, 300);
        wlasciciel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wlasciciel));
    }

    // Typed text against the limit: a line break counts two, what goes beyond is dropped.
    void counterAndLimit_data()
    {
        QTest::addColumn<QString>("poczatek");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("wpisane");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("licznik");
        QTest::addColumn<bool>("czerwony");
        // "abc" plus one Return is four characters, yet the counter reads 5 because the line break
        // counts two.
        QTest::newRow("line break counts two") << "abc" << 10 << "\n"
                                               << "abc\n"
                                               << "5/10" << false;
        // The counter reaches 5 after "abc" and the break, so only five letters, "defgh", fit
        // under 10; "ijk" are dropped.
        QTest::newRow("stops at the limit") << "abc" << 10 << "\ndefghijk"
                                            << "abc\ndefgh"
                                            << "10/10" << false;
        // A limit of 0 turns off both the cutting and the counter, so the label stays empty.
        QTest::newRow("no limit, no counter") << "abc" << 0 << "\ndefghijk"
                                              << "abc\ndefghijk"
                                              << "" << false;
        // Stored text over the limit is kept whole on opening; 12 of 10 shows in red.
        QTest::newRow("stored text over the limit is red") << "abcdefghijkl" << 10 << ""
                                                           << "abcdefghijkl"
                                                           << "12/10" << true;
        // Surrounding spaces and the trailing CRLF are trimmed when the editor opens, leaving 3 of
        // 10.
        QTest::newRow("trimmed on opening") << "  abc \r\n"
                                            << 10 << ""
                                            << "abc"
                                            << "3/10" << false;
    }
    void counterAndLimit()
    {
        QFETCH(QString, poczatek);
        QFETCH(int, limit);
        QFETCH(QString, wpisane);
        QFETCH(QString, tekst);
        QFETCH(QString, licznik);
        QFETCH(bool, czerwony);
        TForm_EdytorTXT edytor(&wlasciciel);
        edytor.PokazEdytor(&wlasciciel, QRect(10, 10, 100, 20), poczatek, limit, [](const QString &) {}, false, {});
        // Return is sent as a key click so the editor treats it as Enter; every other character is
        // typed on its own.
        for (QChar c : wpisane) {
            if (c == u'\n')
                QTest::keyClick(edytor.RichEdit1(), Qt::Key_Return);
            else
                QTest::keyClicks(edytor.RichEdit1(), QString(c));
        }
        QCOMPARE(edytor.RichEdit1()->toPlainText(), tekst);
        QCOMPARE(edytor.Label01()->text(), licznik);
        QCOMPARE(edytor.Label01()->palette().color(QPalette::WindowText) == QColor(Qt::red), czerwony);
    }

    void pasteKeepsWhatFits()
    {
        TForm_EdytorTXT edytor(&wlasciciel);
        edytor.PokazEdytor(&wlasciciel, QRect(10, 10, 100, 20), "abc", 10, [](const QString &) {}, false, {});
        // This inserts text without keystrokes, yet the limit still applies: beside "abc" only
        // seven of the ten digits fit under 10.
        edytor.RichEdit1()->insertPlainText("0123456789");
        QCOMPARE(edytor.RichEdit1()->toPlainText(), QString("abc0123456"));
    }

    void acceptedTextReachesTheCallback()
    {
        QString przyjety;
        TForm_EdytorTXT edytor(&wlasciciel);
        edytor.PokazEdytor(&wlasciciel, QRect(10, 10, 100, 20), "ul. Polna 1", 0, [&](const QString &t) { przyjety = t; }, false, {});
        QVERIFY(edytor.przyciskOK()->isVisible());
        // Plain Return adds a line break; only Ctrl+Return accepts and closes the editor.
        QTest::keyClick(edytor.RichEdit1(), Qt::Key_Return);
        edytor.RichEdit1()->insertPlainText(QString::fromUtf8("Wieś"));
        QTest::keyClick(edytor.RichEdit1(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!edytor.isVisible());
        // stored with the line break of the database's texts
        QCOMPARE(przyjety, QString::fromUtf8("ul. Polna 1\r\nWieś"));
    }

    void escapeAndClickElsewhereAcceptNothing()
    {
        bool przyjety = false;
        TForm_EdytorTXT edytor(&wlasciciel);
        edytor.PokazEdytor(&wlasciciel, QRect(10, 10, 100, 20), "abc", 0, [&](const QString &) { przyjety = true; }, false, {});
        QTest::keyClick(edytor.RichEdit1(), Qt::Key_Escape);
        QVERIFY(!edytor.isVisible());

        edytor.PokazEdytor(&wlasciciel, QRect(10, 10, 100, 20), "abc", 0, [&](const QString &) { przyjety = true; }, false, {});
        QVERIFY(edytor.isVisible());
        // The point (390, 290) of the owner, mapped into the editor's coordinates, lies outside
        // the popup. QTRY_VERIFY waits because the popup may close only after events are
        // processed.
        QTest::mouseClick(&edytor, Qt::LeftButton, {}, edytor.mapFromGlobal(wlasciciel.mapToGlobal(QPoint(390, 290))));
        QTRY_VERIFY(!edytor.isVisible());
        // Neither Escape nor the outside click calls the callback.
        QVERIFY(!przyjety);
    }

    void withoutCallbackReadOnly()
    {
        TForm_EdytorTXT edytor(&wlasciciel);
        // A null callback makes the edit box read-only and hides OK, so typed "xyz" changes
        // nothing.
        edytor.PokazEdytor(&wlasciciel, QRect(10, 10, 100, 20), "abc", 10, nullptr, false, {});
        QVERIFY(edytor.RichEdit1()->isReadOnly());
        QVERIFY(!edytor.przyciskOK()->isVisible());
        QTest::keyClicks(edytor.RichEdit1(), "xyz");
        QCOMPARE(edytor.RichEdit1()->toPlainText(), QString("abc"));
    }

    void placedOverTheCell()
    {
        TForm_EdytorTXT edytor(&wlasciciel);
        edytor.PokazEdytor(&wlasciciel, QRect(10, 20, 150, 20), "abc", 0, [](const QString &) {}, false, {});
        QCOMPARE(edytor.windowType(), Qt::Popup);
        const QPoint lewyGorny = wlasciciel.mapToGlobal(QPoint(10, 20));
        // The popup's top-left sits on the cell's top-left in global coordinates, with a size of
        // 170 by 120 for this 150-wide cell.
        QCOMPARE(edytor.geometry(), QRect(lewyGorny, QSize(170, 120)));
        edytor.reject();

        // never beyond the screen's work area
        const QRect obszar = wlasciciel.screen()->availableGeometry();
        // The cell starts 200 left of and 90 above the work area's bottom-right corner and is 250
        // wide, so a window placed at the cell would cross the edge. The test expects it to be
        // pushed back until its bottom-right meets the corner.
        const QPoint dol = wlasciciel.mapFromGlobal(obszar.bottomRight() - QPoint(200, 90));
        edytor.PokazEdytor(&wlasciciel, QRect(dol, QSize(250, 20)), "abc", 0, [](const QString &) {}, false, {});
        QCOMPARE(edytor.geometry().bottomRight(), obszar.bottomRight());
        edytor.reject();

        // A title turns the popup into a dialog with that title, centred on the owner instead of
        // placed over the cell.
        edytor.PokazEdytor(
            &wlasciciel, QRect(10, 20, 150, 20), "abc", 0, [](const QString &) {}, false, "Adres");
        QCOMPARE(edytor.windowType(), Qt::Dialog);
        QCOMPARE(edytor.windowTitle(), QString("Adres"));
        QCOMPARE(edytor.geometry().center(), wlasciciel.geometry().center());
    }
};

QTEST_MAIN(TestEdytorTXT)
#include "tst_edytor_txt.moc"
