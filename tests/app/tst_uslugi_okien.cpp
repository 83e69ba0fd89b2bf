/*
 * Tests for the message box helper Komunikat and the busy cursor helpers. Each test first hands
 * GdyOtwarte a callback for the next QMessageBox that opens, then makes the call that shows the
 * box. The callback reads the box's title, texts, icon and buttons and closes it, so the blocking
 * call can return its answer. The test then checks that answer along with the values the callback
 * captured. The cursor test also checks how nested busy calls pair up with their release calls.
 */
#include "app/uslugi_okien.h"
#include "tests/support/gdy_otwarte.h"
#include "util/komunikat.h"
#include "util/kursor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

class TestUslugiOkien : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so every Komunikat call below works with whatever
    // UstawUslugiOkien has set up.
    void initTestCase() { UstawUslugiOkien(); }

    void buttonsAndAnswers_data()
    {
        QTest::addColumn<int>("przyciski");
        QTest::addColumn<QString>("przyciskiWlasne");
        QTest::addColumn<QStringList>("napisy");
        QTest::addColumn<QString>("klikany");
        QTest::addColumn<int>("wynik");
        // A zero button mask still yields one OK button, and clicking it answers WynikOK.
        QTest::newRow("none given: OK") << 0 << "" << QStringList{"OK"} << "OK" << int(WynikOK);
        QTest::newRow("Yes, No: No") << int(PrzyciskTak | PrzyciskNie) << "" << QStringList{"Tak", "Nie"} << "Nie" << int(WynikNie);
        QTest::newRow("OK, Cancel: Cancel") << int(PrzyciskOK | PrzyciskAnuluj) << "" << QStringList{"OK", "Anuluj"} << "Anuluj"
                                            << int(WynikAnuluj);
        QTest::newRow("Yes, No, Cancel: Yes") << int(PrzyciskTak | PrzyciskNie | PrzyciskAnuluj) << ""
                                              << QStringList{"Tak", "Nie", "Anuluj"} << "Tak" << int(WynikTak);
        QTest::newRow("Retry and Close") << int(PrzyciskPonow | PrzyciskZamknij) << "" << QStringList{"Ponów", "Zamknij"} << "Ponów"
                                         << int(WynikPonow);
        // The custom labels are separated by a newline and shown after the flagged buttons. Their
        // answers count from 100, so "Pierwszy" gives 100 and "Drugi" gives 101.
        QTest::newRow("custom buttons count from 100")
            << int(PrzyciskAnuluj) << "Pierwszy\nDrugi" << QStringList{"Anuluj", "Pierwszy", "Drugi"} << "Drugi" << 101;
    }

    void buttonsAndAnswers()
    {
        QFETCH(int, przyciski);
        QFETCH(QString, przyciskiWlasne);
        QFETCH(QStringList, napisy);
        QFETCH(QString, klikany);
        QFETCH(int, wynik);
        QStringList widoczne;
        // Collects every visible label and clicks the button whose text matches klikany. If no
        // label matches, QVERIFY records the failure and returns from the lambda before any click.
        GdyOtwarte<QMessageBox>([&](QMessageBox *m) {
            QAbstractButton *cel = nullptr;
            for (QAbstractButton *b : m->buttons()) {
                widoczne << b->text();
                if (b->text() == klikany)
                    cel = b;
            }
            QVERIFY(cel);
            cel->click();
        });
        // Arguments are the body text, icon, button mask, then two empty values, then the custom
        // labels.
        QCOMPARE(Komunikat("Treść", IkonaPytania, przyciski, {}, {}, przyciskiWlasne), wynik);
        // Both lists are sorted because the order QMessageBox lays buttons out in depends on the
        // platform style, and only the set of labels matters here.
        widoczne.sort();
        napisy.sort();
        QCOMPARE(widoczne, napisy);
    }

    void escapeOnAnOkCancelBoxIsCancel()
    {
        // QMessageBox treats its Cancel button as the escape button, so Escape must give the same
        // answer as clicking Cancel.
        GdyOtwarte<QMessageBox>([](QMessageBox *m) { QTest::keyClick(m, Qt::Key_Escape); });
        QCOMPARE(Komunikat("Treść", IkonaBledu, PrzyciskOK | PrzyciskAnuluj), int(WynikAnuluj));
    }

    void instructionContentAndExpandedText()
    {
        QString tytul, tekst, informacja, szczegoly, weryfikacja;
        QMessageBox::Icon ikona = QMessageBox::NoIcon;
        GdyOtwarte<QMessageBox>([&](QMessageBox *m) {
            tytul = m->windowTitle();
            tekst = m->text();
            informacja = m->informativeText();
            szczegoly = m->detailedText();
            ikona = m->icon();
            weryfikacja = m->checkBox() ? m->checkBox()->text() : QString();
            m->buttons().first()->click();
        });
        // The arguments are the body, icon, no buttons (so one OK), the bold instruction, the
        // check box text, an empty value and the detailed text.
        Komunikat("Pole <A> & pole B\ndruga linia", IkonaOstrzezenia, 0, "Błąd: <U1.PDB.522>", "Nie pokazuj więcej", {}, "Szczegóły");
        QCOMPARE(tytul, QString("Trambel"));
        // The instruction becomes the main text, wrapped in bold with its angle brackets escaped,
        // so it is never read as markup.
        QCOMPARE(tekst, QString("<b>Błąd: &lt;U1.PDB.522&gt;</b>"));
        // The body goes to the informative text with &, < and > escaped and each newline turned
        // into a break.
        QCOMPARE(informacja, QString("Pole &lt;A&gt; &amp; pole B<br>druga linia"));
        QCOMPARE(szczegoly, QString("Szczegóły"));
        QCOMPARE(ikona, QMessageBox::Warning);
        QCOMPARE(weryfikacja, QString("Nie pokazuj więcej"));
    }

    void instructionIsShownWhole_data()
    {
        QTest::addColumn<QString>("naglowek");
        QTest::newRow("short") << "Błąd";
        QTest::newRow("a little wider than the content") << "Ta operacja spowoduje skasowanie aktualnych danych!";
        QTest::newRow("wider than the box may grow")
            << "Ta operacja spowoduje skasowanie aktualnych danych, wszystkich kosztorysów, klientów i pracowników tej firmy!";
    }
    void instructionIsShownWhole()
    {
        QFETCH(QString, naglowek);
        bool caly = false;
        GdyOtwarte<QMessageBox>([&](QMessageBox *m) {
            // "qt_msgbox_label" is the object name Qt gives the label that holds a QMessageBox's
            // main text.
            const auto *etykieta = m->findChild<QLabel *>("qt_msgbox_label");
            // A wrapping label counts as whole when it is at least as tall as its text needs at
            // its current width. A non-wrapping label counts as whole when it is at least as wide
            // as its size hint.
            caly = etykieta->wordWrap() ? etykieta->height() >= etykieta->heightForWidth(etykieta->width())
                                        : etykieta->width() >= etykieta->sizeHint().width();
            m->buttons().first()->click();
        });
        Komunikat("Na pewno?", IkonaOstrzezenia, PrzyciskTak | PrzyciskNie, naglowek);
        QVERIFY(caly);
    }

    void busyCursorIsNestedAndDialogsShowAnArrow()
    {
        // The nesting checks below only hold if no override cursor is left over from an earlier
        // test.
        QVERIFY(!QApplication::overrideCursor());
        const bool zewnetrzny = KursorCzekaj();
        const bool wewnetrzny = KursorCzekaj();
        // Only the outermost KursorCzekaj reports true, and each result must be handed back to its
        // own KursorNormalny call.
        QVERIFY(zewnetrzny && !wewnetrzny);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        Qt::CursorShape nadDialogiem = Qt::WaitCursor;
        GdyOtwarte<QMessageBox>([&](QMessageBox *m) {
            nadDialogiem = QApplication::overrideCursor()->shape();
            m->buttons().first()->click();
        });
        Komunikat("Treść");
        // The box shows an arrow while it is open, and the wait cursor returns once it closes.
        QCOMPARE(nadDialogiem, Qt::ArrowCursor);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        // Releasing with the inner call's false result leaves the override cursor in place. Only
        // the outer release removes it.
        KursorNormalny(wewnetrzny);
        QVERIFY(QApplication::overrideCursor());
        KursorNormalny(zewnetrzny);
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TestUslugiOkien)
#include "tst_uslugi_okien.moc"
