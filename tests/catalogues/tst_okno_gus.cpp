#include "catalogues/gus/klient_bir.h"
#include "catalogues/windows/form_fungus.h"
#include "tests/gus/usluga_testowa.h"
#include "tests/support/gdy_otwarte.h"
#include "tests/support/skrypt_komunikatow.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Counts the paint events of a widget.
struct LicznikMalowania : QObject {
    int ile = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++ile;
        return false;
    }
};

QString komorka(const TFunGUS &o, int wiersz, int kolumna)
{
    return o.siatka()->model()->index(wiersz, kolumna).data().toString();
}

} // namespace

// The lookup window against a local registry service.
class TestOknoGUS : public QObject {
    Q_OBJECT

    UslugaTestowa usluga;
    std::unique_ptr<KlientBIR> klient;
    std::unique_ptr<TFunGUS> okno;
    SkryptKomunikatow komunikaty;

    // Shows the window as the clients window does; `krok` drives it, a window it leaves
    // open is closed without a choice.
    bool pokaz(const std::function<void(TFunGUS &)> &krok, const QString &rodzaj = "Nip", const QString &identyfikator = {})
    {
        GdyOtwarte<TFunGUS>([&](TFunGUS *o) {
            QVERIFY(QTest::qWaitForWindowExposed(o));
            krok(*o);
            if (o->isVisible())
                o->reject();
        });
        return okno->PokazGUS(rodzaj, identyfikator);
    }
    static void wpisz(TFunGUS &o, const QString &rodzaj, const QString &identyfikator)
    {
        o.cbRodzaj()->setCurrentText(rodzaj);
        o.edIdentyfikator()->clear();
        QTest::keyClicks(o.edIdentyfikator(), identyfikator);
    }

private slots:
    void init()
    {
        QVERIFY(usluga.uruchom());
        usluga.serwer->dane = DanePodmiotu("5261040828", "Kowalski & Syn \"Budowa\"", "ul. Krucza", "208", "", "00-950", "Warszawa");
        klient = std::make_unique<KlientBIR>(usluga.ustawienia());
        okno = std::make_unique<TFunGUS>(*klient);
        komunikaty.pokazane.clear();
    }

