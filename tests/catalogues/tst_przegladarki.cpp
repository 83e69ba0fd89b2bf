/*
 * Qt Test suite that drives the catalogue list windows (price lists, suppliers, materials,
 * clients, employees) through the shared `Wykazy` object against a test database holding demo
 * data. Each test opens a window with `pokaz`, whose step runs while the window is shown, and
 * editors that an action opens are driven the same way by `wEdytorze`. `SkryptKomunikatow` records
 * the message boxes shown and hands out queued answers. All tests share one database and one
 * options file, so rows added or removed and sizes or sorts saved by one test are seen by later
 * ones. `headerDoubleClicksByTheMouse` writes its sort back for that reason.
 */
#include "okna_testowe.h"

#include "catalogues/windows/form_dbcennik.h"
#include "catalogues/windows/form_dbdostawcy.h"
#include "catalogues/windows/form_dbuslugi.h"
#include "catalogues/windows/form_edycjatabeli.h"
#include "catalogues/windows/form_klienci.h"
#include "catalogues/windows/model_edytora.h"
#include "catalogues/windows/model_zbioru.h"
#include "catalogues/windows/pole_filtra.h"
#include "catalogues/windows/wykazy.h"
#include "db/uslugi_danych.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/skrypt_komunikatow.h"
#include "tools/baza_poczatkowa.h"
#include "util/plik_ini.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class TestPrzegladarki : public QObject {
    Q_OBJECT

    BazaTestowa db;
    // `ini` is the test environment's options file; windows write their size, sort, filter widths
    // and column layout there, and the tests read those entries back.
    Baza &baza() { return db.baza(); }
    PlikIni &ini = db.srodowisko().plikOpcji;
    // Built only in `initTestCase`, after the demo data is in, so the windows start on a filled
    // database.
    std::unique_ptr<Wykazy> wykazy;

    // `krok` drives the next list window that opens above `ponad`; a window it leaves open
    // is cancelled.
    static void wOknie(const std::function<void(TPrzegladarka &)> &krok, QWidget *ponad = nullptr)
    {
        // The callback is registered before the window exists; `GdyOtwarte` runs it once a window
        // opens above `ponad`.
        GdyOtwarte(
            [krok](QWidget *okno) {
                auto &p = *qobject_cast<TPrzegladarka *>(okno);
                // The guard runs even when a `QVERIFY` or `QCOMPARE` in `krok` returns early, so a
                // failed check still closes the window and the test does not hang.
                auto zamknij = qScopeGuard([&p] {
                    if (p.isVisible())
                        p.reject();
                });
                // Key clicks in `krok` only reach the window once it is active.
                QVERIFY(QTest::qWaitForWindowActive(&p));
                krok(p);
            },
            ponad);
    }
    // Opens a window with `otworz` for `krok`; returns what the window returned.
    int pokaz(const std::function<int()> &otworz, const std::function<void(TPrzegladarka &)> &krok)
    {
        // The step must be registered first, because `otworz` returns only after the window has
        // closed.
        wOknie(krok);
        return otworz();
    }
    // The editor that an action opens, driven by `krok`, cancelled unless `krok` closed it.
    static void wEdytorze(const std::function<void(TForm_EdycjaTabeli &)> &krok, QWidget *ponad)
    {
        GdyOtwarte(
            [krok](QWidget *okno) {
                auto &e = *qobject_cast<TForm_EdycjaTabeli *>(okno);
                krok(e);
                // A failed check inside `krok` returns only from `krok`, so this cancel still runs
                // and closes the editor.
                if (e.isVisible())
                    e.aAnuluj()->trigger();
            },
            ponad);
    }
    static QString komorka(TPrzegladarka &p, int wiersz, const QString &pole)
    {
        // `kolumnaPola` maps a field name to its grid column, and the text returned is what the
        // grid shows, such as joined names or a price formatted as "395,00".
        const ModelZbioru *m = p.siatka()->model();
        return m->index(wiersz, m->kolumnaPola(pole)).data().toString();
    }
    static QString wartoscEdytora(TForm_EdycjaTabeli &e, const QString &pole)
    {
        // The editor lists one row per field; `wierszPola` finds the row that holds `pole`.
        return e.model()->wiersz(e.model()->wierszPola(pole)).wartosc;
    }
    // Reads the first value of the query's result as an int; used for counts, IDs and minimums.
    int liczba(const QString &sql) { return JednaWartosc(baza(), sql).toInt(); }

