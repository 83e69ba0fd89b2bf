/*
 * Tests the main window's behaviour: starting and connecting to the database, logging in and out,
 * which actions each role may use, the status-bar panels, the options file and window placement,
 * and the tab pages that hold estimates. initTestCase builds a fresh default database with an
 * administrator and demo data. init deletes the options file so every test starts from defaults,
 * and cleanup drops the contexts that outlive each window. uruchom builds a window on a new
 * Srodowisko, queues the login answer and waits for start-up to settle. Message boxes go through
 * SkryptKomunikatow: its odpowiedzi supply scripted answers and its pokazane records what was
 * shown. Kosztorysy stands in for estimate workbooks so tests can see which pages agreed to close
 * and in what order.
 */
#include "app/form_kopiadb.h"
#include "app/form_logowanie.h"
#include "app/form_trambel.h"
#include "app/form_wybordb.h"
#include "app/kosztorysy.h"
#include "catalogues/windows/model_zbioru.h"
#include "catalogues/windows/przegladarka.h"
#include "catalogues/windows/siatka_danych.h"
#include "db/parametry_polaczenia.h"
#include "db/srodowisko.h"
#include "db/uprawnienia.h"
#include "estimates/windows/form_listazlecen.h"
#include "settings/form_opcje.h"
#include "settings/form_parametry.h"
#include "settings/wersja.h"
#include "tests/support/gdy_otwarte.h"
#include "tests/support/serwer_testowy.h"
#include "tests/support/skrypt_komunikatow.h"
#include "tools/baza_poczatkowa.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Login password of the seeded administrator and the demo accounts; it is also the default that
// odpowiedzLogowaniu types.
const QString HasloPracownikow = QStringLiteral("Demo-2024");
// Stands in for the account's password, so a test can tell it never leaks.
const QByteArray SekretKonta = "sekret-konta-7Hq";

