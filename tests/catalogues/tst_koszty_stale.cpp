/*
 * Tests the fixed-costs catalogue window. Before every test, init reseeds four rows in
 * DB_KOSZTYSTALE. pokaz then opens the window through Wykazy::PokazKosztyStale and hands it to a
 * test callback that GdyOtwarte runs once the window appears. Each test checks the grid's columns,
 * which of seven actions are enabled, what the database holds after the window closes, and which
 * message boxes SkryptKomunikatow recorded. initTestCase seeds an administrator and creates the
 * single Wykazy that every test opens the window through, so the settings test sees the same form
 * the other tests used.
 */
#include "okna_testowe.h"

#include "catalogues/core/wiersze_edytora.h"
#include "catalogues/windows/form_dbkosztystale.h"
#include "catalogues/windows/form_edycjatabeli.h"
#include "catalogues/windows/model_edytora.h"
#include "catalogues/windows/model_zbioru.h"
#include "catalogues/windows/wykazy.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/skrypt_komunikatow.h"
#include "util/plik_ini.h"

#include <QAction>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolBar>

class TestKosztyStale : public QObject {
    Q_OBJECT

    BazaTestowa db;
    Baza &baza() { return db.baza(); }
    // Created once in initTestCase and kept for the whole run; every test reaches the window
    // through it.
    std::unique_ptr<Wykazy> wykazy;

    // Each statement is committed at once, so seeds and deletes are in place before the window is
    // shown.
    void sql(const QString &tekst)
    {
        Wykonaj(baza(), tekst);
        baza().zatwierdzZachowujac();
    }
    // Reads the first value of a query as an int; used after the window has closed to check what
    // was stored.
    int liczba(const QString &zapytanie) { return JednaWartosc(baza(), zapytanie).toInt(); }

    void pokaz(const std::function<void(TForm_DBKosztyStale &)> &krok)
    {
        // The callback is registered before the window is opened, and its checks run while
        // PokazKosztyStale is still showing the window.
        GdyOtwarte<TForm_DBKosztyStale>([krok](TForm_DBKosztyStale *o) {
            // A failed QVERIFY or QCOMPARE returns early from the lambda; the guard still rejects
            // the window then, so a failed check does not leave it open.
            auto zamknij = qScopeGuard([o] {
                if (o->isVisible())
                    o->reject();
            });
            // Focus and key clicks in the steps need the window to be active, not only shown.
            QVERIFY(QTest::qWaitForWindowActive(o));
            krok(*o);
        });
        wykazy->PokazKosztyStale();
    }
    // The column's texts from the top down.
    static QStringList kolumna(TForm_DBKosztyStale &o, const QString &pole)
    {
        // Columns are found by field name through kolumnaPola, so the helpers do not depend on
        // column positions; the values are display texts, such as KOLEJ shown as "01".
        const ModelZbioru *m = o.siatka()->model();
        QStringList wynik;
        for (int w = 0; w < m->rowCount(); ++w)
            wynik << m->index(w, m->kolumnaPola(pole)).data().toString();
        return wynik;
    }
    static QString wlaczone(TForm_DBKosztyStale &o)
    {
        QStringList wynik;
        // A fixed order of seven actions lets one string comparison check all of them; aSzukaj and
        // aDrukuj are not in the set.
        for (QAction *a : {o.aDodaj, o.aEdytuj, o.aUsun, o.aPrzesunWGore, o.aPrzesunWDol, o.aPrzeladuj, o.aKopiuj})
            if (a->isEnabled())
                wynik << a->objectName();
        return wynik.join(' ');
    }

private slots:
    void initTestCase()
    {
        // Seeded once for the whole run; init only clears and refills DB_KOSZTYSTALE.
        sql("insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, UPRAW, AKTYW) values (1, 'Administrator', 'admin', 'x', 'A', 'T')");
        wykazy = std::make_unique<Wykazy>(db.srodowisko(), nullptr);
    }

    // Four costs, listed in KOLEJ order whatever their IDs.
    void init()
    {
        sql("delete from DB_KOSZTYSTALE");
        // The IDs run 10 to 13 but KOLEJ puts Kierownik (ID 11) first and Transport (ID 10)
        // second, so the grid's order can only come from KOLEJ.
        sql("insert into DB_KOSZTYSTALE (ID, NAZWA, STAWKA, JM, KOLEJ) values (10, 'Transport', 350, 'kurs', 2)");
        sql("insert into DB_KOSZTYSTALE (ID, NAZWA, STAWKA, JM, KOLEJ) values (11, 'Kierownik', 3500.5, 'mies.', 1)");
        sql("insert into DB_KOSZTYSTALE (ID, NAZWA, STAWKA, JM, KOLEJ) values (12, 'Rusztowania', 45, 'dzień', 3)");
        sql("insert into DB_KOSZTYSTALE (ID, NAZWA, STAWKA, JM, KOLEJ) values (13, 'Zaplecze', 800, 'mies.', 4)");
        // The generator stands at the highest seeded ID, so the next generated ID is 14 and cannot
        // clash with a seeded row.
        sql("set generator GEN_DB_KOSZTYSTALE_ID to 13");
    }

