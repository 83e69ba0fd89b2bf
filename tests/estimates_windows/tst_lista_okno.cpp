/*
 * Drives the estimates list window and the estimate header dialog through their widgets against
 * the demo data plus two extra estimates, 11 and 12, with a second connection standing for another
 * workstation. Message boxes are answered by SkryptKomunikatow, which records every box shown;
 * dialogs are driven by callbacks queued with GdyOtwarte before the action that opens them,
 * because the action returns only after the dialog has closed. The frame hooks OtworzKosztorys and
 * OdswiezKosztorys only record IDs, so a test checks which estimates would have been opened or
 * refreshed. init clears those records, the permissions and every lock before each test, and a
 * test that adds or renames rows undoes that at the end.
 */
#include "catalogues/windows/model_zbioru.h"
#include "catalogues/windows/pole_filtra.h"
#include "catalogues/windows/przegladarka.h"
#include "catalogues/windows/siatka_danych.h"
#include "catalogues/windows/wykazy.h"
#include "db/uprawnienia.h"
#include "db/uslugi_danych.h"
#include "estimates/storage/zlecenie.h"
#include "estimates/windows/filtr_kategorii.h"
#include "estimates/windows/form_danekosztorysu.h"
#include "estimates/windows/form_listazlecen.h"
#include "estimates/windows/pasek_filtrow.h"
#include "tests/catalogues/okna_testowe.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/skrypt_komunikatow.h"
#include "util/plik_ini.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Answers like SkryptKomunikatow, but first lets another workstation act while the
// question is on the screen.
class SkryptZInnymStanowiskiem : public SkryptKomunikatow {
public:
    // A one-shot action: it runs when the first question box appears, and std::exchange clears it
    // so later boxes do not repeat it.
    std::function<void()> wtem;
    int pokaz(const ParametryKomunikatu &p) override
    {
        // Only question boxes trigger it; information boxes pass straight to the scripted answer.
        if (wtem && p.ikona == IkonaPytania)
            std::exchange(wtem, nullptr)();
        return SkryptKomunikatow::pokaz(p);
    }
};

template <typename T>
T *dziecko(QObject *rodzic, const char *nazwa)
{
    // Widgets are found by object name; a missing one ends the whole run, as no later step could
    // go on without it.
    T *d = rodzic->findChild<T *>(QString::fromLatin1(nazwa));
    if (!d)
        qFatal("no child %s", nazwa);
    return d;
}

// `krok` drives the next header dialog; a dialog it leaves open (a failed check) is
// cancelled, so the next test starts clean.
void wDialogu(const std::function<void(TForm_DaneKosztorysu *)> &krok)
{
    GdyOtwarte<TForm_DaneKosztorysu>([krok](TForm_DaneKosztorysu *d) {
        // A failing QCOMPARE returns from krok early; the guard runs on that return too, so the
        // modal dialog cannot stay open and block the tests that follow.
        auto zamknij = qScopeGuard([d] {
            if (d->isVisible())
                d->reject();
        });
        krok(d);
    });
}

// Chooses the row with this ID in the next pick window above `ponad`, or closes it
// without a choice when the ID is 0.
void wybierzWOknie(int id, QWidget *ponad)
{
    GdyOtwarte<TPrzegladarka>(
        [id](TPrzegladarka *p) {
            // ZnajdzRekord makes the record current in the pick window's dataset; an ID of 0 or
            // one not found closes the window as a cancel would.
            if (id == 0 || !ZnajdzRekord(p->zbior(), "ID", id, true)) {
                p->reject();
                return;
            }
            // The grid is brought to the current row and the choose action enabled before it is
            // triggered, so the choice is the record just found.
            p->siatka()->pokazBiezacy();
            p->aWybor->setEnabled(true);
            p->aWybor->trigger();
        },
        ponad);
}

} // namespace

class TestListaOkno : public QObject {
    Q_OBJECT

    BazaTestowa db;
    Baza &baza() { return db.baza(); }
    Srodowisko &srodowisko() { return db.srodowisko(); }
    // References into the environment the window shares, so a change made here is what the window
    // sees on its next check.
    PlikIni &ini = db.srodowisko().plikOpcji;
    Sesja &sesja = db.srodowisko().sesja;
    Uprawnienia &uprawnienia = db.srodowisko().uprawnienia;
    std::unique_ptr<Wykazy> wykazy;
    std::unique_ptr<TForm_DaneKosztorysu> dialog;
    std::unique_ptr<TForm_ListaZlecen> lista;
    // The page the list opens into; it is shown and exposed once so focus and popup checks work.
    QWidget strona;
    // IDs recorded by the frame hooks: estimates the window asked to open and estimates it asked
    // to refresh.
    QList<int> otwarte, odswiezone;
    Baza druga; // another workstation

    int id(const QString &sql) { return JednaWartosc(baza(), sql).toInt(); }
    int pracownik(const QString &login) { return id("select ID from PRACOWNICY where LOGIN = '" + login + "'"); }
    int zlecenie(const QString &nazwa) { return id("select ID from ZLECENIA where NAZWA = '" + nazwa + "'"); }
    void sql(const QString &tekst)
    {
        Wykonaj(baza(), tekst);
        baza().zatwierdzZachowujac();
    }

