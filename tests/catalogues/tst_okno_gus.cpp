/*
 * Tests the registry lookup window, the clients window's add-from-registry path and the record
 * editor's NIP popup against UslugaTestowa. UslugaTestowa is a local server: each test sets its
 * answer (dane) or silence (milczy) and reads back the requests it received (zapytania). init
 * starts the server before every test, builds a fresh TFunGUS from its settings, and writes the
 * same settings to the options file so windows built from the environment reach the same server.
 * Each test drives a window in a callback that GdyOtwarte runs once the window appears. It then
 * checks the returned choice, the record kept in okno->gus(), the database and the messages
 * recorded in komunikaty.
 */
#include "catalogues/core/zapytania_wykazow.h"
#include "catalogues/windows/akcje_wierszy.h"
#include "catalogues/windows/form_edycjatabeli.h"
#include "catalogues/windows/form_fungus.h"
#include "catalogues/windows/form_klienci.h"
#include "catalogues/windows/model_edytora.h"
#include "db/zapytanie.h"
#include "tests/gus/usluga_testowa.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/gdy_otwarte.h"
#include "tests/support/skrypt_komunikatow.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Counts the paint events of a widget.
struct LicznikMalowania : QObject {
    // Counts every paint event seen by the filter since the counter was created.
    int ile = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++ile;
        // Returning false lets each paint event through, so the widget still paints while being
        // counted.
        return false;
    }
};

// Display text of one cell in the lookup grid.
QString komorka(const TFunGUS &o, int wiersz, int kolumna)
{
    return o.siatka()->model()->index(wiersz, kolumna).data().toString();
}

// Value text of the editor row that belongs to the named field.
QString wartosc(TForm_EdycjaTabeli &e, const QString &pole)
{
    return e.model()->wiersz(e.model()->wierszPola(pole)).wartosc;
}

// The ampersand and quotes must come back unchanged through the server's answer, the grid and the
// stored client.
const QString Nazwa = "Kowalski & Syn \"Budowa\"";
// The address the window builds from the parts passed to DanePodmiotu in init: street and number
// on the first line, postcode and town on the second, joined by CRLF.
const QString Adres = "ul. Krucza 208\r\n00-950 Warszawa";
// Longer than KLIENCI.NAZWA takes (64).
const QString DlugaNazwa = "Przedsiębiorstwo Produkcyjno-Handlowo-Usługowe Budomex Spółka z ograniczoną odpowiedzialnością";

} // namespace

// The lookup window, the clients' "Dodaj wg danych GUS" and the record editor's NIP rows
// against a local registry service.
class TestOknoGUS : public QObject {
    Q_OBJECT

    UslugaTestowa usluga;
    BazaTestowa db;
    // Built in init from usluga.ustawienia() directly, not from the options file.
    std::unique_ptr<TFunGUS> okno;
    // One recorder for the whole class, so init clears it before every test.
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
        // Returns PokazGUS's result: true after "Dodaj klienta" (addClientFromTheAnswer), false
        // when the window is closed without a choice (registryErrorIsAWarning).
        return okno->PokazGUS(rodzaj, identyfikator);
    }
    static void wpisz(TFunGUS &o, const QString &rodzaj, const QString &identyfikator)
    {
        o.cbRodzaj()->setCurrentText(rodzaj);
        // The field is cleared, then the number is typed key by key as a user would, so the window
        // reacts to each edit.
        o.edIdentyfikator()->clear();
        QTest::keyClicks(o.edIdentyfikator(), identyfikator);
    }