// Returns an empty array when the file cannot be opened, so a missing options file makes a later
// contains() check fail instead of stopping the test.
QByteArray czytajPlik(const QString &sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate replaces any earlier content. A failed QVERIFY here returns only from this helper, so
// the failure is recorded but the caller carries on.
void zapiszPlik(const QString &sciezka, const QByteArray &tresc)
{
    QFile f(sciezka);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(tresc);
}

// Collects the object names of the enabled actions among every entry of OpisyAkcji. They are
// sorted so the comparison with posortowane does not depend on the order of the descriptions.
QStringList wlaczoneAkcje(const TForm_Trambel &okno)
{
    QStringList nazwy;
    for (const OpisAkcji &o : OpisyAkcji())
        if (okno.akcja(o.akcja)->isEnabled())
            nazwy << okno.akcja(o.akcja)->objectName();
    nazwy.sort();
    return nazwy;
}

// Takes the list by value and sorts that copy, so expected lists can be written in any order.
QStringList posortowane(QStringList lista)
{
    lista.sort();
    return lista;
}

// Reads a status-bar label by its object name, such as PanelBazy or PanelUzytkownika.
QString panel(const TForm_Trambel &okno, const char *nazwa)
{
    return okno.findChild<QLabel *>(nazwa)->text();
}

// Answers the next login dialog: logs in, or cancels when `login` is empty.
void odpowiedzLogowaniu(const QString &login, const QString &haslo = HasloPracownikow)
{
    // login and haslo are captured by value because the dialog appears only after this function
    // has returned.
    GdyOtwarte<TForm_Logowanie>([login, haslo](TForm_Logowanie *d) {
        if (login.isEmpty()) {
            d->reject();
            return;
        }
        // The login is typed into the editable combo's line edit rather than picked from its
        // items.
        d->findChild<QComboBox *>("cbLogin")->lineEdit()->setText(login);
        d->findChild<QLineEdit *>("edHaslo")->setText(haslo);
        // A real mouse click goes through the button's own handling, as it would for a user.
        QTest::mouseClick(d->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    });
}

// An estimate page's workbook that agrees to close unless told otherwise.
struct Kosztorysy {
    // IDs whose MoznaZamknac refuses. zamkniete records the order in which pages agreed to close,
    // for example {3, 2, 1} when the window closes three pages.
    QSet<int> odmawia;
    QList<int> zamkniete;

    // The callbacks keep a pointer to this object. Each test therefore closes the window with
    // zamknij before its Kosztorysy goes out of scope.
    FabrykaKosztorysow fabryka()
    {
        return [this](int ZlecID, QWidget *) {
            OknoKosztorysu k;
            // The workbook is only a label captioned with its ID, and the parent argument is
            // ignored.
            k.okno = new QLabel(QString("Kosztorys %1").arg(ZlecID));
            // An ID is appended only when closing is allowed, so a refused attempt leaves no trace
            // in zamkniete.
            k.MoznaZamknac = [this, ZlecID] {
                if (odmawia.contains(ZlecID))
                    return false;
                zamkniete << ZlecID;
                return true;
            };
            return k;
        };
    }
};

// Lists the ZlecID of each estimate page in tab order. qobject_cast skips pages that are not
// estimates, such as the list on page 0, so tabs [list, 7, 9] give {7, 9}.
QList<int> otwarte(const TForm_Trambel &okno)
{
    QList<int> id;
    for (int i = 0; i < okno.AOPager1->count(); ++i)
        if (auto *s = qobject_cast<StronaKosztorysu *>(okno.AOPager1->widget(i)))
            id << s->ZlecID;
    return id;
}

} // namespace

// The test fixture. Its slots run one after another, sharing the directories and the default
// database created in initTestCase.
class TestOknoGlowne : public QObject {
    Q_OBJECT

    Katalogi katalogi;
    // Path of the options file derived from the directories; init deletes it before each test.
    QString plikOpcji() const { return SciezkaPlikuOpcji(katalogi); }
    // Each start's context, as main() makes it; it outlives the start's window.
    std::vector<std::unique_ptr<Srodowisko>> srodowiska;
    // Each context is allocated on the heap, so references handed to windows stay valid when the
    // vector grows. The context lives until cleanup, after its window is gone.
    Srodowisko &noweSrodowisko() { return *srodowiska.emplace_back(std::make_unique<Srodowisko>(katalogi)); }

    // A shown main window after the start-up: connected and, unless `login` is empty, logged in.
    std::unique_ptr<TForm_Trambel> uruchom(const QString &login = QStringLiteral("admin"))
    {
        // The window keeps a reference to the context made here.
        auto okno = std::make_unique<TForm_Trambel>(noweSrodowisko());
        // The answer is queued before show() because the start-up itself asks for a login.
        odpowiedzLogowaniu(login);
        okno->show();
        // Waits up to 5000 ms until the database is connected and no modal dialog remains, that
        // is, until the login was answered. A timeout only warns, so the test's own checks report
        // what went wrong.
        if (!QTest::qWaitFor([&] { return okno->srodowisko().baza.polaczona() && !QApplication::activeModalWidget(); }, 5000))
            qWarning("the window did not connect");
        return okno;
    }

    // close() returns false when a page refuses to close. The window is then not reset here,
    // because the failed QVERIFY returns first.
    void zamknij(std::unique_ptr<TForm_Trambel> &okno)
    {
        QVERIFY(okno->close());
        okno.reset();
    }

private slots:
    void initTestCase()
    {
        // Set before any window exists. Later checks make sure this value never reaches the log or
        // any message.
        qputenv("TRAMBEL_DB_PASSWORD", SekretKonta);
        katalogi = UstalKatalogi();
        // Deleting the file makes every run start from a freshly built default database.
        QFile::remove(katalogi.domyslnaBaza);
        Baza baza;
        ParametryPolaczenia p;
        p.sciezka = katalogi.domyslnaBaza;
        Administrator admin;
        admin.login = "admin";
        admin.haslo = HasloPracownikow;
        // Builds the schema with the administrator, then adds the demo users and data under the
        // same password before disconnecting.
        UtworzBazePoczatkowa(baza, p, admin);
        DodajDaneDemo(baza, HasloPracownikow);
        baza.rozlacz();
    }

    // Removing the options file makes every test start from default options.
    void init() { QFile::remove(plikOpcji()); }
    // Runs after each test's windows are closed, so no window still refers to a context.
    void cleanup() { srodowiska.clear(); }

    void connectionFailureLeavesTheProgramRunningDisconnected_data()
    {
        // An empty value means no file exists at all; 64 KiB of 'x' gives a file that exists but
        // is not a database.
        QTest::addColumn<QByteArray>("plik"); // the database file's content; empty: no file
        QTest::addColumn<int>("odpowiedz");
        QTest::newRow("no database, OK") << QByteArray() << int(WynikOK);
        QTest::newRow("no database, Cancel") << QByteArray() << int(WynikAnuluj);
        QTest::newRow("corrupt database, OK") << QByteArray(64 * 1024, 'x') << int(WynikOK);
    }

    void connectionFailureLeavesTheProgramRunningDisconnected()
    {
        QFETCH(QByteArray, plik);
        QFETCH(int, odpowiedz);
        const QString sciezka = katalogi.danych + "ZEPSUTA.FDB";
        // Removes what an earlier row left behind, so the no-file rows really have no file.
        QFile::remove(sciezka);
        if (!plik.isEmpty())
            zapiszPlik(sciezka, plik);
        // Points the [FB] DataBase option at the path that cannot be opened.
        zapiszPlik(plikOpcji(), "[FB]\nDataBase=" + sciezka.toUtf8() + "\n");

        SkryptKomunikatow dialogi;
        // OK opens the database selection; cancelled, the next attempt fails again.
        dialogi.odpowiedzi = {odpowiedz, WynikAnuluj};
        TForm_Trambel okno(noweSrodowisko());
        // Counts triggers of the database selection action; OK must trigger it exactly once.
        QSignalSpy wyborBazy(okno.akcja(Akcja::aWyborDB), &QAction::triggered);
        bool wyborPokazany = false;
        // Only an OK answer leads to the selection dialog, and the handler cancels it.
        if (odpowiedz == WynikOK)
            GdyOtwarte<TForm_WyborDB>([&](TForm_WyborDB *d) {
                wyborPokazany = true;
                d->findChild<QPushButton *>("btnAnuluj")->click();
            });
        okno.show();
        // Waits for the first error message before checking its text, icon and buttons.
        QTRY_VERIFY(!dialogi.pokazane.isEmpty());

        const ParametryKomunikatu &k = dialogi.pokazane[0];
        QCOMPARE(k.naglowek, QString("Błąd połączenia z bazą danych"));
        QCOMPARE(k.tresc,
                 QString("Aby skonfigurować parametry połączenia kliknij 'OK'\nlub pozycję menu:\nUstawienia >> Wybór bazy danych"));
        QCOMPARE(k.ikona, int(IkonaBledu));
        QCOMPARE(k.przyciski, int(PrzyciskOK | PrzyciskAnuluj));
        // The expanded text must carry details after its fixed heading, not only the heading.
        QVERIFY(k.tekstRozwiniety.startsWith("Komunikat błędu: \n"));
        QVERIFY(k.tekstRozwiniety.size() > QString("Komunikat błędu: \n").size());

        // After OK the cancelled selection is followed by a second failed attempt and a second
        // message. After Cancel, 300 ms gives time for any further dialog to appear.
        if (odpowiedz == WynikOK)
            QTRY_COMPARE(dialogi.pokazane.size(), 2);
        else
            QTest::qWait(300);
        QCOMPARE(wyborBazy.count(), odpowiedz == WynikOK ? 1 : 0);
        QCOMPARE(wyborPokazany, odpowiedz == WynikOK);
        QVERIFY(!okno.srodowisko().baza.polaczona());
        // While disconnected, only three actions stay enabled, database selection among them.
        QCOMPARE(wlaczoneAkcje(okno), posortowane({"aWyborDB", "aOProgramie", "aVelmora"}));
        QCOMPARE(panel(okno, "PanelBazy"), QString("Niepołączony"));
        QCOMPARE(panel(okno, "PanelUzytkownika"), QString("Niezalogowany"));
        QVERIFY(!okno.AOPager1->isVisible());

        const QByteArray dziennik = czytajPlik(SciezkaDziennika(katalogi));
        // The log must record the fixed error tag and must not contain the account password.
        QVERIFY(dziennik.contains("  [U1.PDB.522]\r\n"));
        QVERIFY(!dziennik.contains(SekretKonta));
        // The password must not appear in any message's text or expanded details.
        for (const ParametryKomunikatu &p : dialogi.pokazane)
            QVERIFY(!(p.tresc + p.tekstRozwiniety).contains(QString::fromLatin1(SekretKonta)));
        QVERIFY(okno.close());
    }

    void startConnectsAndLogsIn()
    {
        // The company name written here becomes part of the window title, after two spaces, a dash
        // and two spaces.
        zapiszPlik(plikOpcji(), "[Firma]\nNazwa=Budowlanka Kowalski\n");
        SkryptKomunikatow dialogi;
        auto okno = uruchom("admin");
        // The seeded administrator has ID 1.
        QCOMPARE(okno->srodowisko().sesja.ZalogowanyID, 1);
        QCOMPARE(okno->windowTitle(), QString("Trambel  -  Budowlanka Kowalski"));
        // The version panel shows the FileVersion that CzytajWersje reads.
        QCOMPARE(panel(*okno, "PanelWersji"), CzytajWersje({}, "FileVersion"));
        QCOMPARE(panel(*okno, "PanelHosta"), QString("localhost"));
        QCOMPARE(panel(*okno, "PanelBazy"), QString("Połączony"));
        QCOMPARE(panel(*okno, "PanelUzytkownika"), QString("Administrator"));
        QVERIFY(okno->AOPager1->isVisible());
        QCOMPARE(okno->AOPager1->count(), 1);
        QCOMPARE(okno->AOPager1->tabText(0), QString("Lista kosztorysów"));
        // The tab bar's scroll buttons carry Polish tooltips.
        QCOMPARE(okno->AOPager1->tabBar()->findChild<QToolButton *>("ScrollLeftButton")->toolTip(), QString("Przewiń w lewo"));
        QCOMPARE(okno->AOPager1->tabBar()->findChild<QToolButton *>("ScrollRightButton")->toolTip(), QString("Przewiń w prawo"));
        // A fresh database leaves the shared rights at their default-constructed values.
        QCOMPARE(okno->srodowisko().uprawnienia, Uprawnienia{});
        // An admin without the boss or manager role.
        QCOMPARE(wlaczoneAkcje(*okno), posortowane({"aKlienci", "aOpcje", "aZmianaHasla", "aSzukaj", "aPrzeladuj", "aLogowanie",
                                                    "aPracownicy", "aParametry", "aWyborDB", "aKopiaDB", "aOProgramie", "aVelmora"}));
        // A clean start shows no message box at all.
        QVERIFY(dialogi.pokazane.isEmpty());

        // Closing writes the last user's ID into [Inne] and leaves the [Firma] section as it was
        // written.
        zamknij(okno);
        const QByteArray ini = czytajPlik(plikOpcji());
        QVERIFY(ini.contains("[Inne]\nLastUserID=1\n"));
        QVERIFY(ini.contains("[Firma]\nNazwa=Budowlanka Kowalski\n"));
    }

    void databaseSelectionSwitchesToTheServerAndBack()
    {
        WYMAGAJ_SERWERA(serwer);
        // The remote database file is created in a temporary folder that the server can reach.
        QTemporaryDir naSerwerze;
        const QString plik = naSerwerze.filePath("ZDALNA.FDB");
        {
            Baza b;
            UtworzBazePoczatkowa(b, serwer->parametry(plik), {"admin", HasloPracownikow, "Administrator"});
        }
        SkryptKomunikatow dialogi;
        auto okno = uruchom("admin");

        // To the server: its address, the path there and SYSDBA's password in the access panel.
        GdyOtwarte<TForm_WyborDB>(
            [&](TForm_WyborDB *d) {
                // Index 1 chooses the server, and the later switch back uses index 0 for the
                // embedded database.
                d->findChild<QComboBox *>("cbSerwer")->setCurrentIndex(1);
                d->findChild<QComboBox *>("cbAdres")->setEditText(serwer->adres());
                d->findChild<QComboBox *>("cbBaza")->setEditText(plik);
                d->findChild<QToolButton *>("btnZmianaParametrow")->click();
                d->findChild<QLineEdit *>("edHaslo")->setText(serwer->haslo);
                d->findChild<QPushButton *>("btnOK")->click();
            },
            okno.get());
        // Switching databases asks for a login again, so the answer is queued before the action is
        // triggered.
        odpowiedzLogowaniu("admin");
        okno->akcja(Akcja::aWyborDB)->trigger();
        // A server database is addressed as address:path.
        QCOMPARE(okno->srodowisko().baza.sciezka(), serwer->adres() + ':' + plik);
        QCOMPARE(okno->srodowisko().sesja.ZalogowanyID, 1);
        QCOMPARE(panel(*okno, "PanelHosta"), serwer->adres());
        // A parameters file in the data folder appears while the server is in use and is deleted
        // on the way back.
        QVERIFY(QFile::exists(SciezkaParametrowCd(katalogi.danych)));

        // Back to the embedded default database and the default account.
        GdyOtwarte<TForm_WyborDB>(
            [&](TForm_WyborDB *d) {
                // The selection dialog remembers the server address from the previous switch.
                QCOMPARE(d->findChild<QComboBox *>("cbAdres")->currentText(), serwer->adres());
                d->findChild<QComboBox *>("cbSerwer")->setCurrentIndex(0);
                d->findChild<QComboBox *>("cbBaza")->setEditText(katalogi.domyslnaBaza);
                d->findChild<QToolButton *>("btnZmianaParametrow")->click();
                // Per the comment above, this restores the default account before confirming.
                d->findChild<QPushButton *>("btnPrzywroc")->click();
                d->findChild<QPushButton *>("btnOK")->click();
            },
            okno.get());
        odpowiedzLogowaniu("admin");
        okno->akcja(Akcja::aWyborDB)->trigger();
        QCOMPARE(okno->srodowisko().baza.sciezka(), katalogi.domyslnaBaza);
        QVERIFY(okno->srodowisko().sesja.zalogowany());
        QCOMPARE(panel(*okno, "PanelHosta"), QString("localhost"));
        QVERIFY(!QFile::exists(SciezkaParametrowCd(katalogi.danych)));
        QVERIFY(dialogi.pokazane.isEmpty());
        zamknij(okno);

        const QByteArray ini = czytajPlik(plikOpcji());
        // The server address is kept in the [FBHosts] list as P01, but its password is not written
        // to the options.
        QVERIFY(ini.contains("[FBHosts]\nP01=" + serwer->adres().toUtf8() + "\n"));
        QVERIFY(!ini.contains(serwer->haslo.toUtf8()));
    }

    void backupWindowReconnectsAndItsFolderReachesTheNextStart()
    {
        SkryptKomunikatow dialogi;
        auto okno = uruchom("admin");
        QTemporaryDir kopie;
        // The file dialog's handler is scoped to the backup window, and it must exist before
        // aZapisz opens that dialog.
        GdyOtwarte<TForm_KopiaDB>(
            [&](TForm_KopiaDB *d) {
                GdyOtwarte<QFileDialog>(
                    [&](QFileDialog *f) {
                        // Typing the full path into the name field and accepting chooses the
                        // backup file without browsing.
                        f->findChild<QLineEdit *>("fileNameEdit")->setText(kopie.filePath("kopia.fbk"));
                        static_cast<QDialog *>(f)->accept();
                    },
                    d);
                d->findChild<QAction *>("aZapisz")->trigger();
                d->close();
            },
            okno.get());
        // The backup reconnects the database, and that brings up another login.
        odpowiedzLogowaniu("admin");
        okno->akcja(Akcja::aKopiaDB)->trigger();
        QVERIFY(okno->srodowisko().baza.polaczona());
        QCOMPARE(okno->srodowisko().sesja.ZalogowanyID, 1);
        // A non-empty file shows the backup was actually written.
        QVERIFY(QFileInfo(kopie.filePath("kopia.fbk")).size() > 0);
        zamknij(okno);

        auto drugie = uruchom("admin");
        // The next start reads the backup folder, with a trailing slash, from the options saved on
        // closing.
        QCOMPARE(drugie->srodowisko().opcje.backupDir, kopie.path() + '/');
        zamknij(drugie);
    }

    void cancelledLoginLeavesNobodyLoggedIn()
    {
        SkryptKomunikatow dialogi;
        // An empty login cancels the start-up login dialog.
        auto okno = uruchom({});
        QVERIFY(okno->srodowisko().baza.polaczona());
        QVERIFY(!okno->srodowisko().sesja.zalogowany());
        QVERIFY(!okno->AOPager1->isVisible());
        QCOMPARE(panel(*okno, "PanelUzytkownika"), QString("Niezalogowany"));
        // Connected but logged out, only four actions stay enabled.
        QCOMPARE(wlaczoneAkcje(*okno), posortowane({"aPrzeladuj", "aLogowanie", "aOProgramie", "aVelmora"}));
        zamknij(okno);
    }

    void loggingInAsAnotherUser()
    {
        SkryptKomunikatow dialogi;
        auto okno = uruchom("admin");
        // The manager's login answer is queued before the logging action is triggered.
        odpowiedzLogowaniu("manager");
        okno->akcja(Akcja::aLogowanie)->trigger();
        QCOMPARE(okno->srodowisko().sesja.ZalogowanyNazwisko, QString("Wójcik Agnieszka"));
        // The manager role enables materials but not employees, and the session's ID is saved as
        // the last user.
        QVERIFY(okno->srodowisko().sesja.RolaManager && !okno->srodowisko().sesja.RolaAdmin && !okno->srodowisko().sesja.RolaSzef);
        QVERIFY(okno->akcja(Akcja::aMaterialy)->isEnabled());
        QVERIFY(!okno->akcja(Akcja::aPracownicy)->isEnabled());
        QCOMPARE(okno->srodowisko().opcje.lastUserID, okno->srodowisko().sesja.ZalogowanyID);

        // A cancelled login after logging out leaves nobody logged in.
        odpowiedzLogowaniu({});
        okno->akcja(Akcja::aLogowanie)->trigger();
        QVERIFY(!okno->srodowisko().sesja.zalogowany());
        QVERIFY(!okno->AOPager1->isVisible());
        zamknij(okno);
    }

    // The catalogue actions open their windows in browse mode on the demo catalogue.
    void catalogueActionsOpenTheirWindows_data()
    {
        QTest::addColumn<int>("akcja");
        QTest::addColumn<QString>("tytul");
        QTest::newRow("clients") << int(Akcja::aKlienci) << "Klienci";
        QTest::newRow("employees") << int(Akcja::aPracownicy) << "Pracownicy";
        QTest::newRow("material prices") << int(Akcja::aMatCennik) << "Cennik materiałów";
        QTest::newRow("works") << int(Akcja::aRoboty) << "Roboty";
        QTest::newRow("wholesalers") << int(Akcja::aHurtownie) << "Hurtownie";
        QTest::newRow("contractors") << int(Akcja::aWykonawcy) << "Wykonawcy";
    }
    void catalogueActionsOpenTheirWindows()
    {
        QFETCH(int, akcja);
        QFETCH(QString, tytul);
        SkryptKomunikatow dialogi;
        // The "szef" login is used, with every catalogue action enabled.
        auto okno = uruchom("szef");
        QString pokazany;
        int wierszy = -1;
        // Records the title and row count, then rejects, so the trigger returns without changes.
        GdyOtwarte<TPrzegladarka>([&](TPrzegladarka *d) {
            pokazany = d->windowTitle();
            wierszy = d->siatka()->model()->rowCount();
            d->reject();
        });
        okno->akcja(Akcja(akcja))->trigger();
        // The title only has to start with the expected text; on failure the shown title is
        // printed.
        QVERIFY2(pokazany.startsWith(tytul), qPrintable(pokazany));
        // A positive row count proves the demo catalogue was loaded.
        QVERIFY(wierszy > 0);
        QVERIFY(dialogi.pokazane.isEmpty());
        zamknij(okno);
    }

    void sharedParametersReachTheNextStart()
    {
        SkryptKomunikatow dialogi;
        auto okno = uruchom("szef");
        // Sets a 12.5 default margin and toggles OtworzObce before confirming with OK.
        GdyOtwarte<TForm_Parametry>([](TForm_Parametry *d) {
            d->findChild<QDoubleSpinBox *>("edDefMarza")->setValue(12.5);
            d->findChild<QCheckBox *>("cbOtworzObce")->click();
            QTest::mouseClick(d->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
        });
        okno->akcja(Akcja::aParametry)->trigger();
        // KwotaNaTekst with two decimals writes 12.5 as "12,50", using a decimal comma.
        QCOMPARE(KwotaNaTekst(okno->srodowisko().uprawnienia.DefMarza, 2), QString("12,50"));
        zamknij(okno);

        // Another user's start sees the values, so they are shared through the database rather
        // than kept per user.
        auto drugie = uruchom("pracownik");
        QCOMPARE(KwotaNaTekst(drugie->srodowisko().uprawnienia.DefMarza, 2), QString("12,50"));
        QVERIFY(drugie->srodowisko().uprawnienia.OtworzObce);
        // DefVAT was not touched and keeps its demo value of 8,00.
        QCOMPARE(KwotaNaTekst(drugie->srodowisko().uprawnienia.DefVAT, 2), QString("8,00"));

        // Another computer changes them; "Przeładuj" reads them again.
        {
            // A second connection to the same file plays the other computer and is closed at the
            // end of the block.
            Baza inna;
            ParametryPolaczenia p;
            p.sciezka = katalogi.domyslnaBaza;
            inna.polacz(p);
            TDM dm(inna);
            Uprawnienia u = CzytajUprawnienia(dm);
            // TekstNaKwote("23") is read back later as "23,00".
            u.DefVAT = TekstNaKwote("23");
            u.OtworzObce = false;
            QVERIFY(ZapiszUprawnienia(dm, u));
        }
        // Reloading logs in again, so the answer is queued first.
        odpowiedzLogowaniu("pracownik");
        drugie->akcja(Akcja::aPrzeladuj)->trigger();
        QVERIFY(drugie->srodowisko().sesja.zalogowany());
        QCOMPARE(KwotaNaTekst(drugie->srodowisko().uprawnienia.DefVAT, 2), QString("23,00"));
        QVERIFY(!drugie->srodowisko().uprawnienia.OtworzObce);
        QVERIFY(dialogi.pokazane.isEmpty());
        zamknij(drugie);
    }

    void optionsDialogClosedWithChanges_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<bool>("dwuKlik");
        QTest::newRow("Yes saves") << int(WynikTak) << true;
        // Double-click closing starts off. The click switches it on, Yes stores 1 and No keeps 0.
        QTest::newRow("No keeps the old value") << int(WynikNie) << false;
    }

    void optionsDialogClosedWithChanges()
    {
        QFETCH(int, odpowiedz);
        QFETCH(bool, dwuKlik);
        SkryptKomunikatow dialogi;
        auto okno = uruchom("pracownik");
        // The file is deleted after start-up, so the final check sees only what is written after
        // the dialog closes.
        QFile::remove(plikOpcji());
        dialogi.odpowiedzi = {odpowiedz};
        GdyOtwarte<TForm_Opcje>([](TForm_Opcje *d) {
            d->findChild<QCheckBox *>("cbDwuKlikZamknij")->click();
            d->close();
        });
        okno->akcja(Akcja::aOpcje)->trigger();
        // Closing with a change asks exactly one question: whether to save the changes.
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].tresc, QString("Czy zapisać zmiany?"));
        QCOMPARE(okno->srodowisko().opcje.dwuKlikZamknij, dwuKlik);
        QVERIFY(czytajPlik(plikOpcji()).contains("[KartyKosztorysow]\nDwuKlikZamknij=" + QByteArray(dwuKlik ? "1" : "0") + "\n"));
        zamknij(okno);
    }

    void windowPlacementIsStored_data()
    {
        QTest::addColumn<int>("stan"); // what the window is when the options are written
        QTest::addColumn<QByteArray>("zapisane");
        // Each row first saves at 100,80 800x600 and then changes the window before saving again.
        QTest::newRow("normal") << 0 << QByteArray("Left=130\nTop=90\nWidth=700\nHeight=500\nState=0\n");
        // A maximised window keeps its earlier normal coordinates, with state 2.
        QTest::newRow("maximised keeps its normal coordinates") << 2 << QByteArray("Left=100\nTop=80\nWidth=800\nHeight=600\nState=2\n");
        // A minimised window keeps its normal coordinates but is saved with state 0.
        QTest::newRow("minimised is stored as normal") << 1 << QByteArray("Left=100\nTop=80\nWidth=800\nHeight=600\nState=0\n");
    }

    void windowPlacementIsStored()
    {
        QFETCH(int, stan);
        QFETCH(QByteArray, zapisane);
        // The window is never shown or connected; only the saving and reading of options are
        // tested.
        TForm_Trambel okno(noweSrodowisko());
        okno.setGeometry(100, 80, 800, 600);
        okno.ZapiszOpcje();
        if (stan == 0)
            okno.setGeometry(130, 90, 700, 500);
        else
            okno.setWindowState(stan == 2 ? Qt::WindowMaximized : Qt::WindowMinimized);
        okno.ZapiszOpcje();
        // The window's section must start the file and list the values in this order.
        QVERIFY(czytajPlik(plikOpcji()).startsWith("[TForm_Trambel]\n" + zapisane));

        TForm_Trambel nastepne(noweSrodowisko());
        // A new window reads the saved placement; it is never restored as minimised.
        nastepne.CzytajOpcje();
        QCOMPARE(nastepne.isMaximized(), stan == 2);
        QVERIFY(!nastepne.isMinimized());
        // The geometry is checked only when the window was not restored maximised.
        if (stan != 2)
            QCOMPARE(nastepne.geometry(), stan == 0 ? QRect(130, 90, 700, 500) : QRect(100, 80, 800, 600));
    }

    void restoringForAnotherStart_data()
    {
        QTest::addColumn<int>("przed");
        QTest::addColumn<int>("po");
        // Minimised returns to the state it had before, while a maximised window goes back to
        // normal.
        QTest::newRow("minimised returns to normal") << int(Qt::WindowMinimized) << int(Qt::WindowNoState);
        QTest::newRow("minimised returns to maximised") << int(Qt::WindowMinimized | Qt::WindowMaximized) << int(Qt::WindowMaximized);
        QTest::newRow("maximised is restored") << int(Qt::WindowMaximized) << int(Qt::WindowNoState);
        QTest::newRow("normal stays") << int(Qt::WindowNoState) << int(Qt::WindowNoState);
    }

    void restoringForAnotherStart()
    {
        QFETCH(int, przed);
        QFETCH(int, po);
        SkryptKomunikatow dialogi;
        // No login is needed to restore the window.
        auto okno = uruchom({});
        okno->setWindowState(Qt::WindowStates(przed));
        okno->Przywroc();
        QCOMPARE(int(okno->windowState()), po);
        QVERIFY(okno->isVisible());
        zamknij(okno);
    }

    void openingAnOpenEstimateActivatesItsPage()
    {
        SkryptKomunikatow dialogi;
        auto okno = uruchom();
        Kosztorysy kosztorysy;
        okno->UstawFabrykeKosztorysow(kosztorysy.fabryka());
        // Estimate pages are appended after the list, so estimate 9 ends up at index 2 and becomes
        // current.
        okno->OtworzKosztorys(7);
        okno->OtworzKosztorys(9);
        QCOMPARE(otwarte(*okno), (QList<int>{7, 9}));
        QCOMPARE(okno->AOPager1->currentWidget()->objectName(), QString("tsKosztorys9"));
        // The tab text of a page is its object name, "tsKosztorys" followed by the ID.
        QCOMPARE(okno->AOPager1->tabText(2), QString("tsKosztorys9"));
        QVERIFY(okno->FormaKosztorysu(9));
        QCOMPARE(okno->FormaKosztorysu(9)->okno->objectName(), QString("FormKosztorys9"));
        // FormaKosztorysu returns nothing for an ID without an open page.
        QVERIFY(!okno->FormaKosztorysu(8));

        // Opening an estimate that is already open activates its page at index 1 instead of adding
        // another.
        okno->OtworzKosztorys(7);
        QCOMPARE(otwarte(*okno), (QList<int>{7, 9}));
        QCOMPARE(okno->AOPager1->currentIndex(), 1);
        zamknij(okno);
        // Closing the window closes the pages from the last to the first, so 9 closes before 7.
        QCOMPARE(kosztorysy.zamkniete, (QList<int>{9, 7}));
    }

    // Windows of lower layers open estimate pages and pick catalogue rows through the
    // context; the frame's hooks go with the frame.
    void windowsReachTheFrameThroughTheContext()
    {
        SkryptKomunikatow dialogi;
        auto okno = uruchom();
        Kosztorysy kosztorysy;
        okno->UstawFabrykeKosztorysow(kosztorysy.fabryka());
        // The context is owned by srodowiska and outlives the window, so its hooks can still be
        // checked after zamknij.
        Srodowisko &srodowisko = okno->srodowisko();
        // Calling the hook in the context opens a page as the window's own method does.
        srodowisko.rama.OtworzKosztorys(4);
        QCOMPARE(otwarte(*okno), QList<int>{4});
        QVERIFY(srodowisko.rama.wybor);
        zamknij(okno);
        // After closing, the window's hooks are cleared, so nothing calls a window that no longer
        // exists.
        QVERIFY(!srodowisko.rama.OtworzKosztorys);
        QVERIFY(!srodowisko.rama.OdswiezKosztorys);
        QVERIFY(!srodowisko.rama.wybor);
    }

    void theEstimateListStaysFirst()
    {
        SkryptKomunikatow dialogi;
        auto okno = uruchom();
        Kosztorysy kosztorysy;
        okno->UstawFabrykeKosztorysow(kosztorysy.fabryka());
        okno->OtworzKosztorys(1);
        okno->OtworzKosztorys(2);
        QTabBar *pasek = okno->AOPager1->tabBar();
        // Estimate 2 sits at index 2 and is dragged onto the list's tab at index 0.
        const QPoint skad = pasek->tabRect(2).center();
        // The drop point is 2 px inside the list tab's left edge, at half its height.
        const QPoint dokad = pasek->tabRect(0).topLeft() + QPoint(2, pasek->tabRect(0).height() / 2);
        QTest::mousePress(pasek, Qt::LeftButton, {}, skad);
        // Ten steps of movement let the tab bar recognise a drag rather than a click.
        for (int krok = 1; krok <= 10; ++krok)
            QTest::mouseMove(pasek, skad + (dokad - skad) * krok / 10);
        QTest::mouseRelease(pasek, Qt::LeftButton, {}, dokad);
        // The list is moved back to index 0, so estimate 2 ends up at index 1 and the order
        // becomes {2, 1}.
        QTRY_COMPARE(okno->AOPager1->widget(0), okno->tsZlecenia);
        QCOMPARE(okno->AOPager1->widget(1)->objectName(), QString("tsKosztorys2"));
        QCOMPARE(otwarte(*okno), (QList<int>{2, 1}));
        zamknij(okno);
    }

    void doubleClickClosesAnEstimateOnlyWhenSwitchedOn_data()
    {
        QTest::addColumn<bool>("dwuKlik");
        QTest::addColumn<int>("zakladka");
        QTest::addColumn<QList<int>>("zostaja");
        // Index 1 is estimate 4: only an enabled option closes it, and a double click on the list
        // tab closes nothing.
        QTest::newRow("switched on, estimate") << true << 1 << QList<int>{5};
        QTest::newRow("switched off, estimate") << false << 1 << QList<int>{4, 5};
        QTest::newRow("switched on, the list") << true << 0 << QList<int>{4, 5};
    }

    void doubleClickClosesAnEstimateOnlyWhenSwitchedOn()
    {
        QFETCH(bool, dwuKlik);
        QFETCH(int, zakladka);
        QFETCH(QList<int>, zostaja);
        SkryptKomunikatow dialogi;
        auto okno = uruchom();
        okno->srodowisko().opcje.dwuKlikZamknij = dwuKlik;
        Kosztorysy kosztorysy;
        okno->UstawFabrykeKosztorysow(kosztorysy.fabryka());
        okno->OtworzKosztorys(4);
        okno->OtworzKosztorys(5);
        QTabBar *pasek = okno->AOPager1->tabBar();
        QTest::mouseDClick(pasek, Qt::LeftButton, {}, pasek->tabRect(zakladka).center());
        // 250 ms gives any queued closing time to run before the pages are counted.
        QTest::qWait(250);
        QCOMPARE(otwarte(*okno), zostaja);
        QCOMPARE(okno->AOPager1->widget(0), okno->tsZlecenia);
        zamknij(okno);
    }

    void closingAPageActivatesItsNeighbour_data()
    {
        QTest::addColumn<int>("zamykana");
        QTest::addColumn<QString>("aktywna");
        // Tabs are the list at 0 and estimates 1, 2 and 3, so every index equals its ID.
        QTest::newRow("the last page: its left neighbour") << 3 << "tsKosztorys2";
        QTest::newRow("a middle page: its right neighbour") << 2 << "tsKosztorys3";
        QTest::newRow("the first estimate: its right neighbour") << 1 << "tsKosztorys2";
    }

    void closingAPageActivatesItsNeighbour()
    {
        QFETCH(int, zamykana);
        QFETCH(QString, aktywna);
        SkryptKomunikatow dialogi;
        auto okno = uruchom();
        Kosztorysy kosztorysy;
        okno->UstawFabrykeKosztorysow(kosztorysy.fabryka());
        for (int id : {1, 2, 3})
            okno->OtworzKosztorys(id);
        okno->AOPager1->setCurrentIndex(zamykana);
        QTabBar *pasek = okno->AOPager1->tabBar();
        // Depending on the style, the close button can sit on either side of the tab.
        QWidget *zamknij = pasek->tabButton(zamykana, QTabBar::RightSide) ? pasek->tabButton(zamykana, QTabBar::RightSide)
                                                                          : pasek->tabButton(zamykana, QTabBar::LeftSide);
        QVERIFY(zamknij && zamknij->isVisible());
        QCOMPARE(zamknij->toolTip(), QString("Zamknij aktualną zakładkę"));
        QTest::mouseClick(zamknij, Qt::LeftButton);
        // Closing one of the four pages leaves three.
        QCOMPARE(okno->AOPager1->count(), 3);
        QCOMPARE(okno->AOPager1->currentWidget()->objectName(), aktywna);
        // The closed index equals its ID because IDs 1 to 3 were opened in that order.
        QCOMPARE(kosztorysy.zamkniete, QList<int>{zamykana});
        // this-> is needed because the local zamknij hides the member function.
        this->zamknij(okno);
    }

    void aRefusingEstimateStopsWhatNeedsAllPagesClosed()
    {
        SkryptKomunikatow dialogi;
        auto okno = uruchom();
        Kosztorysy kosztorysy;
        okno->UstawFabrykeKosztorysow(kosztorysy.fabryka());
        for (int id : {1, 2, 3})
            okno->OtworzKosztorys(id);
        // Estimate 2 now refuses to close.
        kosztorysy.odmawia = {2};

        // Logging out closes pages from the right. Page 3 closes, page 2 refuses and the process
        // stops, so estimate 1 also stays and the user remains logged in.
        okno->akcja(Akcja::aLogowanie)->trigger();
        QCOMPARE(otwarte(*okno), (QList<int>{1, 2}));
        QVERIFY(okno->srodowisko().sesja.zalogowany());
        QVERIFY(okno->AOPager1->isVisible());

        // Reloading also stops at the refusing page and leaves the connection open.
        okno->akcja(Akcja::aPrzeladuj)->trigger();
        QVERIFY(okno->srodowisko().baza.polaczona());
        // The window's close is refused as well, and the window stays visible.
        QVERIFY(!okno->close());
        QVERIFY(okno->isVisible());
        QCOMPARE(otwarte(*okno), (QList<int>{1, 2}));

        kosztorysy.odmawia.clear();
        zamknij(okno);
        // Estimate 3 closed at the first attempt; 2 and 1 close only once refusals stop.
        QCOMPARE(kosztorysy.zamkniete, (QList<int>{3, 2, 1}));
    }

    // The estimate list is page 0 after login: the user's own new estimates, "Szukaj" of
    // the main window opens its search, "Otwórz" the estimate's page, and logging out
    // closes it.
    void estimateListOnPageZero()
    {
        SkryptKomunikatow dialogi;
        // The manager's own list holds one new estimate in the demo data.
        auto okno = uruchom("manager");
        Kosztorysy kosztorysy;
        okno->UstawFabrykeKosztorysow(kosztorysy.fabryka());
        TForm_ListaZlecen *lista = okno->Form_ListaZlecen();
        QCOMPARE(lista->parentWidget(), okno->tsZlecenia);
        // Waits until the list's query is open before reading its rows.
        QTRY_VERIFY(lista->otwarta());
        QCOMPARE(lista->sqlZlecenia().liczbaWierszy(), 1);
        QCOMPARE(lista->sqlZlecenia().wartosc("NAZWA").toString(), QString("Dom w Piasecznie – stan surowy"));
        okno->akcja(Akcja::aSzukaj)->trigger();
        QVERIFY(lista->DBGrid1()->szukanieWidoczne());
        QVERIFY(lista->akcja(AkcjaListy::aSzukaj)->isChecked());
        // Opening uses the current row's ID.
        lista->akcja(AkcjaListy::aOtworz)->trigger();
        QCOMPARE(otwarte(*okno), QList<int>{lista->sqlZlecenia().wartosc("ID").toInt()});
        // Logging out closes both the list and its query.
        QVERIFY(okno->Wyloguj());
        QVERIFY(!lista->otwarta());
        QVERIFY(!lista->sqlZlecenia().otwarty());
        QVERIFY(dialogi.pokazane.isEmpty());
        zamknij(okno);
    }

    // A workbook made by the program's own factory takes its estimate's lock on opening and
    // frees it on closing; the list shows both through the hook it gave the frame.
    void workbookRefreshesItsListRow()
    {
        SkryptKomunikatow dialogi;
        auto okno = uruchom("manager");
        UstawKosztorysy(*okno);
        TForm_ListaZlecen *lista = okno->Form_ListaZlecen();
        QTRY_VERIFY(lista->otwarta());
        const int id = lista->sqlZlecenia().wartosc("ID").toInt();
        // BLOKUSER 0 means nobody holds the estimate's lock.
        QCOMPARE(lista->sqlZlecenia().wartosc("BLOKUSER").toInt(), 0);
        lista->akcja(AkcjaListy::aOtworz)->trigger();
        QCOMPARE(otwarte(*okno), QList<int>{id});
        // After opening, the row refreshes to show the name of the lock holder.
        QTRY_COMPARE(lista->sqlZlecenia().wartosc("BLOKUSER_NAZWISKO").toString(), QString("Wójcik Agnieszka"));
        QVERIFY(okno->ZamknijKosztorys(id));
        // After closing, the lock is released and the refreshed row stays on the same estimate.
        QTRY_COMPARE(lista->sqlZlecenia().wartosc("BLOKUSER").toInt(), 0);
        QCOMPARE(lista->sqlZlecenia().wartosc("ID").toInt(), id);
        QVERIFY(dialogi.pokazane.isEmpty());
        zamknij(okno);
    }
};

// QTEST_MAIN creates the application and runs the private slots in order, with init and cleanup
// around each test.
QTEST_MAIN(TestOknoGlowne)
#include "tst_okno_glowne.moc"