    // Logs the user in and waits until the list has been filled.
    void zaloguj(const QString &login)
    {
        // The list is closed before the session is replaced, then reopened for the new user; QTRY
        // waits because the list is filled after OtworzListe returns.
        lista->ZamknijListe();
        // The whole session is reset first, so nothing is left over from the previous user before
        // ID, name and role are set.
        sesja = Sesja{};
        sesja.ZalogowanyID = pracownik(login);
        sesja.ZalogowanyNazwisko = JednaWartosc(baza(), "select NAZWISKO from PRACOWNICY where LOGIN = '" + login + "'").toString();
        UstawRole(sesja, JednaWartosc(baza(), "select UPRAW from PRACOWNICY where LOGIN = '" + login + "'").toString());
        lista->OtworzListe(&strona);
        QTRY_VERIFY(lista->otwarta());
    }
    // Every estimate of everybody, whatever its status.
    void wszystkie()
    {
        PasekFiltrow *f = lista->filtry();
        // Unchecking all three statuses and clearing the employee removes both conditions the
        // login set.
        for (int i = 0; i < 3; ++i)
            f->status(i)->setChecked(false);
        f->pracownik()->przyciskCzyszczenia()->click();
    }
    // Names in dataset order, which follows the current sort.
    QStringList nazwy()
    {
        QStringList n;
        for (int w = 0; w < lista->sqlZlecenia().liczbaWierszy(); ++w)
            n << lista->sqlZlecenia().wartosc(w, lista->sqlZlecenia().indeksPola("NAZWA")).toString();
        return n;
    }
    void przejdzDo(int zlecId)
    {
        QVERIFY(ZnajdzRekord(lista->sqlZlecenia(), "ID", zlecId, true));
        // The grid's current row must follow the dataset, otherwise the actions would be judged
        // for a row other than the one shown.
        QCOMPARE(lista->DBGrid1()->widok()->currentIndex().row(), lista->sqlZlecenia().biezacy());
    }
    bool wlaczona(AkcjaListy a) { return lista->akcja(a)->isEnabled(); }
    QStringList warunki() const
    {
        const QStringList &linie = lista->sqlZlecenia().selectSql;
        // The same cut as in the storage tests: the lines after the last join and before the order
        // by.
        const qsizetype od = linie.indexOf("  and P.ID = Z.PRACOWNIK_ID") + 1;
        return linie.mid(od, linie.size() - od - 1);
    }

private slots:
    void initTestCase()
    {
        db.wypelnijDemo();
        db.polaczDrugie(druga);
        const int szef = pracownik("szef"), robotnik = pracownik("pracownik");
        // Estimate 11 is the plain worker's new one in category Dom; 12 is the boss's completed
        // one, with a completion date and no category.
        sql(QString("insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, NAZWA, DATAU, TERMIN, KATEGORIA, STATUS)"
                    " values (11, 1, %1, 'Beton ogrodzenia', '2022-01-10', '2022-01-24', 'Dom', 'N')")
                .arg(robotnik));
        sql(QString("insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, NAZWA, DATAU, DATAZ, TERMIN, STATUS)"
                    " values (12, 2, %1, 'Wylewka BETONOWA', '2022-01-12', '2022-03-01', '2022-03-24', 'W')")
                .arg(szef));
        // Keeps IDs of estimates added through the window clear of the fixed ones.
        sql("set generator GEN_ZLECENIA_ID to 100");
        wykazy = std::make_unique<Wykazy>(srodowisko(), nullptr);
        // The hooks only record IDs, so opening an estimate never starts a workbook during the
        // tests.
        srodowisko().rama.OtworzKosztorys = [this](int z) { otwarte << z; };
        srodowisko().rama.OdswiezKosztorys = [this](int z) { odswiezone << z; };
        dialog = std::make_unique<TForm_DaneKosztorysu>(srodowisko(), nullptr);
        lista = std::make_unique<TForm_ListaZlecen>(srodowisko());
        strona.resize(1400, 600);
        strona.show();
        // Focus and popup checks need the page to be really shown.
        QVERIFY(QTest::qWaitForWindowExposed(&strona));
    }

    void cleanupTestCase()
    {
        // The windows go before the environment they reference is torn down, the list first since
        // it was created last.
        lista.reset();
        dialog.reset();
        wykazy.reset();
    }

    void init()
    {
        otwarte.clear();
        odswiezone.clear();
        uprawnienia = Uprawnienia{};
        // Locks left by a failed test would otherwise disable actions in the next one.
        sql("update ZLECENIA set BLOKUSER = null");
    }

    // At login the user sees his own new estimates, in the stored order.
    void loginShowsOwnNewEstimates()
    {
        SkryptKomunikatow dialogi;
        // The stored sort is read into the window before login, so the first query already uses
        // it.
        ini.zapiszTekst("TForm_ListaZlecen", "OrderBy", "NAZWA desc");
        lista->CzytajUstawienia();
        sql(QString("insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, NAZWA, STATUS) values (13, 1, %1, 'Altana', 'N')")
                .arg(pracownik("manager")));
        zaloguj("manager");
        // Only the manager's own new estimates, sorted by name descending as stored: the demo one
        // and the one just added.
        QCOMPARE(nazwy(), QStringList({"Dom w Piasecznie – stan surowy", "Altana"}));
        QCOMPARE(lista->sqlZlecenia().selectSql.last(), QString("order by NAZWA desc"));
        PasekFiltrow *f = lista->filtry();
        // The employee filter shows the logged-in user and can be cleared, while the client filter
        // is empty.
        QCOMPARE(f->pracownik()->tekst(), QString("Wójcik Agnieszka"));
        QVERIFY(f->pracownik()->przyciskCzyszczenia()->isEnabled());
        QVERIFY(!f->klient()->przyciskCzyszczenia()->isEnabled());
        // Only the N status is checked; the date filter starts off with both days set to today.
        QVERIFY(f->status(0)->isChecked() && !f->status(1)->isChecked() && !f->status(2)->isChecked());
        QVERIFY(!f->dataOdWlaczona()->isChecked() && !f->dataDoWlaczona()->isEnabled());
        QCOMPARE(f->dataOd()->date(), QDate::currentDate());
        QVERIFY(f->kategorie()->zaznaczone().isEmpty());
        QCOMPARE(f->kategorie()->count(), 3); // Docieplenie, Dom, Remont
        // After the list is filled the focus is in the grid.
        QVERIFY(lista->DBGrid1()->widok()->hasFocus());
        // a name typed before stays and filters the next login's list
        f->nazwa()->setText("dom");
        zaloguj("manager");
        QCOMPARE(f->nazwa()->text(), QString("dom"));
        QCOMPARE(nazwy(), QStringList({"Dom w Piasecznie – stan surowy"}));
        f->nazwa()->clear();
        QVERIFY(dialogi.pokazane.isEmpty());
        // Removes the extra estimate and puts the stored sort back to ID so later tests see the
        // list in ID order.
        sql("delete from ZLECENIA where ID = 13");
        ini.zapiszTekst("TForm_ListaZlecen", "OrderBy", "ID");
        lista->CzytajUstawienia();
    }