private slots:
    void initTestCase()
    {
        // The employee with ID 1 is inserted and committed before the generators are aligned and
        // the demo data is added.
        Wykonaj(baza(),
                "insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, UPRAW, AKTYW) values (1, 'Administrator', 'admin', 'x', 'A', 'T')");
        baza().zatwierdzZachowujac();
        WyrownajGeneratory(baza());
        DodajDaneDemo(baza(), "x");
        wykazy = std::make_unique<Wykazy>(db.srodowisko(), nullptr);
    }

    // The grid's model follows its dataset by itself: a posted insert, a posted edit, a
    // delete, a refresh that finds its row gone and a reopen each reach the view as such,
    // and every step passes Qt's model checks.
    void theModelFollowsItsDataset()
    {
        // A standalone dataset and model, with no window, so the model's signals can be checked
        // one by one.
        Dataset d(baza());
        InstrukcjeKlientow(d);
        ZapytanieKlientow("ID").ustaw(d);
        ModelZbioru model(d, {Kolumna("ID", "", 60), Kolumna("NAZWA", "Nazwa", 200)});
        // The tester is attached before the dataset opens, so every later change is checked
        // against Qt's model rules.
        QAbstractItemModelTester sprawdzanie(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy wstawione(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy usuniete(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy zmienione(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy odnowione(&model, &QAbstractItemModel::modelReset);

        // Opening arrives as a single reset, not as row inserts.
        d.otworz();
        QCOMPARE(odnowione.count(), 1);
        const int klientow = model.rowCount();
        QCOMPARE(klientow, d.liczbaWierszy());
        // Each appended and saved row gives its own `rowsInserted`, at the end: the two new rows
        // sit at `klientow` and `klientow + 1`.
        for (const char *nazwa : {"Pierwszy nowy", "Drugi nowy"}) {
            d.dolacz();
            d.ustawWartosc("NAZWA", QString(nazwa));
            d.zapisz();
        }
        QCOMPARE(wstawione.count(), 2);
        QCOMPARE(model.rowCount(), klientow + 2);
        QCOMPARE(model.index(klientow + 1, 1).data().toString(), QString("Drugi nowy"));

        // The current row is still the second new one, so the edit lands at `klientow + 1` and
        // shows up as one `dataChanged`.
        d.edytuj();
        d.ustawWartosc("NAZWA", QString("Zmieniony"));
        d.zapisz();
        QCOMPARE(zmienione.count(), 1);
        QCOMPARE(model.index(klientow + 1, 1).data().toString(), QString("Zmieniony"));

        // Deleting row `klientow + 1` leaves the first new row, at `klientow`, as the current one.
        d.usun();
        QCOMPARE(usuniete.count(), 1);
        QCOMPARE(d.biezacy(), klientow);
        // The row is deleted straight in the table, bypassing the dataset, so the refresh finds it
        // gone and drops it: a second `rowsRemoved`, and the count is back to `klientow`.
        Wykonaj(baza(), "delete from KLIENCI where ID = :ID", {{"ID", d.wartosc("ID")}});
        d.odswiezWiersz();
        QCOMPARE(usuniete.count(), 2);
        QCOMPARE(model.rowCount(), klientow);

        // Closing is a second reset that leaves no rows.
        d.zamknij();
        QCOMPARE(odnowione.count(), 2);
        QCOMPARE(model.rowCount(), 0);
        // Rolls back both inserts and the deletes, so later tests see only the demo data.
        baza().wycofajZachowujac();
    }

    void worksPriceList()
    {
        SkryptKomunikatow dialogi;
        // The labour ("R") price list relabels the service and supplier columns for that type.
        pokaz([&] { return wykazy->PokazCennik("R"); },
              [&](TPrzegladarka &p) {
                  auto &c = static_cast<TForm_DBCennik &>(p);
                  QCOMPARE(c.windowTitle(), QString::fromUtf8("Cennik robót"));
                  const ModelZbioru *m = c.siatka()->model();
                  QCOMPARE(m->headerData(m->kolumnaPola("USLUGA_ID"), Qt::Horizontal).toString(), QString("Robota"));
                  QCOMPARE(m->headerData(m->kolumnaPola("DOSTAWCA_ID"), Qt::Horizontal).toString(), QString("Wykonawca"));
                  QCOMPARE(c.zbior().liczbaWierszy(), liczba("select count(*) from DB_CENNIK where TYPMR = 'R'"));
                  for (int w = 0; w < c.zbior().liczbaWierszy(); ++w) {
                      QCOMPARE(c.zbior().wartosc(w, c.zbior().indeksPola("TYPMR")).toString(), QString("R"));
                      // The ID column shows the row's position, 1 to n, not the key.
                      QCOMPARE(komorka(c, w, "ID"), QString::number(w + 1));
                  }
                  QCOMPARE(c.FiltrUsluga()->placeholderText(), QString("Robota"));
                  QStringList jednostki;
                  for (int i = 0; i < c.FiltrJM()->count(); ++i)
                      jednostki << c.FiltrJM()->itemText(i);
                  // The unit filter offers the units found in this list, in this order.
                  QCOMPARE(jednostki, QStringList({"kg", "m2", "m3", "pkt"}));
                  // the numbering column does not sort
                  DwuklikNaglowka(c.siatka()->widok()->horizontalHeader(), 0);
                  // Column 0 is the numbering column, so the double click leaves the window's own
                  // sort, by service.
                  QCOMPARE(c.Sortowanie(), QString("USLUGA_ID"));
              });
        // An unknown type still opens, with a placeholder title and no rows.
        pokaz([&] { return wykazy->PokazCennik("X"); },
              [&](TPrzegladarka &p) {
                  QCOMPARE(p.windowTitle(), QString("Cennik ???"));
                  QCOMPARE(p.zbior().liczbaWierszy(), 0);
              });
        // No message box may appear in either window.
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    void priceListFilters()
    {
        SkryptKomunikatow dialogi;
        // The supplier with the lowest ID among the material suppliers; the pick step below must
        // find and choose it.
        const int hurtownia = liczba("select min(ID) from DB_DOSTAWCY where TYPMR = 'M'");
        pokaz([&] { return wykazy->PokazCennik("M"); },
              [&](TPrzegladarka &p) {
                  auto &c = static_cast<TForm_DBCennik &>(p);
                  const int wszystkie = c.zbior().liczbaWierszy();
                  c.FiltrUsluga()->setFocus();
                  QTest::keyClicks(c.FiltrUsluga(), "BETON");
                  // the list follows after half a second
                  QCOMPARE(c.zbior().liczbaWierszy(), wszystkie);
                  // `QTRY_COMPARE` waits for the delayed filter, which leaves two rows matching
                  // the text.
                  QTRY_COMPARE(c.zbior().liczbaWierszy(), 2);
                  c.FiltrJM()->lineEdit()->setFocus();
                  c.FiltrJM()->setEditText("m3");
                  // Return applies the unit filter at once and moves the focus to the grid; "m3"
                  // keeps both rows.
                  QTest::keyClick(c.FiltrJM()->lineEdit(), Qt::Key_Return);
                  QCOMPARE(c.zbior().liczbaWierszy(), 2);
                  QVERIFY(c.siatka()->widok()->hasFocus());

                  // the supplier filter is chosen in the suppliers' pick window
                  wOknie(
                      [&](TPrzegladarka &d) {
                          // This pick window opens above the price list when the filter's choose
                          // button is clicked below; Return picks the located supplier.
                          QCOMPARE(d.windowTitle(), QString("Hurtownie"));
                          QVERIFY(ZnajdzRekord(d.zbior(), "ID", hurtownia, true));
                          QTest::keyClick(d.siatka()->widok(), Qt::Key_Return);
                      },
                      &c);
                  c.FiltrDostawca()->przyciskWyboru()->click();
                  // The filter keeps the chosen ID, and its clear button turns on.
                  QCOMPARE(c.FiltrDostawca()->id(), hurtownia);
                  QVERIFY(c.FiltrDostawca()->przyciskCzyszczenia()->isEnabled());
                  QCOMPARE(c.zbior().liczbaWierszy(), 1);
                  // The supplier column shows the joined supplier name, which is the same text the
                  // filter shows.
                  QCOMPARE(komorka(c, 0, "DOSTAWCA_ID"), c.FiltrDostawca()->tekst());
                  QCOMPARE(komorka(c, 0, "CENA"), QString("395,00"));

                  // Clearing sets the ID back to 0 and brings back the two rows that match the
                  // name filter.
                  c.FiltrDostawca()->przyciskCzyszczenia()->click();
                  QCOMPARE(c.FiltrDostawca()->id(), 0);
                  QCOMPARE(c.zbior().liczbaWierszy(), 2);

                  // an apostrophe is just a letter of the name
                  c.FiltrUsluga()->setFocus();
                  // The apostrophe must not break the query: the dataset stays open and simply
                  // finds no row.
                  c.FiltrUsluga()->setText("o'brien");
                  QTest::keyClick(c.FiltrUsluga(), Qt::Key_Return);
                  QVERIFY(c.zbior().otwarty());
                  QCOMPARE(c.zbior().liczbaWierszy(), 0);
                  // With no current row Edit is off, while Add stays on.
                  QVERIFY(!c.aEdytuj->isEnabled());
                  QVERIFY(c.aDodaj->isEnabled());
              });
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    void newPriceStartsWithTheCurrentMaterial()
    {
        SkryptKomunikatow dialogi;
        pokaz([&] { return wykazy->PokazCennik("M"); },
              [&](TPrzegladarka &p) {
                  // Row 2 becomes current; the new price should copy its material.
                  p.zbior().przejdz(2);
                  const QString material = komorka(p, 2, "USLUGA_ID");
                  const int przed = p.zbior().liczbaWierszy();
                  wEdytorze(
                      [&](TForm_EdycjaTabeli &e) {
                          QCOMPARE(e.windowTitle(), QString::fromUtf8("Edycja cennika materiału"));
                          QCOMPARE(wartoscEdytora(e, "USLUGA_ID"), material);
                          // The editor's first row holds the number the new row will get: one past
                          // the current count.
                          QCOMPARE(e.model()->wiersz(0).wartosc, QString::number(przed + 1));
                          // the lists offer only materials and wholesalers
                          QVERIFY(!ElementyListy(e.model()->wiersz(e.model()->wierszPola("USLUGA_ID"))).contains("Betonowanie"));
                          QVERIFY(!ElementyListy(e.model()->wiersz(e.model()->wierszPola("DOSTAWCA_ID"))).contains("Elektro-Instal s.c."));
                          const int dostawca = e.model()->wierszPola("DOSTAWCA_ID");
                          // Role `RolaWyboruListy` with 0 picks the first entry of the supplier
                          // list.
                          e.model()->setData(e.model()->index(dostawca, ModelEdytora::Wartosc), 0, ModelEdytora::RolaWyboruListy);
                          e.model()->setData(e.model()->index(e.model()->wierszPola("CENA"), ModelEdytora::Wartosc), "12,5");
                          e.aOk()->trigger();
                      },
                      &p);
                  p.aDodaj->trigger();
                  // After OK the list grows by one, and the new row, at index `przed`, becomes
                  // current.
                  QCOMPARE(p.zbior().liczbaWierszy(), przed + 1);
                  // the new row shows its joined names at once
                  QCOMPARE(komorka(p, przed, "USLUGA_ID"), material);
                  QVERIFY(!komorka(p, przed, "USLUGA_JM").isEmpty());
                  QCOMPARE(p.zbior().biezacy(), przed);

                  // on an empty list a new price starts with no material
                  static_cast<TForm_DBCennik &>(p).FiltrUsluga()->setFocus();
                  static_cast<TForm_DBCennik &>(p).FiltrUsluga()->setText("zzz");
                  QTest::keyClick(static_cast<TForm_DBCennik &>(p).FiltrUsluga(), Qt::Key_Return);
                  // "zzz" leaves the list empty, so there is no current material to copy.
                  wEdytorze([&](TForm_EdycjaTabeli &e) { QCOMPARE(wartoscEdytora(e, "USLUGA_ID"), QString()); }, &p);
                  p.aDodaj->trigger();
              });
        // Only one material price of 12.5 exists, so the row was saved once, with type M.
        QCOMPARE(liczba("select count(*) from DB_CENNIK where CENA = 12.5 and TYPMR = 'M'"), 1);
    }

    void newMaterialStartsWithTheCurrentUnit()
    {
        SkryptKomunikatow dialogi;
        pokaz([&] { return wykazy->PokazUslugi("M"); },
              [&](TPrzegladarka &p) {
                  // Makes a row with unit "kg" current; the new material should copy that unit.
                  QVERIFY(ZnajdzRekord(p.zbior(), "JM", "kg", true));
                  wEdytorze(
                      [&](TForm_EdycjaTabeli &e) {
                          QCOMPARE(e.windowTitle(), QString::fromUtf8("Edycja danych materiału"));
                          QCOMPARE(wartoscEdytora(e, "JM"), QString("kg"));
                          // the unit list holds the units of materials only
                          QVERIFY(!e.model()->wiersz(e.model()->wierszPola("JM")).linie().contains("pkt"));
                          e.model()->setData(e.model()->index(e.model()->wierszPola("NAZWA"), ModelEdytora::Wartosc), "Gwoździe");
                          e.aOk()->trigger();
                      },
                      &p);
                  p.aDodaj->trigger();
              });
        // `JM || TYPMR` gives "kgM": the unit came from the current row and the type from the
        // window's "M".
        QCOMPARE(JednaWartosc(baza(), "select JM || TYPMR from DB_USLUGI where NAZWA = 'Gwoździe'").toString(), QString("kgM"));
    }

    void deleting()
    {
        SkryptKomunikatow dialogi;
        // Suppliers are counted so the refused delete can be checked to have changed nothing.
        const int dostawcow = liczba("select count(*) from DB_DOSTAWCY");
        pokaz([&] { return wykazy->PokazDostawcow("M"); },
              [&](TPrzegladarka &p) {
                  // Picks the supplier of some price row, so the delete is refused with one
                  // message and no question.
                  QVERIFY(ZnajdzRekord(p.zbior(), "ID", liczba("select min(DOSTAWCA_ID) from DB_CENNIK"), true));
                  p.aUsun->trigger();
              });
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].tresc, QString::fromUtf8("Nie można usunąć wpisu ponieważ posiada powiązania w bazie danych."));
        QCOMPARE(liczba("select count(*) from DB_DOSTAWCY"), dostawcow);

        // a price row goes after the question, which has no instruction line
        const int cen = liczba("select count(*) from DB_CENNIK");
        dialogi.pokazane.clear();
        // The queued answer confirms the question that the delete asks.
        dialogi.odpowiedzi << WynikTak;
        pokaz([&] { return wykazy->PokazCennik("R"); },
              [&](TPrzegladarka &p) {
                  const int wierszy = p.zbior().liczbaWierszy();
                  p.aUsun->trigger();
                  QCOMPARE(p.zbior().liczbaWierszy(), wierszy - 1);
              });
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].tresc, QString("Czy na pewno usunąć wybrany wpis?"));
        // The question comes with an empty header line.
        QCOMPARE(dialogi.pokazane[0].naglowek, QString());
        QCOMPARE(liczba("select count(*) from DB_CENNIK"), cen - 1);
    }

    void deletingWhatAnotherWorkstationDeleted()
    {
        SkryptKomunikatow dialogi;
        // Committed, so the second connection below sees the row and can delete it.
        Wykonaj(baza(), "insert into KLIENCI (ID, NAZWA) values (gen_id(GEN_KLIENCI_ID, 1), 'Do usunięcia')");
        baza().zatwierdzZachowujac();
        pokaz([&] { return wykazy->PokazKlientow(); },
              [&](TPrzegladarka &p) {
                  QVERIFY(ZnajdzRekord(p.zbior(), "NAZWA", QString::fromUtf8("Do usunięcia"), true));
                  const int wierszy = p.zbior().liczbaWierszy();
                  // A second connection stands in for another workstation; it deletes and commits
                  // the row the window still shows.
                  Baza druga;
                  db.polaczDrugie(druga);
                  Wykonaj(druga, "delete from KLIENCI where NAZWA = 'Do usunięcia'");
                  druga.zatwierdz();
                  // Yes to the question; the delete then fails in the database, yet the row still
                  // leaves the list.
                  dialogi.odpowiedzi << WynikTak;
                  p.aUsun->trigger();
                  QCOMPARE(p.zbior().liczbaWierszy(), wierszy - 1);
              });
        // Two messages: the question, whose header is the row's name, then an error with its own
        // header.
        QCOMPARE(dialogi.pokazane.size(), 2);
        QCOMPARE(dialogi.pokazane[0].naglowek, QString::fromUtf8("Do usunięcia"));
        QCOMPARE(dialogi.pokazane[1].naglowek, QString::fromUtf8("Błąd: UDM.UR.224"));
    }

    void pickModeKeys()
    {
        SkryptKomunikatow dialogi;
        // The ID passed in preselects this material, so no search is needed.
        const int id = liczba("select ID from DB_USLUGI where NAZWA = 'Piasek płukany 0-2 mm'");
        // Enter chooses the preselected row and closes
        const int wybrany = pokaz([&] { return wykazy->PokazUslugi("M", TPrzegladarka::Wybor, id); },
                                  [&](TPrzegladarka &p) {
                                      // The preselected row is current on opening, and Choose is
                                      // enabled.
                                      QCOMPARE(p.zbior().wartosc("ID").toInt(), id);
                                      QVERIFY(p.aWybor->isEnabled());
                                      QTest::keyClick(p.siatka()->widok(), Qt::Key_Return);
                                  });
        // The window returns the chosen ID, and `wybor()` keeps the name and unit of the chosen
        // row.
        QCOMPARE(wybrany, id);
        QCOMPARE(wykazy->Uslugi().wybor().nazwa, QString::fromUtf8("Piasek płukany 0-2 mm"));
        QCOMPARE(wykazy->Uslugi().wybor().jm, QString("t"));

        // Ctrl+Enter edits; Esc in the search bar closes only the bar; a second Esc cancels
        const int anulowany = pokaz([&] { return wykazy->PokazUslugi("M", TPrzegladarka::Wybor, id); },
                                    [&](TPrzegladarka &p) {
                                        bool edytowano = false;
                                        wEdytorze([&](TForm_EdycjaTabeli &) { edytowano = true; }, &p);
                                        // Ctrl+Return opens the editor without choosing; the
                                        // window stays open and is waited on until it is active
                                        // again.
                                        QTest::keyClick(p.siatka()->widok(), Qt::Key_Return, Qt::ControlModifier);
                                        QVERIFY(edytowano);
                                        QVERIFY(p.isVisible());
                                        QVERIFY(QTest::qWaitForWindowActive(&p));
                                        // Ctrl+F opens the search bar and moves the focus into its
                                        // field.
                                        QTest::keyClick(p.siatka()->widok(), Qt::Key_F, Qt::ControlModifier);
                                        QVERIFY(p.siatka()->szukanieWidoczne());
                                        QVERIFY(p.siatka()->poleSzukania()->hasFocus());
                                        // Esc in the field hides the bar and unchecks the search
                                        // action, but the window stays.
                                        QTest::keyClick(p.siatka()->poleSzukania(), Qt::Key_Escape);
                                        QVERIFY(!p.siatka()->szukanieWidoczne());
                                        QVERIFY(!p.aSzukaj->isChecked());
                                        QVERIFY(p.isVisible());
                                        // Esc in the grid cancels the pick.
                                        QTest::keyClick(p.siatka()->widok(), Qt::Key_Escape);
                                        QVERIFY(!p.isVisible());
                                    });
        // A cancelled pick returns 0 and clears the stored choice.
        QCOMPARE(anulowany, 0);
        QCOMPARE(wykazy->Uslugi().wybor().id, 0);
    }

    void browseModeKeys()
    {
        SkryptKomunikatow dialogi;
        pokaz([&] { return wykazy->PokazDostawcow("R"); },
              [&](TPrzegladarka &p) {
                  // Browse mode: the window opens with no pick arguments.
                  auto &d = static_cast<TForm_DBDostawcy &>(p);
                  bool edytowano = false;
                  wEdytorze(
                      [&](TForm_EdycjaTabeli &e) {
                          edytowano = true;
                          QCOMPARE(e.windowTitle(), QString("Edycja danych wykonawcy"));
                      },
                      &p);
                  // In browse mode Return edits the current row instead of choosing it.
                  QTest::keyClick(d.siatka()->widok(), Qt::Key_Return);
                  QVERIFY(edytowano);
                  QVERIFY(QTest::qWaitForWindowActive(&d));
                  // Esc does nothing while browsing
                  QTest::keyClick(d.siatka()->widok(), Qt::Key_Escape);
                  QVERIFY(d.isVisible());
                  // in a filter, Enter and Ins are the field's keys
                  d.FiltrNazwa()->setFocus();
                  // While a filter field has the focus, Edit and Add lose their shortcuts, so
                  // Return and Insert reach the field.
                  QVERIFY(d.aEdytuj->shortcuts().isEmpty());
                  QVERIFY(d.aDodaj->shortcut().isEmpty());
                  d.siatka()->widok()->setFocus();
                  QVERIFY(d.siatka()->widok()->hasFocus());
                  // With the focus back on the grid, Insert again belongs to Add.
                  QCOMPARE(d.aDodaj->shortcut(), QKeySequence(Qt::Key_Insert));
              });
    }

    void sortingByAHeaderDoubleClick()
    {
        SkryptKomunikatow dialogi;
        pokaz([&] { return wykazy->PokazDostawcow("M"); },
              [&](TPrzegladarka &p) {
                  QHeaderView *naglowek = p.siatka()->widok()->horizontalHeader();
                  // The first name in the ascending order should end up last after the reversal.
                  const QString pierwszy = komorka(p, 0, "NAZWA");
                  DwuklikNaglowka(naglowek, 1);
                  QCOMPARE(p.Sortowanie(), QString("NAZWA desc"));
                  QCOMPARE(naglowek->sortIndicatorSection(), 1);
                  QCOMPARE(naglowek->sortIndicatorOrder(), Qt::DescendingOrder);
                  QCOMPARE(komorka(p, p.zbior().liczbaWierszy() - 1, "NAZWA"), pierwszy);
                  // Sorting does not move the numbering: row 0 still shows 1.
                  QCOMPARE(komorka(p, 0, "ID"), QString("1"));
                  DwuklikNaglowka(naglowek, 1);
                  // A second double click on the same column turns the sort back to ascending.
                  QCOMPARE(p.Sortowanie(), QString("NAZWA"));
                  DwuklikNaglowka(naglowek, 1);
              });
        QCOMPARE(ini.czytajTekst("TForm_DBDostawcy", "OrderBy", ""), QString("NAZWA desc"));

        // the clients sort by their first column too
        pokaz([&] { return wykazy->PokazKlientow(); },
              [&](TPrzegladarka &p) {
                  // The clients have no numbering column, so one double click on ID reverses the
                  // default ID order.
                  DwuklikNaglowka(p.siatka()->widok()->horizontalHeader(), 0);
                  QCOMPARE(p.Sortowanie(), QString("ID desc"));
              });
    }

    // The mouse on the header: beside the last column a double click changes nothing; on a
    // column it sorts by that column, the numbering column of the TYPMR-split lists aside.
    void headerDoubleClicksByTheMouse_data()
    {
        QTest::addColumn<int>("okno");
        QTest::addColumn<bool>("sortujePierwsza");
        QTest::newRow("price list") << 0 << false;
        QTest::newRow("suppliers") << 1 << false;
        QTest::newRow("materials") << 2 << false;
        QTest::newRow("clients") << 3 << true;
        QTest::newRow("employees") << 4 << true;
    }
    void headerDoubleClicksByTheMouse()
    {
        QFETCH(int, okno);
        QFETCH(bool, sortujePierwsza);
        // Same order as the data rows: price list, suppliers, materials, clients, employees.
        const std::function<int()> otworz[] = {[&] { return wykazy->PokazCennik("M"); }, [&] { return wykazy->PokazDostawcow("M"); },
                                               [&] { return wykazy->PokazUslugi("M"); }, [&] { return wykazy->PokazKlientow(); },
                                               [&] { return wykazy->PokazPracownikow(); }};
        SkryptKomunikatow dialogi;
        QString sekcja, przed;
        pokaz(otworz[okno], [&](TPrzegladarka &p) {
            // The options section is the object name with a "T" prefix, as in "TForm_DBDostawcy".
            sekcja = u'T' + p.objectName();
            przed = p.Sortowanie();
            // The window is widened until the header ends more than 10 pixels short of the
            // viewport, leaving empty space to the right of the last column.
            p.resize(1600, 500);
            QHeaderView *naglowek = p.siatka()->widok()->horizontalHeader();
            QTRY_VERIFY(naglowek->length() + 10 < naglowek->viewport()->width());
            // Section -1 stands for the empty space; that double click keeps the sort and the
            // dataset open.
            DwuklikNaglowka(naglowek, -1);
            QCOMPARE(p.Sortowanie(), przed);
            QVERIFY(p.zbior().otwarty());
            // Each column in turn: its double click must sort by that column's field and move the
            // indicator there.
            for (int k = 0; k < naglowek->count(); ++k) {
                const QString teraz = p.Sortowanie();
                DwuklikNaglowka(naglowek, k);
                if (k == 0 && !sortujePierwsza) {
                    QCOMPARE(p.Sortowanie(), teraz);
                    continue;
                }
                // `CzytajSortowanie` splits the sort text, so "NAZWA desc" and "NAZWA" both give
                // the field "NAZWA".
                QCOMPARE(CzytajSortowanie(p.Sortowanie()).pole, p.siatka()->model()->kolumny()[k].FieldName);
                QCOMPARE(naglowek->sortIndicatorSection(), k);
            }
            QVERIFY(dialogi.pokazane.isEmpty());
        });
        // The other tests start from the window's own sort.
        ini.zapiszTekst(sekcja, "OrderBy", przed);
        wykazy->CzytajUstawienia();
    }

    // A browser has no maximise button; maximised all the same (by the window manager), it
    // keeps the size it last had in the normal state, not the screen's.
    void aMaximisedWindowKeepsItsNormalSize()
    {
        SkryptKomunikatow dialogi;
        pokaz([&] { return wykazy->PokazKlientow(); },
              [&](TPrzegladarka &p) {
                  // The window offers no maximise button.
                  QVERIFY(!(p.windowFlags() & Qt::WindowMaximizeButtonHint));
                  p.resize(710, 430);
              });
        // The size from the normal state is saved on close.
        QCOMPARE(ini.czytajLiczbe("TForm_Klienci", "Width", 0), 710);
        pokaz([&] { return wykazy->PokazKlientow(); },
              [&](TPrzegladarka &p) {
                  // Maximised from outside; the check waits until the window really is larger.
                  p.setWindowState(Qt::WindowMaximized);
                  QTRY_VERIFY(p.isMaximized() && p.width() > 710);
              });
        // The maximised size is not saved; the stored size stays 710 by 430.
        QCOMPARE(ini.czytajLiczbe("TForm_Klienci", "Width", 0), 710);
        QCOMPARE(ini.czytajLiczbe("TForm_Klienci", "Height", 0), 430);
        // the next start
        Wykazy nowe(db.srodowisko(), nullptr);
        // A new `Wykazy` built from the same options file restores that size.
        QCOMPARE(nowe.Klienci().size(), QSize(710, 430));
    }

    void layoutKeptInTheOptionsFile()
    {
        SkryptKomunikatow dialogi;
        // A sort that is a column name followed by extra text.
        ini.zapiszTekst("TForm_DBUslugi", "OrderBy", "NAZWA; drop table X");
        wykazy->CzytajUstawienia();
        pokaz([&] { return wykazy->PokazUslugi("M"); },
              [&](TPrzegladarka &p) {
                  // a hand-edited sort that is no column is not used
                  QCOMPARE(p.Sortowanie(), QString("NAZWA"));
                  QHeaderView *naglowek = p.siatka()->widok()->horizontalHeader();
                  // `moveSection` takes visual positions: column 2 moves to position 1, while
                  // moving to position 0 is refused.
                  naglowek->moveSection(2, 1);
                  naglowek->moveSection(1, 0); // the first column stays first
                  QCOMPARE(naglowek->logicalIndex(0), 0);
                  naglowek->resizeSection(1, 222);
                  p.resize(700, 420);
                  auto *filtr = qobject_cast<PoleFiltra *>(static_cast<TForm_DBUslugi &>(p).FiltrNazwa()->parentWidget());
                  filtr->ustawSzerokosc(900); // no wider than 400
              });
        // The unresized unit filter is saved at its own width, 80.
        QCOMPARE(ini.czytajLiczbe("TForm_DBUslugi", "FiltrNazwaSzer", 0), 400);
        QCOMPARE(ini.czytajLiczbe("TForm_DBUslugi", "FiltrJednMiarySzer", 0), 80);
        // The grid section holds one width per field, plus row height and zoom.
        QCOMPARE(ini.klucze("Form_DBUslugi_DBGrid1"), QStringList({"ID", "JM", "NAZWA", "RowHeights", "ZoomFactor"}));
        QCOMPARE(ini.czytajLiczbe("Form_DBUslugi_DBGrid1", "NAZWA", 0), 222);
        QCOMPARE(ini.czytajLiczbe("TForm_DBUslugi", "Width", 0), 700);

        // a new start reads it back
        Wykazy nowe(db.srodowisko(), nullptr);
        QHeaderView *naglowek = nowe.Uslugi().siatka()->widok()->horizontalHeader();
        // Read back, visual position 1 holds logical column 2, as the moves left it.
        QCOMPARE(naglowek->logicalIndex(1), 2);
        QCOMPARE(naglowek->sectionSize(1), 222);
        QCOMPARE(nowe.Uslugi().width(), 700);
    }

    void clientsList()
    {
        SkryptKomunikatow dialogi;
        // The client is found by its address, so the test does not rest on its generated ID.
        const int id = liczba("select ID from KLIENCI where ADRES like '%Żółkiewka'");
        const int wybrany = pokaz(
            [&] { return wykazy->PokazKlientow(TPrzegladarka::Wybor, id); },
            [&](TPrzegladarka &p) {
                auto &k = static_cast<TForm_Klienci &>(p);
                // The add action for this window is enabled in pick mode.
                QVERIFY(k.aDodajGUS->isEnabled());
                QCOMPARE(komorka(k, k.zbior().biezacy(), "ADRES"), QString::fromUtf8("ul. Szkolna 2, 22-335 Żółkiewka"));
                QCOMPARE(komorka(k, k.zbior().biezacy(), "ID"), QString::number(id));
                // Copy puts the current row on the clipboard as tab-separated fields, ID first,
                // with empty fields kept.
                k.aKopiuj->trigger();
                QCOMPARE(QApplication::clipboard()->text(),
                         QString::fromUtf8("%1\tGminny Ośrodek Kultury w Żółkiewce\tul. Szkolna 2, 22-335 Żółkiewka\t\tp. Jędrzejewska\t")
                             .arg(id));
                // Enter chooses whatever has the focus
                k.aSzukaj2->trigger();
                // Return in the search field chooses the current row, as it would in the grid.
                QTest::keyClick(k.siatka()->poleSzukania(), Qt::Key_Return);
            });
        QCOMPARE(wybrany, id);
        // The chosen address has the comma of the one-line grid text turned into a CR LF line
        // break.
        QCOMPARE(wykazy->Klienci().wybor().adres, QString::fromUtf8("ul. Szkolna 2\r\n22-335 Żółkiewka"));

        // `CzytajKlienta` fills the stored choice from the database without opening the window.
        wykazy->CzytajKlienta(id);
        QCOMPARE(wykazy->Klienci().wybor().id, id);
        QCOMPARE(wykazy->Klienci().wybor().nazwa, QString::fromUtf8("Gminny Ośrodek Kultury w Żółkiewce"));
        // An ID that does not exist empties the choice, with no message.
        wykazy->CzytajKlienta(999999);
        QCOMPARE(wykazy->Klienci().wybor().id, 0);
        QCOMPARE(wykazy->Klienci().wybor().nazwa, QString());
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    void searchBar()
    {
        SkryptKomunikatow dialogi;
        pokaz([&] { return wykazy->PokazUslugi("M"); },
              [&](TPrzegladarka &p) {
                  p.aSzukaj->trigger();
                  QVERIFY(p.siatka()->szukanieWidoczne());
                  QTest::keyClicks(p.siatka()->poleSzukania(), "portland");
                  QLabel *wynik = p.siatka()->findChild<QLabel *>();
                  // The label shows the current match and the number of matches; "portland" has
                  // one, and that row becomes current.
                  QCOMPARE(wynik->text(), QString("(1 z 1)"));
                  QCOMPARE(komorka(p, p.zbior().biezacy(), "NAZWA"), QString("Cement portlandzki CEM I 42,5"));
                  QTest::keyClicks(p.siatka()->poleSzukania(), "x");
                  QCOMPARE(wynik->text(), QString("(0 z 0)"));
                  // `setText` does not emit `textEdited`, so the signal the search listens to is
                  // emitted by hand.
                  p.siatka()->poleSzukania()->setText("worek");
                  emit p.siatka()->poleSzukania()->textEdited("worek");
                  // "worek" gives five matches, with the first one current.
                  QCOMPARE(wynik->text(), QString("(1 z 5)"));
                  const int pierwszy = p.zbior().biezacy();
                  // Down in the search field moves on to a later match.
                  QTest::keyClick(p.siatka()->poleSzukania(), Qt::Key_Down);
                  QVERIFY(p.zbior().biezacy() > pierwszy);
                  p.aSzukaj->trigger();
                  QVERIFY(!p.siatka()->szukanieWidoczne());
              });
    }
};

QTEST_MAIN(TestPrzegladarki)
#include "tst_przegladarki.moc"