    void listsInKolejOrder()
    {
        SkryptKomunikatow dialogi;
        pokaz([&](TForm_DBKosztyStale &o) {
            QCOMPARE(o.windowTitle(), "Koszty stałe");
            const ModelZbioru *m = o.siatka()->model();
            QStringList naglowki;
            for (int k = 0; k < m->columnCount(); ++k)
                naglowki << m->headerData(k, Qt::Horizontal).toString();
            QCOMPARE(naglowki, (QStringList{"Numer", "Nazwa", "Stawka", "Jedn. miary"}));
            QCOMPARE(kolumna(o, "KOLEJ"), (QStringList{"01", "02", "03", "04"}));
            QCOMPARE(kolumna(o, "NAZWA"), (QStringList{"Kierownik", "Transport", "Rusztowania", "Zaplecze"}));
            // 3500.5 is shown with a non-breaking space as the thousands separator and a decimal
            // comma with two places.
            QCOMPARE(kolumna(o, "STAWKA")[0], "3\u00a0500,50");
            // a list in the user's order has no sort, search or print
            emit o.siatka()->widok()->horizontalHeader()->sectionDoubleClicked(1);
            QCOMPARE(kolumna(o, "NAZWA")[0], "Kierownik");
            QVERIFY(!o.pasek()->actions().contains(o.aSzukaj));
            QVERIFY(!o.pasek()->actions().contains(o.aDrukuj));
            QVERIFY(!o.actions().contains(o.aSzukaj2));
            // aPrzesunWGore is missing from the list because the current row is the first one.
            QCOMPARE(wlaczone(o), "aDodaj aEdytuj aUsun aPrzesunWDol aPrzeladuj aKopiuj");
        });
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    void newCostGoesToTheEnd()
    {
        SkryptKomunikatow dialogi;
        pokaz([&](TForm_DBKosztyStale &o) {
            WEdytorze(
                [&](TForm_EdycjaTabeli &e) {
                    QCOMPARE(e.windowTitle(), "Edycja kosztu stałego");
                    // The first editor row proposes 5, one past the highest seeded KOLEJ of 4.
                    QCOMPARE(e.model()->wiersz(0).wartosc, "5");
                    const WierszEdytora &jm = e.model()->wiersz(e.model()->wierszPola("JM"));
                    // The choices match the units of the seeded rows: sorted, with 'mies.' listed
                    // once even though two rows use it.
                    QCOMPARE(ElementyListy(jm), (QStringList{"dzień", "kurs", "mies."}));
                    e.model()->setData(e.model()->index(e.model()->wierszPola("NAZWA"), ModelEdytora::Wartosc), "Ubezpieczenie");
                    e.model()->setData(e.model()->index(e.model()->wierszPola("STAWKA"), ModelEdytora::Wartosc), "1200");
                    e.aOk()->trigger();
                },
                &o);
            o.aDodaj->trigger();
            QCOMPARE(kolumna(o, "NAZWA").last(), "Ubezpieczenie");
            QCOMPARE(kolumna(o, "KOLEJ").last(), "05");
            // The added row becomes current at index 4, the last row, so it cannot move down.
            QCOMPARE(o.zbior().biezacy(), 4);
            QVERIFY(!o.aPrzesunWDol->isEnabled());
        });
        QCOMPARE(liczba("select KOLEJ from DB_KOSZTYSTALE where NAZWA = 'Ubezpieczenie'"), 5);
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    void movesKeepTheRowAndColumn()
    {
        SkryptKomunikatow dialogi;
        pokaz([&](TForm_DBKosztyStale &o) {
            QTableView *widok = o.siatka()->widok();
            widok->setFocus();
            // Row 0 is Kierownik; column 2 is Stawka, which must stay the current column across
            // the move.
            widok->setCurrentIndex(widok->model()->index(0, 2));
            QVERIFY(!o.aPrzesunWGore->isEnabled());
            // Ctrl+Down swaps Kierownik with Transport below it.
            QTest::keyClick(widok, Qt::Key_Down, Qt::ControlModifier);
            QCOMPARE(kolumna(o, "NAZWA"), (QStringList{"Transport", "Kierownik", "Rusztowania", "Zaplecze"}));
            QCOMPARE(widok->currentIndex().row(), 1);
            QCOMPARE(widok->currentIndex().column(), 2);
            QVERIFY(o.aPrzesunWGore->isEnabled());
            // Row 3 is Zaplecze, the last row, so moving down is off.
            widok->setCurrentIndex(widok->model()->index(3, 1));
            QVERIFY(!o.aPrzesunWDol->isEnabled());
            // Ctrl+Up swaps Zaplecze with Rusztowania, and Zaplecze stays the current record.
            QTest::keyClick(widok, Qt::Key_Up, Qt::ControlModifier);
            QCOMPARE(kolumna(o, "NAZWA"), (QStringList{"Transport", "Kierownik", "Zaplecze", "Rusztowania"}));
            QCOMPARE(o.zbior().wartosc("NAZWA").toString(), "Zaplecze");
        });
        // The swap is stored: Kierownik (ID 11) now has KOLEJ 2.
        QCOMPARE(liczba("select KOLEJ from DB_KOSZTYSTALE where ID = 11"), 2);
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    void deleteAsksWithTheNameAndReopens()
    {
        SkryptKomunikatow dialogi;
        // The single scripted answer confirms the deletion question.
        dialogi.odpowiedzi = {WynikTak};
        pokaz([&](TForm_DBKosztyStale &o) {
            o.siatka()->widok()->setFocus();
            // Row 1 is Transport, the row to delete; its name becomes the header of the question.
            o.zbior().przejdz(1);
            QTest::keyClick(o.siatka()->widok(), Qt::Key_Delete, Qt::ControlModifier);
            QCOMPARE(dialogi.pokazane.size(), 1);
            QCOMPARE(dialogi.pokazane[0].tresc, "Czy na pewno usunąć wybrany wpis?");
            QCOMPARE(dialogi.pokazane[0].naglowek, "Transport");
            // The remaining rows keep KOLEJ 01, 03 and 04, with a gap where Transport was, and the
            // row after it becomes current.
            QCOMPARE(kolumna(o, "KOLEJ"), (QStringList{"01", "03", "04"}));
            QCOMPARE(o.zbior().wartosc("NAZWA").toString(), "Rusztowania");
        });
        QCOMPARE(liczba("select count(*) from DB_KOSZTYSTALE"), 3);
    }

    void emptyListOffersOnlyAddAndReload()
    {
        sql("delete from DB_KOSZTYSTALE");
        // With no rows, editing, deleting, moving and copying are all off.
        pokaz([&](TForm_DBKosztyStale &o) { QCOMPARE(wlaczone(o), "aDodaj aPrzeladuj"); });
    }

    // Only the widths come back; the columns keep their order.
    void widthsInTheOptionsFile()
    {
        PlikIni &ini = db.srodowisko().plikOpcji;
        // The section name is the form's name joined with the grid view's objectName.
        const QString sekcja = "Form_DBKosztyStale_" + wykazy->KosztyStale().siatka()->widok()->objectName();
        // The widths are written before CzytajUstawienia reads them into the already-created form.
        ini.zapiszLiczbe(sekcja, "JM", 140);
        ini.zapiszLiczbe(sekcja, "NAZWA", 220);
        wykazy->CzytajUstawienia();
        QHeaderView *naglowek = wykazy->KosztyStale().siatka()->widok()->horizontalHeader();
        const ModelZbioru *m = wykazy->KosztyStale().siatka()->model();
        // JM stays at visual position 3, its position as the last of the four columns.
        QCOMPARE(naglowek->visualIndex(m->kolumnaPola("JM")), 3);
        QCOMPARE(naglowek->sectionSize(m->kolumnaPola("NAZWA")), 220);
        // Closing after the resize writes the window width under the class name's section.
        pokaz([](TForm_DBKosztyStale &o) { o.resize(700, 400); });
        QCOMPARE(ini.czytajLiczbe("TForm_DBKosztyStale", "Width", 0), 700);
        QCOMPARE(ini.czytajLiczbe(sekcja, "JM", 0), 140);
        // The list has no sort, so no OrderBy key is written.
        QVERIFY(!ini.klucze("TForm_DBKosztyStale").contains("OrderBy"));
    }
};

QTEST_MAIN(TestKosztyStale)
#include "tst_koszty_stale.moc"