    void statusAndDateFilters()
    {
        zaloguj("szef");
        PasekFiltrow *f = lista->filtry();
        f->status(0)->click();
        f->status(1)->click();
        // One click each turns N off and W and A on, so W and A become Status1 and Status2.
        f->status(2)->click();
        QCOMPARE(warunki(), QStringList({"  and Z.PRACOWNIK_ID = :PracownikID", "  and Z.STATUS in (:Status1,:Status2)"}));
        QCOMPARE(lista->sqlZlecenia().parametr("Status1").toString(), QString("W"));
        QCOMPARE(lista->sqlZlecenia().parametr("Status2").toString(), QString("A"));
        QCOMPARE(nazwy(), QStringList({"Docieplenie bloku nr 3", "Wylewka BETONOWA"}));

        // a day of the deadline: after half a second
        f->dataOdWlaczona()->click();
        // Turning the "from" date on enables the "to" date.
        QVERIFY(f->dataDoWlaczona()->isEnabled());
        // The third entry of the date-kind menu picks the deadline.
        f->rodzajDaty()->menu()->actions()[2]->trigger();
        QCOMPARE(f->rodzajDaty()->text(), QString("Termin:"));
        f->dataOd()->setDate(QDate(2022, 3, 24));
        // Date edits take effect after a delay, so the test waits until the parameter reaches the
        // query.
        QTRY_COMPARE(lista->sqlZlecenia().parametr("DataOd").toDate(), QDate(2022, 3, 24));
        QCOMPARE(warunki().last(), QString("  and Z.TERMIN = :DataOd"));
        QCOMPARE(nazwy(), QStringList({"Wylewka BETONOWA"}));
        // and a range
        f->dataOd()->setDate(QDate(2022, 1, 24));
        f->dataDoWlaczona()->click();
        f->dataDo()->setDate(QDate(2022, 3, 24));
        QTRY_COMPARE(lista->sqlZlecenia().parametr("DataDo").toDate(), QDate(2022, 3, 24));
        QCOMPARE(warunki().last(), QString("  and Z.TERMIN >= :DataOd and Z.TERMIN <= :DataDo"));
        QCOMPARE(nazwy(), QStringList({"Wylewka BETONOWA"}));
        // the kind of date applies at once while a date is set
        f->rodzajDaty()->menu()->actions()[1]->trigger();
        // The kind is switched through the menu action, which refreshes at once, so no wait is
        // needed here.
        QCOMPARE(warunki().last(), QString("  and Z.DATAZ >= :DataOd and Z.DATAZ <= :DataDo"));
        // without the date from, no date counts, whatever the date to says
        f->dataOdWlaczona()->click();
        QVERIFY(!f->dataDoWlaczona()->isEnabled() && !f->dataDo()->isEnabled());
        // Turning "from" off disables "to" as well and removes the date condition, leaving the
        // status line last.
        QTRY_COMPARE(warunki().last(), QString("  and Z.STATUS in (:Status1,:Status2)"));
    }

    // Typing waits for a pause, and the refresh leaves the typing where it was.
    void nameFilterAnyCase()
    {
        zaloguj("szef");
        wszystkie();
        const int wszystkich = lista->sqlZlecenia().liczbaWierszy();
        QLineEdit *nazwa = lista->filtry()->nazwa();
        nazwa->setFocus();
        QTest::keyClicks(nazwa, " Beton ");
        // Right after typing the list is unchanged, because the filter waits for a pause.
        QCOMPARE(lista->sqlZlecenia().liczbaWierszy(), wszystkich);
        QTRY_COMPARE(nazwy(), QStringList({"Beton ogrodzenia", "Wylewka BETONOWA"}));
        QVERIFY(nazwa->hasFocus());
        QCOMPARE(nazwa->text(), QString(" Beton "));
        // The refresh keeps the focus and the cursor in the field: 7 is the length of the typed
        // text with its spaces.
        QCOMPARE(nazwa->cursorPosition(), 7);
        // Enter filters at once and goes to the grid
        QTest::keyClicks(nazwa, "o");
        QTest::keyClick(nazwa, Qt::Key_Return);
        // Enter applies the extended text without waiting for the pause.
        QCOMPARE(nazwy(), QStringList({"Beton ogrodzenia"}));
        QVERIFY(lista->DBGrid1()->widok()->hasFocus());
        nazwa->clear();
    }