private slots:
    void init()
    {
        // The server is started before every test, and the test fails at once if it did not start.
        QVERIFY(usluga.uruchom());
        // The default answer is a found entity; tests that need an error or a different name
        // overwrite it.
        usluga.serwer->dane = DanePodmiotu("5261040828", Nazwa, "ul. Krucza", "208", "", "00-950", "Warszawa");
        okno = std::make_unique<TFunGUS>(usluga.ustawienia());
        komunikaty.pokazane.clear();
        // The program's windows find the service through the options file.
        PlikIni &ini = db.srodowisko().plikOpcji;
        const UstawieniaBIR u = usluga.ustawienia();
        // These keys let windows created from db.srodowisko(), such as TForm_Klienci and the
        // record editor, find the same local server.
        ini.zapiszTekst("GUS", "AdresProdukcyjny", u.adresProdukcyjny);
        ini.zapiszTekst("GUS", "ZaufaneCertyfikaty", u.zaufaneCertyfikaty);
        ini.zapiszLiczbe("GUS", "LimitCzasu", u.limitCzasu);
    }

    void fetchNeedsANumberOfItsKind_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("identyfikator");
        QTest::addColumn<bool>("wlaczone");
        // NIP digits are counted without the dashes: nine digits leave fetching off, ten turn it
        // on.
        QTest::newRow("NIP of nine digits") << "Nip" << "123-456-78-9" << false;
        QTest::newRow("NIP with dashes") << "Nip" << "123-456-78-90" << true;
        // A REGON of 14 digits is accepted, but one of 12 is not.
        QTest::newRow("REGON of 12") << "Regon" << "012345678901" << false;
        QTest::newRow("REGON of 14") << "Regon" << "01234567890123" << true;
        // The KRS is accepted with surrounding spaces, and the field keeps the text exactly as
        // typed.
        QTest::newRow("KRS") << "Krs" << " 0000012345 " << true;
    }
    void fetchNeedsANumberOfItsKind()
    {
        QFETCH(QString, rodzaj);
        QFETCH(QString, identyfikator);
        QFETCH(bool, wlaczone);
        pokaz([&](TFunGUS &o) {
            // The window opens on NIP with the number field focused and fetching off while the
            // field is empty.
            QCOMPARE(o.cbRodzaj()->currentText(), "Nip");
            QVERIFY(o.edIdentyfikator()->hasFocus());
            QVERIFY(!o.aPobierzDane->isEnabled());
            wpisz(o, rodzaj, identyfikator);
            QCOMPARE(o.aPobierzDane->isEnabled(), wlaczone);
            QCOMPARE(o.edIdentyfikator()->text(), identyfikator);
        });
        // Typing alone never contacts the server.
        QVERIFY(usluga.serwer->zapytania.isEmpty());
    }

    void addClientFromTheAnswer()
    {
        const bool dodaj = pokaz([](TFunGUS &o) {
            wpisz(o, "Nip", "526-104-08-28");
            QVERIFY(!o.aDodajKlienta->isEnabled());
            // Return in the number field runs the fetch, after which focus moves to the grid.
            QTest::keyClick(o.edIdentyfikator(), Qt::Key_Return);
            // The answer fills 11 rows; row 0 is the REGON and row 3 holds the name in column 1.
            QCOMPARE(o.siatka()->model()->rowCount(), 11);
            QCOMPARE(komorka(o, 0, 0), "Regon");
            QCOMPARE(komorka(o, 3, 1), Nazwa);
            QVERIFY(o.siatka()->hasFocus());
            QVERIFY(o.aDodajKlienta->isEnabled());
            o.aDodajKlienta->trigger();
        });
        QVERIFY(dodaj);
        // The second request the server received carries the NIP with its dashes removed.
        QCOMPARE(usluga.serwer->zapytania.value(1).parametr, "5261040828");
        QCOMPARE(okno->gus().nip, "5261040828");
        QCOMPARE(okno->gus().nazwa, Nazwa);
        QCOMPARE(okno->gus().adres, Adres);
        QVERIFY(komunikaty.pokazane.isEmpty());
    }

    // Another kind or number makes the fetched answer stale.
    void changeEmptiesTheGrid()
    {
        pokaz([](TFunGUS &o) {
            o.aPobierzDane->trigger();
            QVERIFY(o.aDodajKlienta->isEnabled());
            // Backspace shortens the number pokaz filled in, so the grid falls back to 2 rows with
            // an empty first cell.
            QTest::keyClick(o.edIdentyfikator(), Qt::Key_Backspace);
            QCOMPARE(o.siatka()->model()->rowCount(), 2);
            QCOMPARE(komorka(o, 0, 0), QString());
            QVERIFY(!o.aDodajKlienta->isEnabled());
        }, "Nip", "5261040828");
    }

    void registryErrorIsAWarning()
    {
        // The server now answers every lookup with its not-found error.
        usluga.serwer->dane = DaneNieznalezionego();
        const bool dodaj = pokaz([](TFunGUS &o) {
            o.aPobierzDane->trigger();
            QCOMPARE(komorka(o, 0, 0), QString());
            QVERIFY(!o.aDodajKlienta->isEnabled());
        }, "Regon", "012345678");
        QVERIFY(!dodaj);
        QCOMPARE(komunikaty.pokazane.size(), 1);
        QCOMPARE(komunikaty.pokazane[0].tresc, "Nie znaleziono podmiotu dla podanych kryteriów wyszukiwania.");
        // The registry's error is shown with the warning icon.
        QCOMPARE(komunikaty.pokazane[0].ikona, int(IkonaOstrzezenia));
    }

    // A second fetch of the same number that the registry answers with an error leaves
    // the answer shown before, and "Dodaj klienta" adds that one.
    void errorKeepsTheShownAnswer()
    {
        const bool dodaj = pokaz([this](TFunGUS &o) {
            o.aPobierzDane->trigger();
            // The server's answer is changed between the two fetches of the same number.
            usluga.serwer->dane = DaneNieznalezionego();
            o.aPobierzDane->trigger();
            QCOMPARE(komorka(o, 3, 1), Nazwa);
            o.aDodajKlienta->trigger();
        }, "Nip", "5261040828");
        QVERIFY(dodaj);
        // Only the second fetch showed a message, and the first answer stays the one that is
        // added.
        QCOMPARE(komunikaty.pokazane.size(), 1);
        QCOMPARE(okno->gus().nazwa, Nazwa);
        QCOMPARE(okno->gus().adres, Adres);
    }

    // A silent service: the window keeps painting, its inputs are off and neither keys
    // nor Esc reach it until the time-out ends the lookup with a warning.
    void silentServiceKeepsTheWindowPainting()
    {
        // The server accepts the request but never replies.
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
            // trigger returns only after the one-second time-out from the settings. By then the
            // inputs are back on and the grid has 1 row.
            o.aPobierzDane->trigger();
            QVERIFY(o.isVisible());
            QVERIFY(o.edIdentyfikator()->isEnabled());
            QCOMPARE(o.siatka()->model()->rowCount(), 1);
        }, "Nip", "5261040828");
        QVERIFY(zajety);
        QVERIFY(wejsciaWylaczone);
        QVERIFY(nadalOtwarte);
        // Paint events reached the number field while the lookup was waiting.
        QVERIFY(malowanie.ile > 0);
        QCOMPARE(komunikaty.pokazane.size(), 1);
        QVERIFY(komunikaty.pokazane[0].tresc.contains("nie odpowiedziała w ciągu 1 s"));
        // After the time-out no address parts came back, so only the line-break separator remains.
        QCOMPARE(okno->gus().adres, "\r\n");
    }

    // "Dodaj wg danych GUS": the registry's name and address start a client in the editor,
    // cut to what the columns take, and OK stores it.
    void clientFromTheRegistry_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("zapisana");
        QTest::newRow("name as registered") << Nazwa << Nazwa;
        // Names longer than the column are cut to its 64 characters, both in the editor and in the
        // stored row.
        QTest::newRow("name longer than the column") << DlugaNazwa << DlugaNazwa.left(64);
    }
    void clientFromTheRegistry()
    {
        QFETCH(QString, nazwa);
        QFETCH(QString, zapisana);
        usluga.serwer->dane = DanePodmiotu("5261040828", nazwa, "ul. Krucza", "208", "", "00-950", "Warszawa");
        // The clients window is built on the test environment, so it reads the registry settings
        // that init wrote to the options file.
        TForm_Klienci klienci(db.srodowisko());
        QString wEdytorze;
        // The handlers for the lookup window and the editor are registered in the order the
        // windows open, before aDodajGUS is triggered.
        GdyOtwarte<TForm_Klienci>([&](TForm_Klienci *k) {
            QVERIFY(k->aDodajGUS->isEnabled());
            GdyOtwarte<TFunGUS>([](TFunGUS *g) {
                QTest::keyClicks(g->edIdentyfikator(), "526-104-08-28");
                // The fetch completes before aDodajKlienta is triggered, so the choice carries the
                // fetched entity.
                g->aPobierzDane->trigger();
                g->aDodajKlienta->trigger();
            });
            GdyOtwarte<TForm_EdycjaTabeli>([&](TForm_EdycjaTabeli *e) {
                QCOMPARE(e->windowTitle(), "Edycja danych klienta");
                wEdytorze = wartosc(*e, "NAZWA");
                QCOMPARE(wartosc(*e, "ADRES"), Adres);
                e->aOk()->trigger();
            });
            k->aDodajGUS->trigger();
            // After the editor's OK, rejecting the clients window ends PokazKlientow so the stored
            // row can be checked.
            k->reject();
        });
        klienci.PokazKlientow();
        QCOMPARE(wEdytorze, zapisana);
        // The stored row is found by the name as cut, and its address keeps the line break.
        QCOMPARE(JednaWartosc(db.baza(), "select ADRES from KLIENCI where NAZWA = :N", {{"N", zapisana}}).toString(), Adres);
        QVERIFY(komunikaty.pokazane.isEmpty());
    }

    // The popup of a NIP row fills the rows NIP, NAZWA and ADRES from the registry; when
    // the registry says no, or says nothing, they keep what the user typed.
    void nipRow_data()
    {
        QTest::addColumn<QString>("nip");
        QTest::addColumn<QString>("dane");
        QTest::addColumn<bool>("milczy");
        QTest::addColumn<QString>("komunikat");
        QTest::addColumn<QString>("naglowek");
        QTest::addColumn<QString>("nazwa");

        const QString podmiot = DanePodmiotu("5261040828", Nazwa, "ul. Krucza", "208", "", "00-950", "Warszawa");
        QTest::newRow("NIP with dashes") << "526-104-08-28" << podmiot << false << "" << "" << Nazwa;
        QTest::newRow("name cut to the field")
            << "5261040828" << DanePodmiotu("5261040828", DlugaNazwa, "ul. Krucza", "208", "", "00-950", "Warszawa") << false << ""
            << "" << DlugaNazwa.left(64);
        // A nine-digit NIP is refused before any request, and the typed name "Stara" stays.
        QTest::newRow("nine digits") << "123-45-67-89" << podmiot << false << "Wpisz poprawny numer NIP." << "" << "Stara";
        QTest::newRow("registry error") << "5261040828" << DaneNieznalezionego() << false
                                        << "Nie znaleziono podmiotu dla podanych kryteriów wyszukiwania."
                                        << "Błąd: UET.PDGUS.1274" << "Stara";
        // The silent case shows the time-out message and leaves the typed values unchanged.
        QTest::newRow("silent service") << "5261040828" << podmiot << true << "nie odpowiedziała w ciągu 1 s" << "" << "Stara";
    }
    void nipRow()
    {
        QFETCH(QString, nip);
        QFETCH(QString, dane);
        QFETCH(bool, milczy);
        QFETCH(QString, komunikat);
        QFETCH(QString, naglowek);
        QFETCH(QString, nazwa);
        usluga.serwer->dane = dane;
        usluga.serwer->milczy = milczy;
        // The rows are filled only in the cases where no message is expected.
        const bool wypelnia = komunikat.isEmpty();

        Dataset d(db.baza());
        // The query returns no client but gives the dataset KLIENCI's columns plus an extra NIP
        // column; dolacz then starts a new record that is seeded with the user's own values.
        d.selectSql = {"select K.*, cast(null as varchar(16)) as NIP", "from KLIENCI K", "where K.ID = 0"};
        d.otworz();
        d.dolacz();
        d.ustawWartosc("NAZWA", "Stara");
        d.ustawWartosc("ADRES", "ul. Stara 1");
        OpisKolumny kolumnaNip = Kolumna("NIP", "NIP", 100);
        // The NIP mask gives this row the popup menu checked below, and the MEMO mask makes the
        // address a multi-line value.
        kolumnaNip.EditMask = "NIP";
        OpisKolumny adres = Kolumna("ADRES", "Adres", 200);
        adres.EditMask = "MEMO";
        ZrodloEdycji z;
        z.kolumny = {Kolumna("ID", "", 60), kolumnaNip, Kolumna("NAZWA", "Nazwa", 200), adres};
        z.zbior = &d;

        GdyOtwarte<TForm_EdycjaTabeli>([&](TForm_EdycjaTabeli *e) {
            const int wiersz = e->model()->wierszPola("NIP");
            e->model()->setData(e->model()->index(wiersz, ModelEdytora::Wartosc), nip);
            QMenu *menu = e->akcje()->menuNIP();
            // Opens the row's menu at a global point, as the row's button would.
            e->akcje()->przycisk(wiersz, e->mapToGlobal(QPoint(10, 10)));
            QVERIFY(menu->isVisible());
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions()[0]->text(), "Pobierz dane z GUS");
            // The menu is hidden first, then its only action is triggered directly.
            menu->hide();
            menu->actions()[0]->trigger();
            // On success the NIP is rewritten without dashes, and NAZWA and ADRES take the
            // registry's values.
            QCOMPARE(wartosc(*e, "NIP"), wypelnia ? "5261040828" : nip);
            QCOMPARE(wartosc(*e, "NAZWA"), nazwa);
            QCOMPARE(wartosc(*e, "ADRES"), wypelnia ? Adres : "ul. Stara 1");
            QVERIFY(e->isVisible());
            // Cancelling closes the editor without storing the record.
            e->aAnuluj()->trigger();
        });
        // EdytujRekord returns after the editor closes, so the checks below see all messages it
        // showed.
        EdytujRekord(z, "Edycja", {}, db.srodowisko(), nullptr);

        QCOMPARE(komunikaty.pokazane.size(), wypelnia ? 0 : 1);
        if (!wypelnia) {
            QVERIFY2(komunikaty.pokazane[0].tresc.contains(komunikat), qPrintable(komunikaty.pokazane[0].tresc));
            QCOMPARE(komunikaty.pokazane[0].naglowek, naglowek);
        }
        // The server receives a request in every case except the nine-digit NIP, which is refused
        // before sending.
        QCOMPARE(usluga.serwer->zapytania.isEmpty(), komunikat == "Wpisz poprawny numer NIP.");
    }
};

QTEST_MAIN(TestOknoGUS)
#include "tst_okno_gus.moc"
