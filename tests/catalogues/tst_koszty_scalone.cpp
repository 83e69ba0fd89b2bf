/*
 * Qt Test suite for the merged-costs catalogue window, run against a test database. Each test
 * opens the window through Wykazy, either to manage the catalogue or to pick groups, and drives it
 * inside a callback registered by gdyOtwarte. After the window closes, the test checks the tree
 * model, the rows written to the database, and the message boxes recorded by SkryptKomunikatow.
 * initTestCase creates the materials and works once. init rebuilds the stages, groups and
 * positions before every test, and the `id` map stays keyed by fixture name so queries can find
 * those rows again.
 */
#include "okna_testowe.h"

#include "catalogues/core/wiersze_edytora.h"
#include "catalogues/windows/form_dbkosztyscalone.h"
#include "catalogues/windows/form_edycjatabeli.h"
#include "catalogues/windows/model_drzewa_kosztow.h"
#include "catalogues/windows/model_edytora.h"
#include "catalogues/windows/widok_drzewa_kosztow.h"
#include "catalogues/windows/wykazy.h"
#include "db/uslugi_danych.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/skrypt_komunikatow.h"
#include "util/plik_ini.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using A = AkcjaDrzewa;

// Holds the test database, the Wykazy that opens windows, and the ids of every fixture row stored
// under its name; each private slot is run by QTest as one test case.
class TestKosztyScalone : public QObject {
    Q_OBJECT

    BazaTestowa db;
    Baza &baza() { return db.baza(); }
    // Created once in initTestCase and kept for the whole run, so every test opens its window
    // through the same Wykazy.
    std::unique_ptr<Wykazy> wykazy;
    // Taken from wykazy once; the cancelled-pick test reads WybraneGrupy from it after the window
    // has closed.
    TForm_DBKosztyScalone *okno = nullptr;
    // IDs of the fixture, by name.
    QHash<QString, int> id;

    // Takes the next id from generator GEN_<tabela>_ID, builds an insert with one named parameter
    // per column, binds the values and commits. For example, wstaw("DB_ETAPY", {{"NAZWA", n},
    // {"KOLEJ", 1}}) runs "insert into DB_ETAPY (ID, NAZWA, KOLEJ) values (:ID, :NAZWA, :KOLEJ)"
    // and returns the new id.
    int wstaw(const QString &tabela, std::vector<std::pair<QString, QVariant>> wartosci)
    {
        const int nowe = baza().nastepnyId("GEN_" + tabela + "_ID");
        QStringList kolumny{"ID"}, parametry{":ID"};
        for (const auto &w : wartosci) {
            kolumny << w.first;
            parametry << ':' + w.first;
        }
        // ID is appended only after the loop, because the column and parameter lists already start
        // with it; wartosci is a by-value copy, so the caller's list is untouched.
        wartosci.emplace_back("ID", nowe);
        Wykonaj(baza(), QString("insert into %1 (%2) values (%3)").arg(tabela, kolumny.join(", "), parametry.join(", ")), wartosci);
        // Commits at once, so the row is stored before any window reads the tables.
        baza().zatwierdzZachowujac();
        return nowe;
    }
    // Runs one statement and commits it; used for DDL, deletes and fixture inserts that need no
    // generated id.
    void sql(const QString &tekst)
    {
        Wykonaj(baza(), tekst);
        baza().zatwierdzZachowujac();
    }
    // Returns the first value of the query as an int; used for counts and KOLEJ checks.
    int liczba(const QString &zapytanie) { return JednaWartosc(baza(), zapytanie).toInt(); }

    // Runs `krok` in the window that opens next; cancels it unless `krok` closed it.
    static void gdyOtwarte(const std::function<void(TForm_DBKosztyScalone &)> &krok)
    {
        // Registers the callback for the next window of this type. The scope guard runs after
        // krok, even when a failed QVERIFY returns early from the lambda, and rejects the window
        // if it is still visible.
        GdyOtwarte<TForm_DBKosztyScalone>([krok](TForm_DBKosztyScalone *o) {
            auto zamknij = qScopeGuard([o] {
                if (o->isVisible())
                    o->reject();
            });
            // Key clicks sent before the window is active could miss it, so the callback waits
            // first.
            QVERIFY(QTest::qWaitForWindowActive(o));
            krok(*o);
        });
    }
    // The callback must be registered before PokazKosztyScalone, because that call shows the
    // window. It returns the call's result, for example QDialog::Rejected in the cancelled pick.
    int pokaz(int tryb, const QList<TEleEG> &obecne, const std::function<void(TForm_DBKosztyScalone &)> &krok)
    {
        gdyOtwarte(krok);
        return wykazy->PokazKosztyScalone(tryb, obecne);
    }
    // Opens in management mode, with no groups already in use.
    void zarzadzaj(const std::function<void(TForm_DBKosztyScalone &)> &krok) { pokaz(Zarzadzanie, {}, krok); }