    // The client comes from the pick window and the categories from the drop-down check
    // list; each filters as soon as it is chosen or closed, and its clear undoes it.
    void pickAndCategoryFilters()
    {
        SkryptKomunikatow dialogi;
        zaloguj("szef");
        wszystkie();
        PasekFiltrow *f = lista->filtry();
        const QStringList wszystkieNazwy = nazwy();
        // Collects the distinct values of one column over all rows now in the list.
        const auto wartosci = [this](const char *pole) {
            QSet<QString> w;
            for (int i = 0; i < lista->sqlZlecenia().liczbaWierszy(); ++i)
                w << lista->sqlZlecenia().wartosc(i, lista->sqlZlecenia().indeksPola(pole)).toString();
            return w;
        };

        wybierzWOknie(1, nullptr);
        // The pick is queued first and the button then opens the window the callback answers.
        f->klient()->przyciskWyboru()->click();
        QCOMPARE(f->klient()->id(), 1);
        QVERIFY(!f->klient()->tekst().isEmpty() && f->klient()->przyciskCzyszczenia()->isEnabled());
        QCOMPARE(warunki(), QStringList{"  and Z.KLIENT_ID = :KlientID"});
        QCOMPARE(wartosci("KLIENT_ID"), QSet<QString>{"1"});
        QVERIFY(nazwy().contains("Beton ogrodzenia") && nazwy().size() < wszystkieNazwy.size());
        // After the pick the focus goes back to the grid.
        QCOMPARE(strona.focusWidget(), lista->DBGrid1()->widok());
        // the pick window closed without a choice keeps the filter
        wybierzWOknie(0, nullptr);
        f->klient()->przyciskWyboru()->click();
        QCOMPARE(f->klient()->id(), 1);
        // Clearing the client removes its condition, disables the clear button and brings back
        // every estimate.
        f->klient()->przyciskCzyszczenia()->click();
        QCOMPARE(f->klient()->id(), 0);
        QVERIFY(!f->klient()->przyciskCzyszczenia()->isEnabled());
        QCOMPARE(nazwy(), wszystkieNazwy);

        FiltrKategorii *kategorie = f->kategorie();
        QCOMPARE(kategorie->lineEdit()->placeholderText(), QString("Kategoria"));
        QVERIFY(kategorie->currentText().isEmpty());
        // Rows 1 and 2 of the popup's model are clicked; row 0 is the first of the three
        // categories.
        kategorie->showPopup();
        QAbstractItemView *pozycje = kategorie->view();
        for (int i : {1, 2}) // Dom, Remont
            QTest::mouseClick(pozycje->viewport(), Qt::LeftButton, {}, pozycje->visualRect(kategorie->model()->index(i, 0)).center());
        // The popup stays open after each click so several categories can be checked.
        QVERIFY(pozycje->isVisible());
        QCOMPARE(warunki(), QStringList{}); // not before the list closes
        kategorie->hidePopup();
        // The closed box shows the checked categories joined by a comma and a space.
        QCOMPARE(kategorie->currentText(), QString("Dom, Remont"));
        QCOMPARE(warunki(), QStringList{"  and Z.KATEGORIA in (:Kategoria1,:Kategoria2)"});
        QCOMPARE(wartosci("KATEGORIA"), (QSet<QString>{"Dom", "Remont"}));
        QVERIFY(nazwy().contains("Beton ogrodzenia"));
        // An empty choice clears the text and the filter.
        kategorie->zaznacz({});
        QVERIFY(kategorie->currentText().isEmpty());
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    void actionsOfAPlainEmployee()
    {
        zaloguj("pracownik");
        wszystkie();
        // Estimate 11 belongs to this worker; the other is a demo estimate of someone else.
        const int wlasne = 11, cudze = zlecenie("Dom w Piasecznie – stan surowy");
        for (bool otworzObce : {false, true}) {
            // Opening another's estimate follows the OtworzObce permission; editing another's is
            // never allowed, and a plain employee may not delete even his own.
            uprawnienia.OtworzObce = otworzObce;
            przejdzDo(wlasne);
            QVERIFY(wlaczona(AkcjaListy::aOtworz) && wlaczona(AkcjaListy::aEdytuj) && !wlaczona(AkcjaListy::aUsun));
            przejdzDo(cudze);
            QCOMPARE(wlaczona(AkcjaListy::aOtworz), otworzObce);
            QVERIFY(!wlaczona(AkcjaListy::aEdytuj) && !wlaczona(AkcjaListy::aUsun));
        }
        // his own lock on his own estimate he may free, once the list shows it
        ZablokujZlecenie(druga, wlasne, pracownik("pracownik"));
        przejdzDo(wlasne);
        // The list row was read before the lock was taken, so unlock stays off until that row is
        // read again.
        QVERIFY(!wlaczona(AkcjaListy::aOdblokuj));
        lista->OdswiezWierszListy(wlasne);
        QVERIFY(wlaczona(AkcjaListy::aOdblokuj));
    }

    // Another workstation locks the estimate after the list was read: the header is not
    // edited and its lock stays. The user's own lock, left by a workbook, refuses alike.
    void editRefusedOnALockedEstimate_data()
    {
        QTest::addColumn<QString>("blokujacy");
        QTest::newRow("another user") << "manager";
        QTest::newRow("the user himself") << "szef";
    }
    void editRefusedOnALockedEstimate()
    {
        QFETCH(QString, blokujacy);
        SkryptKomunikatow dialogi;
        zaloguj("szef");
        wszystkie();
        przejdzDo(11);
        // The lock is taken on the other connection after the list was read, so the row still
        // looks free when edit is triggered.
        QVERIFY(ZablokujZlecenie(druga, 11, pracownik(blokujacy)));
        // a dialog that opened would be closed at once and remembered
        struct Straznik : QObject {
            bool otwarty = false;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Show) {
                    otwarty = true;
                    // The reject is deferred to the event loop because the dialog is still inside
                    // its own show.
                    QTimer::singleShot(0, o, [o] { static_cast<QDialog *>(o)->reject(); });
                }
                return false;
            }
        } straznik;
        dialog->installEventFilter(&straznik);
        lista->akcja(AkcjaListy::aEdytuj)->trigger();
        // One information box explains the refusal, the lock stays with its holder, the row is
        // read again to show it, the dialog never opens and no refresh is requested.
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].tresc, QString("Nie można edytować zablokowaniego kosztorysu."));
        QCOMPARE(dialogi.pokazane[0].ikona, int(IkonaInformacji));
        QCOMPARE(CzytajDaneZlecenia(druga, 11).blokuser, pracownik(blokujacy));
        QCOMPARE(lista->sqlZlecenia().wartosc("BLOKUSER").toInt(), pracownik(blokujacy));
        QVERIFY(!straznik.otwarty);
        QVERIFY(odswiezone.isEmpty());
    }

    // The list holds the lock while the dialog is open and frees it afterwards.
    void headerEditReleasesTheLock_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("cancel") << false;
    }
    void headerEditReleasesTheLock()
    {
        QFETCH(bool, ok);
        SkryptKomunikatow dialogi;
        zaloguj("szef");
        wszystkie();
        przejdzDo(11);
        // -1 makes the check fail if the dialog never opened and the callback never ran.
        int blokadaWTrakcie = -1;
        wDialogu([&](TForm_DaneKosztorysu *d) {
            // Read on the other connection while the dialog is open, so the lock is committed for
            // its whole time on screen.
            blokadaWTrakcie = CzytajDaneZlecenia(druga, 11).blokuser;
            QCOMPARE(dziecko<QLineEdit>(d, "edPracownik")->text(), QString("Kamiński Łukasz"));
            // Surrounding spaces are typed so OK can show the name is saved trimmed.
            dziecko<QLineEdit>(d, "edNazwa")->setText("  Beton ogrodzenia II ");
            QTest::mouseClick(dziecko<QPushButton>(d, ok ? "btnOK" : "btnAnuluj"), Qt::LeftButton);
        });
        lista->akcja(AkcjaListy::aEdytuj)->trigger();
        QCOMPARE(blokadaWTrakcie, pracownik("szef"));
        const DaneZlecenia po = CzytajDaneZlecenia(druga, 11);
        QCOMPARE(po.blokuser, 0);
        QCOMPARE(po.nazwa, QString(ok ? "Beton ogrodzenia II" : "Beton ogrodzenia"));
        QCOMPARE(lista->sqlZlecenia().wartosc("NAZWA").toString(), po.nazwa);
        QCOMPARE(lista->sqlZlecenia().wartosc("BLOKUSER").toInt(), 0);
        // Only OK asks the frame to refresh the estimate; either way the lock is freed and the row
        // shows it.
        QCOMPARE(odswiezone, ok ? QList<int>{11} : QList<int>{});
        QVERIFY(dialogi.pokazane.isEmpty());
        sql("update ZLECENIA set NAZWA = 'Beton ogrodzenia' where ID = 11");
    }

    // The dialog shows another employee and "Wykonane": the estimate is still the user's
    // and new, with the completion date the status gave it; it opens at once.
    void newEstimateIsTheUsersAndOpens()
    {
        SkryptKomunikatow dialogi;
        zaloguj("szef");
        const int klient = id("select min(ID) from KLIENCI");
        wDialogu([&](TForm_DaneKosztorysu *d) {
            // A new header starts with today as created date and deadline, no completion date and
            // the user as employee.
            QCOMPARE(dziecko<QLineEdit>(d, "edUtworzono")->text(), QDate::currentDate().toString("dd.MM.yyyy"));
            QCOMPARE(dziecko<QDateEdit>(d, "dtTermin")->date(), QDate::currentDate());
            QVERIFY(dziecko<QLineEdit>(d, "edZakonczono")->text().isEmpty());
            QCOMPARE(dziecko<QLineEdit>(d, "edPracownik")->text(), QString("Zieliński Tomasz"));
            dziecko<QLineEdit>(d, "edNazwa")->setText(" Garaż ");
            // A name alone is not enough; OK becomes enabled only once a client is picked.
            QVERIFY(!d->btnOK()->isEnabled());
            wybierzWOknie(klient, d);
            dziecko<QPushButton>(d, "btnKlient")->click();
            QVERIFY(d->btnOK()->isEnabled());
            // Another employee is picked in the dialog, yet the estimate is saved as the user's.
            wybierzWOknie(pracownik("manager"), d);
            dziecko<QPushButton>(d, "btnPracownik")->click();
            QCOMPARE(dziecko<QLineEdit>(d, "edPracownik")->text(), QString("Wójcik Agnieszka"));
            auto *status = dziecko<QComboBox>(d, "cbStatus");
            status->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, so the signal is emitted by hand as a
            // user's choice would emit it; choosing completed fills today's completion date.
            emit status->activated(1);
            dziecko<QComboBox>(d, "cbKategoria")->setEditText("Nowa kategoria");
            QTest::mouseClick(d->btnOK(), Qt::LeftButton);
        });
        lista->akcja(AkcjaListy::aDodaj)->trigger();
        // OK opens the new estimate at once through the frame hook.
        QCOMPARE(otwarte.size(), 1);
        const DaneZlecenia nowe = CzytajDaneZlecenia(druga, otwarte[0]);
        QCOMPARE(nowe.nazwa, QString("Garaż"));
        // Saved as new and as the user's whatever the dialog showed, while the completion date the
        // status gave is kept.
        QCOMPARE(nowe.status, QString("N"));
        QCOMPARE(nowe.pracownikId, pracownik("szef"));
        QCOMPARE(nowe.klientId, klient);
        QCOMPARE(nowe.dataZ, QDate::currentDate());
        QCOMPARE(nowe.kategoria, QString("Nowa kategoria"));
        // it stands in the list as the current row, though the filters would not show it
        QCOMPARE(lista->sqlZlecenia().wartosc("ID").toInt(), otwarte[0]);
        QVERIFY(dialogi.pokazane.isEmpty());

        // the next dialog offers the new category and starts afresh
        wDialogu([&](TForm_DaneKosztorysu *d) {
            auto *kategoria = dziecko<QComboBox>(d, "cbKategoria");
            QVERIFY(kategoria->findText("Nowa kategoria") >= 0);
            QVERIFY(kategoria->currentText().isEmpty());
            QVERIFY(dziecko<QLineEdit>(d, "edNazwa")->text().isEmpty());
            QVERIFY(dziecko<QLineEdit>(d, "edZakonczono")->text().isEmpty());
            QVERIFY(dziecko<QLineEdit>(d, "edKlientNazwa")->text().isEmpty());
            d->reject();
        });
        lista->akcja(AkcjaListy::aDodaj)->trigger();
        // Cancelling a new header opens nothing.
        QCOMPARE(otwarte.size(), 1);
        sql(QString("delete from ZLECENIA where ID = %1").arg(otwarte[0]));
    }

    // "Kopiuj kosztorys": the header dialog offers the copy's values; OK makes a new, free
    // estimate of the user with its own copy of the stored sheets, and opens it.
    void copyMakesAnIndependentEstimate()
    {
        SkryptKomunikatow dialogi;
        const int robotnik = pracownik("pracownik");
        // A sheet with two filled columns, so the copy can be checked for both.
        sql("insert into ARKUSZE (ID, ZLECENIE_ID, A1_MATERIALY, A5_KOSZTORYS) values (gen_id(GEN_ARKUSZE_ID, 1), 11, 'A1 Łąka', 'A5 Żuraw')");
        // The source is locked by someone else, which does not stop the copy, and the copy starts
        // free.
        sql(QString("update ZLECENIA set BLOKUSER = %1 where ID = 11").arg(pracownik("szef")));
        zaloguj("pracownik");
        wszystkie();
        przejdzDo(11);
        QVERIFY(wlaczona(AkcjaListy::aKopiujKosztorys));
        const QString klient = JednaWartosc(baza(), "select NAZWA from KLIENCI where ID = 1").toString();
        QString nazwa, pokazanyKlient;
        wDialogu([&](TForm_DaneKosztorysu *d) {
            nazwa = dziecko<QLineEdit>(d, "edNazwa")->text();
            pokazanyKlient = dziecko<QLineEdit>(d, "edKlientNazwa")->text();
            QTest::mouseClick(d->btnOK(), Qt::LeftButton);
        });
        lista->akcja(AkcjaListy::aKopiujKosztorys)->trigger();
        // The offered name is the source's name with a copy prefix, and the client is the
        // source's.
        QCOMPARE(nazwa, QString("Kopia – Beton ogrodzenia"));
        QCOMPARE(pokazanyKlient, klient);
        QCOMPARE(otwarte.size(), 1);
        const int kopia = otwarte[0];
        const DaneZlecenia d = CzytajDaneZlecenia(druga, kopia);
        QCOMPARE(d.nazwa, nazwa);
        QCOMPARE(d.status, QString("N"));
        // The copy belongs to the user who made it, is new and is dated today, while client and
        // category come from the source.
        QCOMPARE(d.pracownikId, robotnik);
        QCOMPARE(d.klientId, 1);
        QCOMPARE(d.kategoria, QString("Dom"));
        QCOMPARE(d.dataU, QDate::currentDate());
        QCOMPARE(d.blokuser, 0);
        QCOMPARE(lista->sqlZlecenia().wartosc("ID").toInt(), kopia);
        const auto arkusz = [&](int z, const char *kolumna) {
            return JednaWartosc(druga, QString("select %1 from ARKUSZE where ZLECENIE_ID = :Z").arg(kolumna), {{"Z", z}}).toByteArray();
        };
        // Both sheet columns are copied to the new estimate.
        QCOMPARE(arkusz(kopia, "A5_KOSZTORYS"), QString("A5 Żuraw").toUtf8());
        QCOMPARE(arkusz(kopia, "A1_MATERIALY"), QString("A1 Łąka").toUtf8());
        // changing the copy leaves the source as it was
        sql(QString("update ARKUSZE set A5_KOSZTORYS = 'zmieniony' where ZLECENIE_ID = %1").arg(kopia));
        QCOMPARE(arkusz(11, "A5_KOSZTORYS"), QString("A5 Żuraw").toUtf8());
        QVERIFY(dialogi.pokazane.isEmpty());

        // Cancel copies nothing
        wDialogu([](TForm_DaneKosztorysu *d) { d->reject(); });
        przejdzDo(11);
        lista->akcja(AkcjaListy::aKopiujKosztorys)->trigger();
        QCOMPARE(otwarte.size(), 1);
        sql(QString("delete from ZLECENIA where ID = %1").arg(kopia));
        sql("delete from ARKUSZE where ZLECENIE_ID = 11");
    }

    // Switching the status fills or asks about the completion date.
    void statusChangeQuestions()
    {
        SkryptZInnymStanowiskiem dialogi;
        wDialogu([&](TForm_DaneKosztorysu *d) {
            auto *status = dziecko<QComboBox>(d, "cbStatus");
            auto *zakonczono = dziecko<QLineEdit>(d, "edZakonczono");
            const auto wybierz = [status](int i) {
                status->setCurrentIndex(i);
                emit status->activated(i);
            };
            // Estimate 12 is completed with a completion date, which the dialog shows.
            QCOMPARE(zakonczono->text(), QString("01.03.2022"));
            wybierz(0); // Nowe: keep the date?
            QCOMPARE(dialogi.pokazane.size(), 1);
            QCOMPARE(dialogi.pokazane[0].tresc, QString("Wyzerować datę zakończenia?"));
            QCOMPARE(dialogi.pokazane[0].naglowek, QString("Zmiana statusu"));
            QCOMPARE(dialogi.pokazane[0].przyciski, int(PrzyciskTak | PrzyciskNie));
            // The first answer, set before the dialog opened, is No, so the date stays.
            QCOMPARE(zakonczono->text(), QString("01.03.2022")); // answered No
            wybierz(1);                                          // Wykonane with a date: unchanged
            QCOMPARE(zakonczono->text(), QString("01.03.2022"));
            dialogi.odpowiedzi = {WynikTak};
            wybierz(2); // Anulowane, the date cleared
            QCOMPARE(dialogi.pokazane.size(), 2);
            // Cancelled with Yes clears the date.
            QVERIFY(zakonczono->text().isEmpty());
            wybierz(1); // Wykonane without a date: today
            QCOMPARE(zakonczono->text(), QDate::currentDate().toString("dd.MM.yyyy"));
            // Filling today's date asks nothing, so the count of boxes stays at two.
            QCOMPARE(dialogi.pokazane.size(), 2);
            d->reject();
        });
        // The answer for the first question of the callback, given before the dialog is opened.
        dialogi.odpowiedzi = {WynikNie};
        // The dialog was rejected, so it returns false and the status stays as stored.
        QVERIFY(!dialog->PokazDaneKosztorysu(12, "Zieliński Tomasz"));
        QCOMPARE(CzytajDaneZlecenia(druga, 12).status, QString("W"));
    }

    // OK needs a name that is not blank, a client and a deadline; an estimate stored
    // without a deadline shows it empty until the user gives one.
    void okRulesAndAnEmptyDeadline()
    {
        SkryptKomunikatow dialogi;
        sql("update ZLECENIA set TERMIN = null where ID = 12");
        wDialogu([&](TForm_DaneKosztorysu *d) {
            auto *termin = dziecko<QDateEdit>(d, "dtTermin");
            QCOMPARE(dziecko<QLineEdit>(d, "edNazwa")->text(), QString("Wylewka BETONOWA"));
            QCOMPARE(dziecko<QComboBox>(d, "cbStatus")->currentText(), QString("Wykonane"));
            QCOMPARE(dziecko<QLineEdit>(d, "edKlientID")->text(), QString::number(2));
            QVERIFY(!dziecko<QLineEdit>(d, "edKlientNazwa")->text().isEmpty());
            // A NULL deadline shows as an empty edit, and OK stays disabled until a date is given.
            QCOMPARE(termin->text().trimmed(), QString());
            QVERIFY(!d->btnOK()->isEnabled());
            termin->setDate(QDate(2022, 5, 5));
            QVERIFY(d->btnOK()->isEnabled());
            dziecko<QLineEdit>(d, "edNazwa")->setText("   ");
            // A name of only spaces counts as blank and disables OK again.
            QVERIFY(!d->btnOK()->isEnabled());
            dziecko<QLineEdit>(d, "edNazwa")->setText("Wylewka");
            // the client picker closed without a choice keeps the client
            wybierzWOknie(0, d);
            dziecko<QPushButton>(d, "btnKlient")->click();
            QCOMPARE(dziecko<QLineEdit>(d, "edKlientID")->text(), QString::number(2));
            QTest::mouseClick(d->btnOK(), Qt::LeftButton);
        });
        // OK saved the header, so the dialog reports true.
        QVERIFY(dialog->PokazDaneKosztorysu(12, "Zieliński Tomasz"));
        const DaneZlecenia d = CzytajDaneZlecenia(druga, 12);
        QCOMPARE(d.termin, QDate(2022, 5, 5));
        QCOMPARE(d.nazwa, QString("Wylewka"));
        QVERIFY(dialogi.pokazane.isEmpty());
        sql("update ZLECENIA set NAZWA = 'Wylewka BETONOWA', TERMIN = '2022-03-24' where ID = 12");
    }

    // The client chosen in the dialog is deleted elsewhere before OK: the save fails, is
    // reported, and the dialog stays open with what the user typed instead of claiming
    // success.
    void aFailedSaveKeepsTheDialogOpen()
    {
        SkryptKomunikatow dialogi;
        sql("insert into KLIENCI (ID, NAZWA) values (99, 'Tymczasowy')");
        bool otwartyPoOK = false;
        wDialogu([&](TForm_DaneKosztorysu *d) {
            dziecko<QLineEdit>(d, "edNazwa")->setText("Wylewka");
            wybierzWOknie(99, d);
            dziecko<QPushButton>(d, "btnKlient")->click();
            QCOMPARE(dziecko<QLineEdit>(d, "edKlientNazwa")->text(), QString("Tymczasowy"));
            // The client is deleted and committed elsewhere after being picked, so the save on OK
            // breaks on the missing client.
            Wykonaj(druga, "delete from KLIENCI where ID = 99");
            druga.zatwierdzZachowujac();
            QTest::mouseClick(d->btnOK(), Qt::LeftButton);
            // The failed save leaves the dialog open with the typed name; the guard of wDialogu
            // then rejects it, so PokazDaneKosztorysu ends false.
            otwartyPoOK = d->isVisible();
            QCOMPARE(dziecko<QLineEdit>(d, "edNazwa")->text(), QString("Wylewka"));
        });
        QVERIFY(!dialog->PokazDaneKosztorysu(12, "Zieliński Tomasz"));
        QVERIFY(otwartyPoOK);
        QCOMPARE(dialogi.pokazane.size(), 1);
        // The failure is reported once, under a header carrying an error code.
        QCOMPARE(dialogi.pokazane[0].naglowek, QString("Błąd: UDK.AZ.203"));
        const DaneZlecenia d = CzytajDaneZlecenia(druga, 12);
        QCOMPARE(d.nazwa, QString("Wylewka BETONOWA"));
        // Nothing of the edit reached the database.
        QCOMPARE(d.klientId, 2);
    }

    void deleteRefusedWhileAnotherHoldsIt()
    {
        SkryptZInnymStanowiskiem dialogi;
        zaloguj("szef");
        wszystkie();
        sql("insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, NAZWA, STATUS) values (20, 1, 2, 'Do usunięcia', 'N')");
        // Reloading brings the new estimate into the list, with no lock shown.
        lista->akcja(AkcjaListy::aPrzeladuj)->trigger();
        przejdzDo(20);
        // locked after the list was read
        ZablokujZlecenie(druga, 20, pracownik("manager"));
        lista->akcja(AkcjaListy::aUsun)->trigger();
        // The delete finds the lock and refuses with one information box, without asking first.
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].tresc, QString("Nie można usunąć zablokowaniego kosztorysu."));
        OdblokujZlecenie(druga, 20, pracownik("manager"));
        // locked while the question is open
        dialogi.odpowiedzi = {WynikTak};
        // The lock is taken while the confirmation is on screen; the delete still refuses after
        // Yes, and the estimate stays.
        dialogi.wtem = [&] { ZablokujZlecenie(druga, 20, pracownik("manager")); };
        lista->akcja(AkcjaListy::aUsun)->trigger();
        QCOMPARE(dialogi.pokazane.size(), 3);
        QCOMPARE(dialogi.pokazane[1].tresc, QString("Na pewno usunąć kosztorys?"));
        // The confirmation carries the estimate's name as its header.
        QCOMPARE(dialogi.pokazane[1].naglowek, QString("Do usunięcia"));
        QCOMPARE(dialogi.pokazane[2].tresc, QString("Nie można usunąć zablokowaniego kosztorysu."));
        QCOMPARE(id("select count(*) from ZLECENIA where ID = 20"), 1);
        // once free it goes
        OdblokujZlecenie(druga, 20, pracownik("manager"));
        dialogi.odpowiedzi = {WynikTak};
        lista->akcja(AkcjaListy::aUsun)->trigger();
        QCOMPARE(id("select count(*) from ZLECENIA where ID = 20"), 0);
        // Once deleted the row also leaves the list.
        QVERIFY(!nazwy().contains("Do usunięcia"));
    }

    void releaseALock()
    {
        SkryptZInnymStanowiskiem dialogi;
        zaloguj("szef");
        wszystkie();
        const int manager = pracownik("manager"), robotnik = pracownik("pracownik");
        ZablokujZlecenie(druga, 11, manager);
        lista->akcja(AkcjaListy::aPrzeladuj)->trigger();
        przejdzDo(11);
        // Column 10 of the grid shows the holder's name once the list has been reloaded.
        QCOMPARE(lista->DBGrid1()->model()->index(lista->sqlZlecenia().biezacy(), 10).data().toString(), QString("Wójcik Agnieszka"));
        QVERIFY(wlaczona(AkcjaListy::aOdblokuj));

        // the other workstation frees it and another takes it while the question is open:
        // the new holder keeps it
        dialogi.odpowiedzi = {WynikTak};
        // While the question is open the holder frees the estimate and another employee takes it.
        dialogi.wtem = [&] {
            OdblokujZlecenie(druga, 11, manager);
            ZablokujZlecenie(druga, 11, robotnik);
        };
        lista->akcja(AkcjaListy::aOdblokuj)->trigger();
        QCOMPARE(dialogi.pokazane[0].naglowek, QString("Odblokowanie kosztorysu"));
        QCOMPARE(dialogi.pokazane[0].tresc, QString("Na pewno odblokować kosztorys?"));
        QCOMPARE(dialogi.pokazane[0].tekstRozwiniety,
                 QString("Odblokowanie kosztorysu może spowodować nadpisanie danych edytowanych przez innych użytkowników."));
        // The new holder keeps the lock, and the second box names him.
        QCOMPARE(CzytajDaneZlecenia(druga, 11).blokuser, robotnik);
        QVERIFY(dialogi.pokazane[1].tresc.contains("Kamiński Łukasz"));

        // on Yes it is freed
        dialogi.odpowiedzi = {WynikTak};
        lista->akcja(AkcjaListy::aOdblokuj)->trigger();
        QCOMPARE(CzytajDaneZlecenia(druga, 11).blokuser, 0);
        // This time the question is answered and nothing else is shown.
        QCOMPARE(dialogi.pokazane.size(), 3);

        // freed elsewhere after the list was read
        ZablokujZlecenie(druga, 11, manager);
        // The row is read while locked, so unlock is offered for a lock freed just afterwards.
        lista->OdswiezWierszListy(11);
        OdblokujZlecenie(druga, 11, manager);
        lista->akcja(AkcjaListy::aOdblokuj)->trigger();
        // The unlock finds the estimate already free and says so.
        QCOMPARE(dialogi.pokazane.last().tresc, QString("To zlecenie nie jest już blokowane."));
        QCOMPARE(dialogi.pokazane.size(), 4);
    }

    // A refresh keeps the current row at its height in the grid; a row the workbook
    // changed is read again without moving the current row.
    void refreshKeepsTheRowInView()
    {
        SkryptKomunikatow dialogi;
        // Odd i gives N and even i gives W, so 1151 is in the login list and the W rows arrive
        // around it when the W box is checked.
        for (int i = 0; i < 200; ++i)
            Wykonaj(baza(), QString("insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, NAZWA, STATUS) values (%1, 1, 2, 'Seria %1', '%2')")
                                .arg(1000 + i)
                                .arg(i % 2 ? 'N' : 'W'));
        baza().zatwierdzZachowujac();
        zaloguj("szef");
        QTableView *widok = lista->DBGrid1()->widok();
        przejdzDo(1151);
        // Scrolling by three rows puts the current row away from the top, so keeping its height is
        // a real check.
        widok->verticalScrollBar()->setValue(widok->verticalScrollBar()->value() + 3);
        const int y = widok->rowViewportPosition(lista->sqlZlecenia().biezacy());
        QVERIFY(y > 0);
        lista->filtry()->status(1)->click(); // the completed ones come in between
        QCOMPARE(lista->sqlZlecenia().wartosc("ID").toInt(), 1151);
        // The current row stays the same and sits at the same pixel height after the refresh.
        QCOMPARE(widok->rowViewportPosition(lista->sqlZlecenia().biezacy()), y);

        Wykonaj(druga, "update ZLECENIA set NAZWA = 'Seria zmieniona' where ID = 1101");
        druga.zatwierdzZachowujac();
        // as a workbook does after saving: through the frame's hook the list installed
        srodowisko().rama.OdswiezWierszListy(1101);
        // Reading the changed row again does not move the current row.
        QCOMPARE(lista->sqlZlecenia().wartosc("ID").toInt(), 1151);
        QVERIFY(nazwy().contains("Seria zmieniona"));
        QVERIFY(dialogi.pokazane.isEmpty());
        sql("delete from ZLECENIA where ID >= 1000");
    }

    void sortPrintAndSettings()
    {
        SkryptKomunikatow dialogi;
        zaloguj("szef");
        wszystkie();
        QHeaderView *naglowek = lista->DBGrid1()->widok()->horizontalHeader();
        const int klient = lista->DBGrid1()->model()->kolumnaPola("KLIENT_NAZWA");
        emit naglowek->sectionDoubleClicked(klient);
        // The first double-click sorts by the client ascending and the second turns it to
        // descending.
        emit naglowek->sectionDoubleClicked(klient);
        QCOMPARE(lista->SortowanieListy(), QString("KLIENT_NAZWA desc"));
        QCOMPARE(lista->sqlZlecenia().selectSql.last(), QString("order by KLIENT_NAZWA desc"));

        // DrukDoPdf sends the print to this PDF file, whose text is then checked.
        DrukDoPdf druk(srodowisko().katalogi.danych + "lista.pdf");
        lista->akcja(AkcjaListy::aDrukuj)->trigger();
        QCOMPARE(druk.nazwaZadania, QString("ListaKosztorysow"));
        const QString tekst = TekstPdf(druk.plik);
        QVERIFY(tekst.contains("Lista kosztorysów"));
        QVERIFY(tekst.contains("Wylewka BETONOWA"));

        naglowek->moveSection(naglowek->visualIndex(klient), 5);
        // The name filter's width is set through the PoleFiltra that holds the line edit.
        qobject_cast<PoleFiltra *>(lista->filtry()->nazwa()->parentWidget())->ustawSzerokosc(333);
        lista->ZapiszUstawienia();
        QCOMPARE(ini.czytajTekst("TForm_ListaZlecen", "OrderBy", {}), QString("KLIENT_NAZWA desc"));
        QCOMPARE(ini.czytajLiczbe("TForm_ListaZlecen", "FiltrNazwaSzer", 0), 333);

        // A fresh window reads the saved settings back: sort, column position and filter width.
        TForm_ListaZlecen inna(srodowisko());
        inna.CzytajUstawienia();
        QCOMPARE(inna.SortowanieListy(), QString("KLIENT_NAZWA desc"));
        QCOMPARE(inna.DBGrid1()->widok()->horizontalHeader()->visualIndex(klient), 5);
        QCOMPARE(inna.filtry()->nazwa()->minimumWidth(), 333);
        QVERIFY(dialogi.pokazane.isEmpty());
    }
};

// Unlike the storage tests, this one creates widgets and so needs a full application instead of
// the GUI-less main.
QTEST_MAIN(TestListaOkno)
#include "tst_lista_okno.moc"