    void fetchNeedsANumberOfItsKind_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("identyfikator");
        QTest::addColumn<bool>("wlaczone");
        QTest::newRow("NIP of nine digits") << "Nip" << "123-456-78-9" << false;
        QTest::newRow("NIP with dashes") << "Nip" << "123-456-78-90" << true;
        QTest::newRow("REGON of 12") << "Regon" << "012345678901" << false;
        QTest::newRow("REGON of 14") << "Regon" << "01234567890123" << true;
        QTest::newRow("KRS") << "Krs" << " 0000012345 " << true;
    }
    void fetchNeedsANumberOfItsKind()
    {
        QFETCH(QString, rodzaj);
        QFETCH(QString, identyfikator);
        QFETCH(bool, wlaczone);
        pokaz([&](TFunGUS &o) {
            QCOMPARE(o.cbRodzaj()->currentText(), "Nip");
            QVERIFY(o.edIdentyfikator()->hasFocus());
            QVERIFY(!o.aPobierzDane->isEnabled());
            wpisz(o, rodzaj, identyfikator);
            QCOMPARE(o.aPobierzDane->isEnabled(), wlaczone);
            QCOMPARE(o.edIdentyfikator()->text(), identyfikator);
        });
        QVERIFY(usluga.serwer->zapytania.isEmpty());
    }

    void addClientFromTheAnswer()
    {
        const bool dodaj = pokaz([](TFunGUS &o) {
            wpisz(o, "Nip", "526-104-08-28");
            QVERIFY(!o.aDodajKlienta->isEnabled());
            QTest::keyClick(o.edIdentyfikator(), Qt::Key_Return);
            QCOMPARE(o.siatka()->model()->rowCount(), 11);
            QCOMPARE(komorka(o, 0, 0), "Regon");
            QCOMPARE(komorka(o, 3, 1), "Kowalski & Syn \"Budowa\"");
            QVERIFY(o.siatka()->hasFocus());
            QVERIFY(o.aDodajKlienta->isEnabled());
            o.aDodajKlienta->trigger();
        });
        QVERIFY(dodaj);
        QCOMPARE(usluga.serwer->zapytania.value(1).parametr, "5261040828");
        QCOMPARE(okno->gus().nip, "5261040828");
        QCOMPARE(okno->gus().nazwa, "Kowalski & Syn \"Budowa\"");
        QCOMPARE(okno->gus().adres, "ul. Krucza 208\r\n00-950 Warszawa");
        QVERIFY(komunikaty.pokazane.isEmpty());
    }

    // Another kind or number makes the fetched answer stale.
    void changeEmptiesTheGrid()
    {
        pokaz([](TFunGUS &o) {
            o.aPobierzDane->trigger();
            QVERIFY(o.aDodajKlienta->isEnabled());
            QTest::keyClick(o.edIdentyfikator(), Qt::Key_Backspace);
            QCOMPARE(o.siatka()->model()->rowCount(), 2);
            QCOMPARE(komorka(o, 0, 0), QString());
            QVERIFY(!o.aDodajKlienta->isEnabled());
        }, "Nip", "5261040828");
    }

    void registryErrorIsAWarning()
    {
        usluga.serwer->dane = DaneNieznalezionego();
        const bool dodaj = pokaz([](TFunGUS &o) {
            o.aPobierzDane->trigger();
            QCOMPARE(komorka(o, 0, 0), QString());
            QVERIFY(!o.aDodajKlienta->isEnabled());
        }, "Regon", "012345678");
        QVERIFY(!dodaj);
        QCOMPARE(komunikaty.pokazane.size(), 1);
        QCOMPARE(komunikaty.pokazane[0].tresc, "Nie znaleziono podmiotu dla podanych kryteriów wyszukiwania.");
        QCOMPARE(komunikaty.pokazane[0].ikona, int(IkonaOstrzezenia));
    }

    // A silent service: the window keeps painting, its inputs are off and neither keys
    // nor Esc reach it until the time-out ends the lookup with a warning.
    void silentServiceKeepsTheWindowPainting()
    {
        usluga.serwer->milczy = true;
        bool zajety = false, wejsciaWylaczone = false, nadalOtwarte = false;
        LicznikMalowania malowanie;
        pokaz([&](TFunGUS &o) {
            o.edIdentyfikator()->installEventFilter(&malowanie);
            QTimer::singleShot(300, &o, [&] {
                zajety = o.zajety();
                wejsciaWylaczone = !o.cbRodzaj()->isEnabled() && !o.edIdentyfikator()->isEnabled() && !o.aPobierzDane->isEnabled() &&
                                   !o.aDodajKlienta->isEnabled();
                QTest::keyClick(&o, Qt::Key_Escape);
                nadalOtwarte = o.isVisible();
            });
            o.aPobierzDane->trigger();
            QVERIFY(o.isVisible());
            QVERIFY(o.edIdentyfikator()->isEnabled());
            QCOMPARE(o.siatka()->model()->rowCount(), 1);
        }, "Nip", "5261040828");
        QVERIFY(zajety);
        QVERIFY(wejsciaWylaczone);
        QVERIFY(nadalOtwarte);
        QVERIFY(malowanie.ile > 0);
        QCOMPARE(komunikaty.pokazane.size(), 1);
        QVERIFY(komunikaty.pokazane[0].tresc.contains("nie odpowiedziała w ciągu 1 s"));
        QCOMPARE(okno->gus().adres, "\r\n");
    }
};

QTEST_MAIN(TestOknoGUS)
#include "tst_okno_gus.moc"