    // Writes into the Wartosc column of the editor row for the named field. Passing
    // RolaWyboruListy sets a list field by entry index, so 1 selects "Stal" from the list {"Beton
    // B20", "Stal"}.
    static void ustawWEdytorze(TForm_EdycjaTabeli &e, const QString &pole, const QVariant &wartosc, int rola = Qt::EditRole)
    {
        e.model()->setData(e.model()->index(e.model()->wierszPola(pole), ModelEdytora::Wartosc), wartosc, rola);
    }
    // Returns a reference into the editor's model, so it is read only while the editor is open.
    static const WierszEdytora &wierszEdytora(TForm_EdycjaTabeli &e, const QString &pole)
    {
        return e.model()->wiersz(e.model()->wierszPola(pole));
    }

    // Walks the nodes from Pierwszy through Nastepny and returns the first node whose first text
    // matches, or nullptr; fixture names are distinct, so the first match is the only one.
    static const WezelKosztow *wezel(TForm_DBKosztyScalone &o, const QString &tekst)
    {
        for (const WezelKosztow *w = Pierwszy(o.model()->korzen()); w; w = Nastepny(w))
            if (w->teksty.value(0) == tekst)
                return w;
        return nullptr;
    }
    // Fails the test with the text if no node matches. The tree is focused first because the tree
    // shortcuts act only while it has focus.
    static void wybierz(TForm_DBKosztyScalone &o, const QString &tekst)
    {
        const WezelKosztow *w = wezel(o, tekst);
        QVERIFY2(w, qPrintable(tekst));
        o.drzewo()->setFocus();
        o.drzewo()->wybierz(w);
    }
    // Returns an empty string when no node is current.
    static QString wybrany(TForm_DBKosztyScalone &o)
    {
        const WezelKosztow *w = o.drzewo()->biezacy();
        return w ? w->teksty.value(0) : QString();
    }
    // The top level's texts, and a group's or stage's children's first texts.
    static QStringList teksty(TForm_DBKosztyScalone &o, const QString &rodzic = {})
    {
        // An empty rodzic means the root, whose children are the stages.
        const WezelKosztow *r = rodzic.isEmpty() ? &o.model()->korzen() : wezel(o, rodzic);
        QStringList wynik;
        for (const auto &d : r->dzieci)
            wynik << d->teksty.value(0);
        return wynik;
    }
    // Ticks or unticks through the model's CheckStateRole, the same path a click on the box takes.
    static void zaznacz(TForm_DBKosztyScalone &o, const QString &grupa, bool tak)
    {
        o.model()->setData(o.model()->indeks(wezel(o, grupa)), tak ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

private slots:
    void initTestCase()
    {
        // A position may outlive its material only where the reference is not enforced.
        sql("alter table DB_KSCALONE2 drop constraint FK_DB_KSCALONE2_USLUGI");
        // Inserts a row into PRACOWNICY with fixed ID 1.
        sql("insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, UPRAW, AKTYW) values (1, 'Administrator', 'admin', 'x', 'A', 'T')");
        // Materials have TYPMR M and works R; the id of each is stored under its name.
        for (const auto &[nazwa, jm, typ] : {std::tuple{"Beton B20", "m3", "M"},
                                             {"Stal", "kg", "M"},
                                             {"Betonowanie", "m3", "R"},
                                             {"Murowanie", "m2", "R"},
                                             {"Usunięty", "szt", "M"}})
            id[nazwa] = wstaw("DB_USLUGI", {{"NAZWA", nazwa}, {"JM", jm}, {"TYPMR", typ}});
        // Deleted right after insert, so its id stays in `id` and init can point the position
        // "Sierota" at a material that no longer exists.
        sql(QString("delete from DB_USLUGI where ID = %1").arg(id["Usunięty"]));
        // Built once; okno refers to the same window that every test reopens.
        wykazy = std::make_unique<Wykazy>(db.srodowisko(), nullptr);
        okno = &wykazy->KosztyScalone();
    }

    // Every test starts from the same small tree.
    void init()
    {
        // Every stage is removed, then three are inserted with KOLEJ 1, 2 and 3, which the tree
        // shows as "01.", "02." and "03.".
        sql("delete from DB_ETAPY");
        int kolej = 0;
        for (const char *etap : {"STAN ZEROWY", "STAN SUROWY", "FUNDAMENTY"})
            id[etap] = wstaw("DB_ETAPY", {{"NAZWA", etap}, {"KOLEJ", ++kolej}});
        // Inserts a group under the named stage with its AUTO flag and order. Fundamenty, Ściany
        // and Pusta start with T and Izolacja with N; Pusta gets no positions.
        const auto grupa = [&](const char *etap, const char *nazwa, const char *autoDodaj, int k) {
            id[nazwa] = wstaw("DB_KSCALONE1", {{"ETAP_ID", id[etap]}, {"NAZWA", nazwa}, {"JM", "m3"}, {"AUTO", autoDodaj}, {"KOLEJ", k}});
        };
        grupa("STAN ZEROWY", "Fundamenty", "T", 1);
        grupa("STAN ZEROWY", "Izolacja", "N", 2);
        grupa("STAN SUROWY", "Ściany", "T", 1);
        grupa("STAN SUROWY", "Pusta", "T", 2);
        // Every position gets multiplier 1,5, parsed by TekstNaKwote and shown in the tree as
        // "1,50".
        const auto pozycja = [&](const char *grupa, const char *nazwa, const char *usluga, int k) {
            id[nazwa] = wstaw("DB_KSCALONE2", {{"DB_KSCALONE1_ID", id[grupa]},
                                               {"USLUGA_ID", id[usluga]},
                                               {"NAZWA", nazwa},
                                               {"MNOZNIK", QVariant::fromValue(TekstNaKwote("1,5"))},
                                               {"KOLEJ", k}});
        };
        pozycja("Fundamenty", "Wylanie", "Beton B20", 1);
        pozycja("Fundamenty", "Zbrojenie", "Stal", 2);
        pozycja("Fundamenty", "Praca", "Betonowanie", 3);
        // Its material was deleted in initTestCase, so the tree hides this position.
        pozycja("Fundamenty", "Sierota", "Usunięty", 4);
        pozycja("Izolacja", "Stal 2", "Stal", 1);
        pozycja("Izolacja", "Mur", "Murowanie", 2);
        pozycja("Ściany", "Ściana", "Murowanie", 1);
    }

    void showsTheTree()
    {
        SkryptKomunikatow dialogi;
        zarzadzaj([&](TForm_DBKosztyScalone &o) {
            QCOMPARE(o.windowTitle(), "Koszty scalone");
            // Management mode hides the dialog buttons.
            QVERIFY(!o.przyciski()->isVisible());
            QCOMPARE(teksty(o), (QStringList{"01.  STAN ZEROWY", "02.  STAN SUROWY", "03.  FUNDAMENTY"}));
            // the position whose material was deleted is not shown
            QCOMPARE(teksty(o, "Fundamenty"), (QStringList{"Wylanie", "Zbrojenie", "Praca"}));
            const ModelDrzewaKosztow *m = o.model();
            QStringList naglowki;
            for (int k = 0; k < m->columnCount(); ++k)
                naglowki << m->headerData(k, Qt::Horizontal).toString();
            // The second header starts with a space and is compared exactly.
            QCOMPARE(naglowki, (QStringList{"Nazwa", " Materiał/Robota", "Typ", "Jedn. miary", "Mnożnik"}));
            const QModelIndex praca = m->indeks(wezel(o, "Praca"));
            QStringList kolumny;
            for (int k = 0; k < m->columnCount(); ++k)
                kolumny << praca.siblingAtColumn(k).data().toString();
            // TYPMR R is shown as "Robota", and the unit and multiplier come from the material and
            // the position.
            QCOMPARE(kolumny, (QStringList{"Praca", "Betonowanie", "Robota", "m3", "1,50"}));
            QCOMPARE(m->indeks(wezel(o, "Fundamenty")).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
            QCOMPARE(m->indeks(wezel(o, "Izolacja")).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
            // Stage rows span the first column; row 0 under Fundamenty, the position Wylanie, does
            // not.
            QVERIFY(o.drzewo()->isFirstColumnSpanned(0, {}));
            QVERIFY(!o.drzewo()->isFirstColumnSpanned(0, m->indeks(wezel(o, "Fundamenty"))));
            QVERIFY(o.drzewo()->hasFocus());
        });
        // Nothing in the test may show a message box.
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    // The focused node, and the AUTO the new group starts with.
    void newGroupTakesTheFocusedGroupsAuto_data()
    {
        QTest::addColumn<QString>("biezacy");
        QTest::addColumn<QString>("autoDodaj");
        // A stage as current node gives the new group AUTO T.
        QTest::newRow("stage") << "01.  STAN ZEROWY"
                               << "T";
        QTest::newRow("group without AUTO") << "Izolacja"
                                            << "N";
        QTest::newRow("group with AUTO") << "Fundamenty"
                                         << "T";
    }
    // The new group goes into the stage of the current node and copies AUTO from the current
    // group, or starts with T when a stage is current.
    void newGroupTakesTheFocusedGroupsAuto()
    {
        QFETCH(QString, biezacy);
        QFETCH(QString, autoDodaj);
        SkryptKomunikatow dialogi;
        zarzadzaj([&](TForm_DBKosztyScalone &o) {
            wybierz(o, biezacy);
            // The editor callback is registered before the action, because the action opens the
            // editor.
            WEdytorze(
                [&](TForm_EdycjaTabeli &e) {
                    QCOMPARE(e.windowTitle(), "Koszty scalone, Edycja grupy");
                    QCOMPARE(wierszEdytora(e, "AUTO").wartosc, autoDodaj);
                    ustawWEdytorze(e, "NAZWA", "Nowa grupa");
                    e.aOk()->trigger();
                },
                &o);
            o.akcja(A::aDodajGrupe)->trigger();
            QCOMPARE(wybrany(o), "Nowa grupa");
            QCOMPARE(teksty(o, "01.  STAN ZEROWY"), (QStringList{"Fundamenty", "Izolacja", "Nowa grupa"}));
            // The new group is ticked exactly when its AUTO is T.
            QCOMPARE(o.drzewo()->biezacy()->zaznaczony, autoDodaj == "T");
        });
        // The new group gets KOLEJ 3 after the two existing groups, so this reads, for example,
        // "N3/<stage id>" when Izolacja was current.
        QCOMPARE(JednaWartosc(baza(), "select AUTO || KOLEJ || '/' || ETAP_ID from DB_KSCALONE1 where NAZWA = 'Nowa grupa'").toString(),
                 autoDodaj + "3/" + QString::number(id["STAN ZEROWY"]));
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    void movingKeepsTheEndsAndRenumbersStages()
    {
        SkryptKomunikatow dialogi;
        zarzadzaj([&](TForm_DBKosztyScalone &o) {
            wybierz(o, "01.  STAN ZEROWY");
            // The first stage cannot move up and the last cannot move down; Praca is the last
            // shown child of Fundamenty, so it cannot move down either.
            QVERIFY(!o.akcja(A::aPrzesunWGore)->isEnabled());
            QVERIFY(o.akcja(A::aPrzesunWDol)->isEnabled());
            wybierz(o, "03.  FUNDAMENTY");
            QVERIFY(o.akcja(A::aPrzesunWGore)->isEnabled());
            QVERIFY(!o.akcja(A::aPrzesunWDol)->isEnabled());
            wybierz(o, "Praca");
            QVERIFY(!o.akcja(A::aPrzesunWDol)->isEnabled());

            wybierz(o, "01.  STAN ZEROWY");
            // Ctrl+Down moves the stage. The labels are renumbered from the new order while the
            // node stays current.
            QTest::keyClick(o.drzewo(), Qt::Key_Down, Qt::ControlModifier);
            QCOMPARE(teksty(o), (QStringList{"01.  STAN SUROWY", "02.  STAN ZEROWY", "03.  FUNDAMENTY"}));
            QCOMPARE(wybrany(o), "02.  STAN ZEROWY");
            QVERIFY(o.akcja(A::aPrzesunWGore)->isEnabled());

            wybierz(o, "Zbrojenie");
            QTest::keyClick(o.drzewo(), Qt::Key_Up, Qt::ControlModifier);
            QCOMPARE(teksty(o, "Fundamenty"), (QStringList{"Zbrojenie", "Wylanie", "Praca"}));
            QCOMPARE(wybrany(o), "Zbrojenie");
        });
        // The new order is stored: STAN ZEROWY has KOLEJ 2, and the two positions swap KOLEJ 1 and
        // 2.
        QCOMPARE(liczba(QString("select KOLEJ from DB_ETAPY where ID = %1").arg(id["STAN ZEROWY"])), 2);
        QCOMPARE(liczba(QString("select KOLEJ from DB_KSCALONE2 where ID = %1").arg(id["Zbrojenie"])), 1);
        QCOMPARE(liczba(QString("select KOLEJ from DB_KSCALONE2 where ID = %1").arg(id["Wylanie"])), 2);
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    void pickingCountsAndAnswersInTreeOrder()
    {
        SkryptKomunikatow dialogi;
        // Reads the text of counter label i.
        const auto licznik = [](TForm_DBKosztyScalone &o, int i) { return o.licznik(i)->text(); };
        // as the workbook picks
        gdyOtwarte([&](TForm_DBKosztyScalone &o) {
            QAbstractButton *ok = o.przyciski()->buttons().first();
            QVERIFY(ok->isVisible());
            const QModelIndex sciany = o.model()->indeks(wezel(o, "Ściany"));
            // Ściany is passed in as already in use, so it shows an icon instead of a checkbox.
            QVERIFY(!sciany.data(Qt::CheckStateRole).isValid());
            QVERIFY(!sciany.data(Qt::DecorationRole).isNull());
            QCOMPARE(o.model()->indeks(wezel(o, "Fundamenty")).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
            // Fundamenty starts unticked here despite its AUTO T. Counter 0 is 1, the one position
            // of Ściany; counter 1 is 0 picked positions; counter 2 is their sum, 1.
            QCOMPARE((QStringList{licznik(o, 0), licznik(o, 1), licznik(o, 2)}), (QStringList{"1", "0", "1"}));
            QVERIFY(!ok->isEnabled());
            zaznacz(o, "Pusta", true);
            // Pusta has no positions, so ticking it leaves OK disabled.
            QVERIFY(!ok->isEnabled());
            zaznacz(o, "Pusta", false);
            zaznacz(o, "Izolacja", true);
            zaznacz(o, "Fundamenty", true);
            // Izolacja adds 2 and Fundamenty 3 shown positions: 0 + 5 picked and 1 + 5 = 6 in
            // total.
            QCOMPARE((QStringList{licznik(o, 0), licznik(o, 1), licznik(o, 2)}), (QStringList{"1", "5", "6"}));
            QVERIFY(ok->isEnabled());
            wybierz(o, "Fundamenty");
            // Every editing action is disabled while picking.
            for (A a : {A::aDodaj, A::aDodajEtap, A::aDodajGrupe, A::aEdytuj, A::aUsun, A::aPrzesunWDol})
                QVERIFY(!o.akcja(a)->isEnabled());
            ok->click();
        });
        // The result lists groups in tree order, with Fundamenty first, although Izolacja was
        // ticked first.
        QCOMPARE(wykazy->WybierzGrupy({{id["STAN SUROWY"], id["Ściany"]}}), (QList<int>{id["Fundamenty"], id["Izolacja"]}));
        // picking never changes the catalogue
        QCOMPARE(liczba(QString("select count(*) from DB_KSCALONE1 where AUTO = 'T'")), 3);

        // Escape cancels. The result is Rejected and no group is reported, although Fundamenty was
        // ticked.
        const int anulowano = pokaz(Wybieranie, {}, [&](TForm_DBKosztyScalone &o) {
            zaznacz(o, "Fundamenty", true);
            QTest::keyClick(o.drzewo(), Qt::Key_Escape);
        });
        QCOMPARE(anulowano, int(QDialog::Rejected));
        QVERIFY(okno->WybraneGrupy().isEmpty());
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    void searchFindsAndContinuesAfterTheHit()
    {
        SkryptKomunikatow dialogi;
        zarzadzaj([&](TForm_DBKosztyScalone &o) {
            // Find next stays disabled while the search text is empty.
            QVERIFY(!o.akcja(A::aSzukajNastepne)->isEnabled());
            QTest::keyClick(o.drzewo(), Qt::Key_F, Qt::ControlModifier);
            QVERIFY(o.poleSzukania()->hasFocus());
            // "beton" matches "Beton B20" and "Betonowanie" in the material column, so the hits
            // are Wylanie and then Praca.
            QTest::keyClicks(o.poleSzukania(), "beton");
            QTest::keyClick(o.poleSzukania(), Qt::Key_Return);
            QCOMPARE(wybrany(o), "Wylanie");
            // The hit's group is expanded and focus goes back to the tree, so F3 works from the
            // tree.
            QVERIFY(o.drzewo()->isExpanded(o.model()->indeks(wezel(o, "Fundamenty"))));
            QVERIFY(o.drzewo()->hasFocus());
            QTest::keyClick(o.drzewo(), Qt::Key_F3);
            QCOMPARE(wybrany(o), "Praca");
            QTest::keyClick(o.drzewo(), Qt::Key_F3);
            // Past the last hit, F3 clears the current node and shows one information message.
            QCOMPARE(wybrany(o), QString());
            QCOMPARE(dialogi.pokazane.size(), 1);
            QCOMPARE(dialogi.pokazane[0].tresc, "Nie znaleziono 'beton'");
            QCOMPARE(dialogi.pokazane[0].ikona, int(IkonaInformacji));
            // Shift+F3 searches backwards and, starting with no current node, lands on the last
            // hit.
            QTest::keyClick(o.drzewo(), Qt::Key_F3, Qt::ShiftModifier);
            QCOMPARE(wybrany(o), "Praca");
            // an SQL-looking text is only compared
            o.poleSzukania()->setText("' or 1=1 --");
            o.akcja(A::aSzukajNastepne)->trigger();
            // The message quotes the search text exactly as typed.
            QCOMPARE(dialogi.pokazane.last().tresc, "Nie znaleziono '' or 1=1 --'");
        });
    }

    void newPositionNeedsItsMaterial()
    {
        SkryptKomunikatow dialogi;
        zarzadzaj([&](TForm_DBKosztyScalone &o) {
            wybierz(o, "Wylanie");
            WEdytorze(
                [&](TForm_EdycjaTabeli &e) {
                    QCOMPARE(e.windowTitle(), "Koszty scalone, Edycja pozycji 'Materiał'");
                    const WierszEdytora &usluga = wierszEdytora(e, "USLUGA_ID");
                    QCOMPARE(usluga.podpis, "Materiał");
                    // The list offers only materials of type M that still exist: no works, and not
                    // the deleted one.
                    QCOMPARE(ElementyListy(usluga), (QStringList{"Beton B20", "Stal"}));
                    ustawWEdytorze(e, "NAZWA", "Nowa");
                    e.aOk()->trigger();
                    // OK without a material keeps the editor open, shows one message and adds
                    // nothing to the tree.
                    QVERIFY(e.isVisible());
                    QCOMPARE(dialogi.pokazane.size(), 1);
                    QCOMPARE(dialogi.pokazane[0].tresc, "Brak parametru 'Materiał'");
                    QCOMPARE(teksty(o, "Fundamenty").size(), 3);
                    ustawWEdytorze(e, "USLUGA_ID", 1, ModelEdytora::RolaWyboruListy);
                    ustawWEdytorze(e, "MNOZNIK", "2,5");
                    e.aOk()->trigger();
                },
                &o);
            o.akcja(A::aDodajPozycjeM)->trigger();
            // The new position is appended to the group of the current position.
            QCOMPARE(teksty(o, "Fundamenty"), (QStringList{"Wylanie", "Zbrojenie", "Praca", "Nowa"}));
            QCOMPARE(wybrany(o), "Nowa");
            const QModelIndex nowa = o.model()->indeks(o.drzewo()->biezacy());
            QCOMPARE(nowa.siblingAtColumn(1).data().toString(), "Stal");
            // The unit comes from the chosen material, Stal in kg, and the multiplier "2,5" is
            // shown as "2,50".
            QCOMPARE(nowa.siblingAtColumn(3).data().toString(), "kg");
            QCOMPARE(nowa.siblingAtColumn(4).data().toString(), "2,50");
        });
        // The new position is stored with KOLEJ 4.
        QCOMPARE(liczba("select KOLEJ from DB_KSCALONE2 where NAZWA = 'Nowa'"), 4);
    }

    void deletingNeverRenumbers()
    {
        SkryptKomunikatow dialogi;
        // Answers Yes to the confirmation.
        dialogi.odpowiedzi = {WynikTak};
        zarzadzaj([&](TForm_DBKosztyScalone &o) {
            wybierz(o, "02.  STAN SUROWY");
            QTest::keyClick(o.drzewo(), Qt::Key_Delete, Qt::ControlModifier);
            QCOMPARE(dialogi.pokazane.size(), 1);
            QCOMPARE(dialogi.pokazane[0].tresc, "Czy na pewno usunąć wybrany etap?");
            QCOMPARE(dialogi.pokazane[0].naglowek, "02.  STAN SUROWY");
            QCOMPARE(teksty(o), (QStringList{"01.  STAN ZEROWY", "03.  FUNDAMENTY"}));
            // After the delete, the following stage becomes current.
            QCOMPARE(wybrany(o), "03.  FUNDAMENTY");
            WEdytorze(
                [&](TForm_EdycjaTabeli &e) {
                    QCOMPARE(e.windowTitle(), "Koszty scalone, Edycja etapu");
                    // The other stages keep 01 and 03, and the new stage gets KOLEJ 3, so two
                    // stages are labelled "03.".
                    QCOMPARE(e.model()->wiersz(0).wartosc, "3");
                    ustawWEdytorze(e, "NAZWA", "DACH");
                    e.aOk()->trigger();
                },
                &o);
            o.akcja(A::aDodajEtap)->trigger();
            QCOMPARE(teksty(o), (QStringList{"01.  STAN ZEROWY", "03.  FUNDAMENTY", "03.  DACH"}));
        });
        // the stage's groups and positions went with it
        QCOMPARE(liczba(QString("select count(*) from DB_KSCALONE1 where ETAP_ID = %1").arg(id["STAN SUROWY"])), 0);
        // The position Ściana belonged to a group of the deleted stage.
        QCOMPARE(liczba(QString("select count(*) from DB_KSCALONE2 where ID = %1").arg(id["Ściana"])), 0);
    }

    // A database that refuses the write: the tree stays exactly as it was.
    void failedWriteLeavesTheTree_data()
    {
        QTest::addColumn<QString>("zdarzenie");
        QTest::addColumn<int>("akcja");
        QTest::addColumn<QString>("tag");
        // Each row names the trigger event, the action that fires it, and the tag expected in the
        // error header.
        QTest::newRow("delete") << "delete" << int(A::aUsun) << "UDBKS.UEGP.446";
        QTest::newRow("move") << "update" << int(A::aPrzesunWDol) << "DM.PR.257";
    }
    void failedWriteLeavesTheTree()
    {
        QFETCH(QString, zdarzenie);
        QFETCH(int, akcja);
        QFETCH(QString, tag);
        // The exception and the before-trigger make every matching write to DB_KSCALONE2 fail with
        // "Nie wolno".
        sql("create exception E_TEST 'Nie wolno'");
        sql("create trigger T_TEST for DB_KSCALONE2 before " + zdarzenie + " as begin exception E_TEST; end");
        // Drops the trigger and exception even when a check fails, so later tests can write again.
        auto sprzatanie = qScopeGuard([this] {
            sql("drop trigger T_TEST");
            sql("drop exception E_TEST");
        });
        SkryptKomunikatow dialogi;
        dialogi.odpowiedzi = {WynikTak};
        zarzadzaj([&](TForm_DBKosztyScalone &o) {
            wybierz(o, "Zbrojenie");
            // The action is stored as an int in the data table and converted back here.
            o.akcja(A(akcja))->trigger();
            QCOMPARE(dialogi.pokazane.last().naglowek, "Błąd: " + tag);
            QVERIFY(dialogi.pokazane.last().tresc.contains("Nie wolno"));
            QCOMPARE(teksty(o, "Fundamenty"), (QStringList{"Wylanie", "Zbrojenie", "Praca"}));
            QCOMPARE(wybrany(o), "Zbrojenie");
        });
        // The stored order is unchanged: Zbrojenie keeps KOLEJ 2.
        QCOMPARE(liczba(QString("select KOLEJ from DB_KSCALONE2 where ID = %1").arg(id["Zbrojenie"])), 2);
    }

    // Another workstation deletes the focused group between reading and acting.
    void nodeDeletedElsewhere_data()
    {
        QTest::addColumn<int>("akcja");
        QTest::newRow("edit") << int(A::aEdytuj);
        QTest::newRow("delete") << int(A::aUsun);
        QTest::newRow("move") << int(A::aPrzesunWGore);
        // -1 ticks the AUTO box instead of triggering an action.
        QTest::newRow("tick AUTO") << -1;
    }
    // A second connection deletes Izolacja and commits while the window still shows it. Each
    // action then reports the node as deleted elsewhere, and the stage's children are reloaded to
    // show only Fundamenty.
    void nodeDeletedElsewhere()
    {
        QFETCH(int, akcja);
        SkryptKomunikatow dialogi;
        dialogi.odpowiedzi = {WynikTak};
        zarzadzaj([&](TForm_DBKosztyScalone &o) {
            wybierz(o, "Izolacja");
            Baza druga;
            db.polaczDrugie(druga);
            Wykonaj(druga, QString("delete from DB_KSCALONE1 where ID = %1").arg(id["Izolacja"]));
            druga.zatwierdz();
            if (akcja < 0)
                zaznacz(o, "Izolacja", true);
            else
                o.akcja(A(akcja))->trigger();
            QVERIFY(!dialogi.pokazane.isEmpty());
            QVERIFY(dialogi.pokazane.last().tresc.contains("usunięto go na innym stanowisku"));
            QCOMPARE(teksty(o, "01.  STAN ZEROWY"), QStringList{"Fundamenty"});
        });
    }

    // Ticking or unticking writes AUTO straight away, with no separate save step.
    void autoIsWrittenAtOnce()
    {
        SkryptKomunikatow dialogi;
        zarzadzaj([&](TForm_DBKosztyScalone &o) {
            zaznacz(o, "Izolacja", true);
            QCOMPARE(JednaWartosc(baza(), QString("select AUTO from DB_KSCALONE1 where ID = %1").arg(id["Izolacja"])).toString(), "T");
            zaznacz(o, "Fundamenty", false);
            QCOMPARE(JednaWartosc(baza(), QString("select AUTO from DB_KSCALONE1 where ID = %1").arg(id["Fundamenty"])).toString(), "N");
        });
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    // Ins, Enter and Ctrl+Del act only in the tree; in the search box they are its keys.
    void treeShortcutsOnlyInTheTree()
    {
        SkryptKomunikatow dialogi;
        zarzadzaj([&](TForm_DBKosztyScalone &o) {
            wybierz(o, "Fundamenty");
            QCOMPARE(o.akcja(A::aUsun)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
            o.poleSzukania()->setFocus();
            // While the search box has focus, the tree actions lose their shortcuts, and Ctrl+Del
            // goes to the box without a dialog.
            QVERIFY(o.akcja(A::aUsun)->shortcut().isEmpty());
            QVERIFY(o.akcja(A::aEdytuj)->shortcuts().isEmpty());
            QVERIFY(o.akcja(A::aDodaj)->shortcut().isEmpty());
            QTest::keyClick(o.poleSzukania(), Qt::Key_Delete, Qt::ControlModifier);
            QVERIFY(dialogi.pokazane.isEmpty());
            o.drzewo()->setFocus();
            // In the tree, aEdytuj has two shortcuts again.
            QCOMPARE(o.akcja(A::aEdytuj)->shortcuts().size(), 2);

            // the context menu: a right click selects the node under the mouse first
            o.akcja(A::aRozwinGrupy)->trigger();
            const QRect praca = o.drzewo()->visualRect(o.model()->indeks(wezel(o, "Wylanie")));
            QVERIFY(praca.isValid());
            // The signal is emitted directly at the row's centre, and QTRY_VERIFY waits until the
            // menu shows.
            emit o.drzewo()->customContextMenuRequested(praca.center());
            QTRY_VERIFY(o.menuKontekstowe()->isVisible());
            o.menuKontekstowe()->close();
            QCOMPARE(wybrany(o), "Wylanie");
            QStringList pozycje;
            for (QAction *a : o.menuKontekstowe()->actions())
                pozycje << (a->isSeparator() ? "-" : a->objectName());
            QCOMPARE(pozycje, (QStringList{"aDodajEtap", "aDodajGrupe", "aDodajPozycjeM", "aDodajPozycjeR", "aEdytuj", "aUsun", "-",
                                           "aZwinWszystko", "aRozwinEtapy", "aRozwinGrupy", "-", "aKopiuj"}));
            QTest::keyClick(o.drzewo(), Qt::Key_C, Qt::ControlModifier);
            // Ctrl+C copies the current row's columns joined by CRLF, with the type shown as
            // "Materiał".
            QCOMPARE(QApplication::clipboard()->text(), "Wylanie\r\nBeton B20\r\nMateriał\r\nm3\r\n1,50");

            // Expanding stages expands the top level, collapses groups and leaves no node current.
            o.akcja(A::aRozwinEtapy)->trigger();
            QVERIFY(o.drzewo()->isExpanded(o.model()->index(0, 0)));
            QVERIFY(!o.drzewo()->isExpanded(o.model()->indeks(wezel(o, "Fundamenty"))));
            QCOMPARE(wybrany(o), QString());
        });
        QVERIFY(dialogi.pokazane.isEmpty());
    }
};

// QTEST_MAIN supplies main for this class; the moc include is needed because Q_OBJECT is declared
// in this .cpp.
QTEST_MAIN(TestKosztyScalone)
#include "tst_koszty_scalone.moc"
