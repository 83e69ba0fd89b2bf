/*
 * Qt Test GUI checks for the record editor window that EdytujRekord opens over a dataset row. The
 * editor lists one row per visible column and shows values by column type: check list, check box,
 * relation, lookup, memo, file or read-only. It edits them through the delegate, validates and
 * saves through the dataset, and prompts before discarding changes. The helper edytuj registers a
 * callback with GdyOtwarte that drives the window while it is open and cancels it if left open.
 * EdytujRekord's result tells whether the record was saved. SkryptKomunikatow records each message
 * box and answers from a script. WyborTestowy stands in for the pick windows, so reference buttons
 * can be tested without them.
 */
#include "okna_testowe.h"

#include "catalogues/core/zapytania_wykazow.h"
#include "catalogues/windows/akcje_wierszy.h"
#include "catalogues/windows/delegat_edytora.h"
#include "catalogues/windows/form_edycjatabeli.h"
#include "catalogues/windows/form_edytortxt.h"
#include "catalogues/windows/model_edytora.h"
#include "db/uslugi_danych.h"
#include "db/wybor.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/skrypt_komunikatow.h"
#include "tools/baza_poczatkowa.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stands in for the pick windows: remembers what was asked, answers what it is told.
struct WyborTestowy : DostawcaWyboru {
    // Returned from every pick call; tests set it before a click and reset it with {} between
    // picks.
    WynikWyboru wynik;
    // What the last pick call asked for: window name, code and starting ID; id stays -1 until a
    // pick is made.
    QString okno, kod;
    int id = -1;

    // Records the request, then answers with the prepared result.
    WynikWyboru zapamietaj(const QString &o, const QString &k, int i)
    {
        okno = o;
        kod = k;
        id = i;
        return wynik;
    }
    WynikWyboru wybierzKlienta(int i) override { return zapamietaj("klienci", {}, i); }
    // Reading a client answers with an empty result and is not recorded.
    WynikWyboru czytajKlienta(int) override { return {}; }
    WynikWyboru wybierzPracownika(int i) override { return zapamietaj("pracownicy", {}, i); }
    WynikWyboru wybierzUsluge(const QString &k, int i) override { return zapamietaj("uslugi", k, i); }
    WynikWyboru wybierzDostawce(const QString &k, int i) override { return zapamietaj("dostawcy", k, i); }
};

// A RELATION column; its parameters name the table and the displayed field as "Table=" and
// "Field=" entries.
OpisKolumny relacja(const QString &pole, const QString &naglowek, const QString &tabela, const QString &nazwa)
{
    OpisKolumny k = Kolumna(pole, naglowek, 100);
    k.EditMask = "RELATION";
    k.ComboItems = {"Table=" + tabela, "Field=" + nazwa};
    return k;
}

// Any edit type with its parameters, such as CHECKLIST with "A=Admin" pairs that map stored
// letters to shown names.
OpisKolumny zTypem(const QString &pole, const QString &naglowek, const QString &typ, const QStringList &parametry = {})
{
    OpisKolumny k = Kolumna(pole, naglowek, 100);
    k.EditMask = typ;
    k.ComboItems = parametry;
    return k;
}

} // namespace

// One database and one picker serve every slot; slots that change ZLECENIA row 1 restore what a
// later slot needs, or that slot resets it first.
class TestEdytorRekordu : public QObject {
    Q_OBJECT

    BazaTestowa db;
    Baza &baza() { return db.baza(); }
    WyborTestowy wybor;

    void sql(const QString &tekst, const std::vector<std::pair<QString, QVariant>> &parametry = {})
    {
        Wykonaj(baza(), tekst, parametry);
        baza().zatwierdzZachowujac();
    }

    // Opens the editor over the dataset's current (or new) row; `krok` drives it. A window
    // that `krok` leaves open is cancelled without saving.
    bool edytuj(Dataset &d, const QList<OpisKolumny> &kolumny, const std::function<void(TForm_EdycjaTabeli &)> &krok,
                const QString &kod = {}, const QString &biezacePole = {})
    {
        // Registered before EdytujRekord, which returns only after the window closes, so the steps
        // must run from the callback.
        GdyOtwarte([&](QWidget *okno) {
            auto &edytor = *qobject_cast<TForm_EdycjaTabeli *>(okno);
            // Waits until the window is on screen, so clicks and visualRect hit real geometry.
            QVERIFY(QTest::qWaitForWindowExposed(&edytor));
            krok(edytor);
            if (edytor.isVisible())
                edytor.aAnuluj()->trigger();
        });
        ZrodloEdycji z;
        z.kolumny = kolumny;
        z.zbior = &d;
        z.numerWiersza = 3;
        // Makes the editor start on this field's row, which rowsFollowTheVisibleColumns checks.
        z.biezacePole = biezacePole;
        db.srodowisko().rama.wybor = &wybor;
        return EdytujRekord(z, "Edycja", kod, db.srodowisko(), nullptr);
    }

    // Gives -1 for a field that has no editor row, such as a hidden column.
    static int wierszPola(TForm_EdycjaTabeli &e, const QString &pole) { return e.model()->wierszPola(pole); }
    // The shown text; for a relation this is the name, while the key is kept separately in klucz.
    static QString wartosc(TForm_EdycjaTabeli &e, const QString &pole) { return e.model()->wiersz(wierszPola(e, pole)).wartosc; }
    static void ustaw(TForm_EdycjaTabeli &e, const QString &pole, const QString &tekst)
    {
        // Goes through setData on the value column, the same path an in-place editor commits
        // through.
        e.model()->setData(e.model()->index(wierszPola(e, pole), ModelEdytora::Wartosc), tekst);
    }
    static void wybierzWiersz(TForm_EdycjaTabeli &e, const QString &pole)
    {
        e.SG1()->setCurrentIndex(e.model()->index(wierszPola(e, pole), ModelEdytora::Wartosc));
    }

    // Ordered by ID, so row 0 is 'Nowak Jan' and row 1 'Kowal Ewa'.
    void pracownicy(Dataset &d)
    {
        d.selectSql = {"select *", "from PRACOWNICY", "order by ID"};
        InstrukcjePracownikow(d);
        d.otworz();
    }
    // Five columns: UPRAW is a check list of three letter codes and AKTYW a check box.
    QList<OpisKolumny> kolumnyPracownikow()
    {
        return {Kolumna("ID", "", 60), Kolumna("NAZWISKO", "Nazwisko i imię", 200), Kolumna("LOGIN", "Login", 100),
                zTypem("UPRAW", "Uprawnienia", "CHECKLIST", {"A=Admin", "S=Szef", "M=Manager"}), zTypem("AKTYW", "Aktywny", "CHECKBOX")};
    }
    void cennik(Dataset &d)
    {
        // The price list of type "M", one row here: cement from the first wholesaler at 10.
        ZapytanieCennika("M", {}, "ID").ustaw(d);
        InstrukcjeCennika(d);
        d.otworz();
    }
    QList<OpisKolumny> kolumnyCennika()
    {
        // The unit column is read-only and follows the chosen material.
        OpisKolumny jm = zTypem("USLUGA_JM", "Jedn. miary", "READONLY");
        return {KolumnaLp(), relacja("USLUGA_ID", "Materiał", "DB_USLUGI", "NAZWA"),
                relacja("DOSTAWCA_ID", "Hurtownia", "DB_DOSTAWCY", "NAZWA"), Kolumna("CENA", "Cena", 100), jm};
    }

private slots:
    void initTestCase()
    {
        // UPRAW 'SM' must show as "Szef, Manager", in list order.
        sql("insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, UPRAW, AKTYW) values (1, 'Nowak Jan', 'jan', 'x', 'SM', 'T')");
        sql("insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, UPRAW, AKTYW) values (2, 'Kowal Ewa', 'ewa', 'x', '', 'T')");
        // The EMAIL value is exactly 32 characters long; the memo tests count against the field
        // size of 32.
        sql("insert into KLIENCI (ID, NAZWA, EMAIL) values (1, 'Pierwszy', '12345678901234567890123456789012')");
        // BLOKUSER 2 refers to employee 'Kowal Ewa', which the relation row displays.
        sql("insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, STATUS, NAZWA, BLOKUSER) values (1, 1, 1, 'N', 'Dom', 2)");
        sql("insert into DB_USLUGI (ID, NAZWA, JM, TYPMR) values (1, 'Cement', 'worek', 'M')");
        sql("insert into DB_USLUGI (ID, NAZWA, JM, TYPMR) values (2, 'Piasek', 't', 'M')");
        sql("insert into DB_DOSTAWCY (ID, NAZWA, TYPMR) values (1, 'Hurtownia Cegiełka', 'M')");
        sql("insert into DB_DOSTAWCY (ID, NAZWA, TYPMR) values (2, 'Skład Żuraw', 'M')");
        sql("insert into DB_CENNIK (ID, USLUGA_ID, DOSTAWCA_ID, CENA, TYPMR) values (1, 1, 1, 10, 'M')");
        // Runs after the explicit-ID inserts; otherConstraintIsReported reads the client
        // generator's current value to predict the next ID.
        WyrownajGeneratory(baza());
    }

    void rowsFollowTheVisibleColumns()
    {
        SkryptKomunikatow dialogi;
        Dataset d(baza());
        pracownicy(d);
        d.edytuj();
        QList<OpisKolumny> kolumny = kolumnyPracownikow();
        // Hiding LOGIN leaves four of the five columns as editor rows.
        kolumny[2].ukryta = true;
        edytuj(
            d, kolumny,
            [&](TForm_EdycjaTabeli &e) {
                QCOMPARE(e.model()->rowCount(), 4);
                // With an empty caption the vertical header falls back to the field name.
                QCOMPARE(e.model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QString("ID"));
                QCOMPARE(e.model()->wiersz(0).wartosc, QString("1"));
                QCOMPARE(wierszPola(e, "LOGIN"), -1);
                // the row of the grid's current column is selected
                QCOMPARE(e.SG1()->currentIndex().row(), wierszPola(e, "UPRAW"));
                QCOMPARE(e.SG1()->currentIndex().column(), int(ModelEdytora::Wartosc));
                QCOMPARE(e.model()->index(wierszPola(e, "UPRAW"), 0).data().toString(), QString("Szef, Manager"));
                // A true check box shows as " Tak", with a leading space.
                QCOMPARE(e.model()->index(wierszPola(e, "AKTYW"), 0).data().toString(), QString(" Tak"));
                // The pick-button column stays hidden with these column types; referencePicks
                // shows it visible for relations.
                QVERIFY(e.SG1()->isColumnHidden(ModelEdytora::Przycisk));
                // Copy puts the shown text of the current row on the clipboard, not the stored
                // letters.
                e.aKopiuj()->trigger();
                QCOMPARE(QApplication::clipboard()->text(), QString("Szef, Manager"));
            },
            {}, "UPRAW");
        // The callback leaves the window open, so it is cancelled and the dataset returns to
        // browsing without saving.
        QCOMPARE(d.stan(), Dataset::Przegladanie);
    }

    void clearingAReferenceStoresNull()
    {
        SkryptKomunikatow dialogi;
        Dataset d(baza());
        d.selectSql = {"select *", "from ZLECENIA", "where ID = 1"};
        d.updateSql = {"update ZLECENIA", "set", "  NAZWA = :NAZWA,", "  BLOKUSER = :BLOKUSER", "where", "  ID = :OLD_ID"};
        d.otworz();
        d.edytuj();
        const bool zapisano = edytuj(
            d, {Kolumna("ID", "", 10), Kolumna("NAZWA", "Nazwa", 10), relacja("BLOKUSER", "Blokowane przez", "PRACOWNICY", "NAZWISKO")},
            [&](TForm_EdycjaTabeli &e) {
                QCOMPARE(wartosc(e, "BLOKUSER"), QString("Kowal Ewa"));
                wybierzWiersz(e, "BLOKUSER");
                // Clearing a relation empties the shown name and sets the key to "0".
                e.aUsun()->trigger();
                const WierszEdytora &w = e.model()->wiersz(wierszPola(e, "BLOKUSER"));
                QCOMPARE(w.wartosc, QString());
                QCOMPARE(w.klucz, QString("0"));
                QVERIFY(e.zmieniono());
                e.aOk()->trigger();
            });
        QVERIFY(zapisano);
        // A key of "0" is stored as NULL, not as 0.
        QVERIFY(JednaWartosc(baza(), "select BLOKUSER from ZLECENIA where ID = 1").isNull());
    }

    void requiredFieldStopsTheSave()
    {
        SkryptKomunikatow dialogi;
        Dataset d(baza());
        pracownicy(d);
        d.dolacz();
        // HASLO has no editor row, so it is filled on the dataset directly.
        d.ustawWartosc("HASLO", "x");
        const bool zapisano = edytuj(d, kolumnyPracownikow(), [&](TForm_EdycjaTabeli &e) {
            ustaw(e, "LOGIN", "nowy");
            // The empty name blocks the save: a warning names the column caption, focus moves to
            // that row and the window stays open.
            e.aOk()->trigger();
            QVERIFY(e.isVisible());
            QCOMPARE(dialogi.pokazane.size(), 1);
            QCOMPARE(dialogi.pokazane[0].tresc, QString::fromUtf8("Brak parametru 'Nazwisko i imię'"));
            QCOMPARE(dialogi.pokazane[0].ikona, int(IkonaOstrzezenia));
            QCOMPARE(e.SG1()->currentIndex().row(), wierszPola(e, "NAZWISKO"));
            ustaw(e, "NAZWISKO", "Nowy Adam");
            e.aOk()->trigger();
        });
        QVERIFY(zapisano);
        QCOMPARE(JednaWartosc(baza(), "select NAZWISKO from PRACOWNICY where LOGIN = 'nowy'").toString(), QString("Nowy Adam"));
    }

    // A failed save rolls back, says why, and keeps the window open with what was typed.
    void duplicateShownAndCorrected()
    {
        SkryptKomunikatow dialogi;
        Dataset d(baza());
        pracownicy(d);
        d.dolacz();
        d.ustawWartosc("HASLO", "x");
        const bool zapisano = edytuj(d, kolumnyPracownikow(), [&](TForm_EdycjaTabeli &e) {
            ustaw(e, "NAZWISKO", "Nowak Jan II");
            // 'jan' already belongs to employee 1, so the save hits the unique login.
            ustaw(e, "LOGIN", "jan");
            e.aOk()->trigger();
            QVERIFY(e.isVisible());
            // After the failure the dataset is still inserting, so a second OK can retry the same
            // row.
            QCOMPARE(d.stan(), Dataset::Wstawianie);
            QCOMPARE(wartosc(e, "NAZWISKO"), QString("Nowak Jan II"));
            QCOMPARE(dialogi.pokazane.size(), 1);
            // The message names the constraint's column and value, separated by CRLF.
            QCOMPARE(dialogi.pokazane[0].tresc, QString("Niedozwolony duplikat danych:\r\n(\"LOGIN\" = 'jan')"));
            QCOMPARE(dialogi.pokazane[0].ikona, int(IkonaBledu));
            ustaw(e, "LOGIN", "jan2");
            e.aOk()->trigger();
            QVERIFY(!e.isVisible());
        });
        QVERIFY(zapisano);
        QCOMPARE(JednaWartosc(baza(), "select count(*) from PRACOWNICY where NAZWISKO = 'Nowak Jan II'").toInt(), 1);
    }

    void otherConstraintIsReported()
    {
        SkryptKomunikatow dialogi;
        // Another workstation took the ID the generator gives next.
        const int nastepny = JednaWartosc(baza(), "select gen_id(GEN_KLIENCI_ID, 0) from RDB$DATABASE").toInt() + 1;
        Baza druga;
        db.polaczDrugie(druga);
        // A second connection commits the colliding client before the editor saves.
        Wykonaj(druga, "insert into KLIENCI (ID, NAZWA) values (:ID, 'Obcy')", {{"ID", nastepny}});
        druga.zatwierdz();
        Dataset d(baza());
        ZapytanieKlientow("ID").ustaw(d);
        InstrukcjeKlientow(d);
        d.otworz();
        d.dolacz();
        edytuj(d, {Kolumna("ID", "", 10), Kolumna("NAZWA", "Nazwa", 10)}, [&](TForm_EdycjaTabeli &e) {
            ustaw(e, "NAZWA", "Nowy klient");
            e.aOk()->trigger();
            QVERIFY(e.isVisible());
            QCOMPARE(dialogi.pokazane.size(), 1);
            QCOMPARE(dialogi.pokazane[0].naglowek, QString::fromUtf8("Błąd: UET.ZD.192"));
            // A primary key violation is reported with an error code header and the constraint
            // name, and nothing is saved.
            QVERIFY(dialogi.pokazane[0].tresc.contains("PK_KLIENCI"));
        });
        QCOMPARE(JednaWartosc(baza(), "select count(*) from KLIENCI where NAZWA = 'Nowy klient'").toInt(), 0);
    }

    void closingWithChangesAsks_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<bool>("otwarte");
        QTest::addColumn<bool>("zapisano");
        // Each row scripts one answer to the save prompt and expects the window state and the
        // stored name after it.
        QTest::newRow("cancel stays") << int(WynikAnuluj) << true << false;
        QTest::newRow("no discards") << int(WynikNie) << false << false;
        QTest::newRow("yes saves") << int(WynikTak) << false << true;
    }
    void closingWithChangesAsks()
    {
        QFETCH(int, odpowiedz);
        QFETCH(bool, otwarte);
        QFETCH(bool, zapisano);
        SkryptKomunikatow dialogi;
        dialogi.odpowiedzi << odpowiedz;
        // Resets the name, since the "yes" row leaves it changed.
        sql("update ZLECENIA set NAZWA = 'Dom' where ID = 1");
        Dataset d(baza());
        d.selectSql = {"select *", "from ZLECENIA", "where ID = 1"};
        d.updateSql = {"update ZLECENIA", "set", "  NAZWA = :NAZWA", "where", "  ID = :OLD_ID"};
        d.otworz();
        d.edytuj();
        const bool wynik = edytuj(d, {Kolumna("ID", "", 10), Kolumna("NAZWA", "Nazwa", 10)}, [&](TForm_EdycjaTabeli &e) {
            ustaw(e, "NAZWA", "Dom z garażem");
            // Escape after an edit asks whether to save, with yes, no and cancel buttons.
            QTest::keyClick(e.SG1(), Qt::Key_Escape);
            QCOMPARE(dialogi.pokazane.size(), 1);
            QCOMPARE(dialogi.pokazane[0].tresc, QString::fromUtf8("Czy zapisać zmiany?"));
            QCOMPARE(dialogi.pokazane[0].przyciski, PrzyciskTak | PrzyciskNie | PrzyciskAnuluj);
            QCOMPARE(e.isVisible(), otwarte);
            if (otwarte)
                QCOMPARE(wartosc(e, "NAZWA"), QString::fromUtf8("Dom z garażem"));
        });
        QCOMPARE(wynik, zapisano);
        QCOMPARE(JednaWartosc(baza(), "select NAZWA from ZLECENIA where ID = 1").toString(),
                 zapisano ? QString::fromUtf8("Dom z garażem") : QString("Dom"));
    }

    void editorsInPlace()
    {
        SkryptKomunikatow dialogi;
        Dataset d(baza());
        cennik(d);
        d.edytuj();
        const bool zapisano = edytuj(d, kolumnyCennika(), [&](TForm_EdycjaTabeli &e) {
            const QModelIndex cena = e.model()->index(wierszPola(e, "CENA"), ModelEdytora::Wartosc);
            e.SG1()->setCurrentIndex(cena);
            // Enter opens the delegate's line editor on the price row, showing the stored 10 as
            // "10,00".
            QTest::keyClick(e.SG1(), Qt::Key_Return);
            auto *pole = qobject_cast<QLineEdit *>(e.delegat()->edytor());
            QVERIFY(pole);
            QCOMPARE(pole->text(), QString("10,00"));
            pole->clear();
            // Space and dot are accepted, while letters typed afterwards are rejected by the
            // editor.
            QTest::keyClicks(pole, "1 234.5");
            QTest::keyClicks(pole, "abc"); // letters are not taken
            QTest::keyClick(pole, Qt::Key_Return);
            // Waits while events are processed until the committed value shows as "1 234,50", with
            // a non-breaking space.
            QTRY_COMPARE(cena.data().toString(), QString::fromUtf8("1\u00a0234,50"));

            // a read-only row has no editor
            const QModelIndex jm = e.model()->index(wierszPola(e, "USLUGA_JM"), ModelEdytora::Wartosc);
            QVERIFY(!(e.model()->flags(jm) & Qt::ItemIsEditable));
            QCOMPARE(jm.data().toString(), QString("worek"));
            e.aOk()->trigger();
        });
        QVERIFY(zapisano);
        // The price is stored as 1234,5, without the display formatting.
        QCOMPARE(WartoscNaTekst(JednaWartosc(baza(), "select CENA from DB_CENNIK where ID = 1")), QString("1234,5"));
    }

    void dropDownChoiceIsTakenAtOnce()
    {
        SkryptKomunikatow dialogi;
        Dataset d(baza());
        cennik(d);
        d.edytuj();
        edytuj(d, kolumnyCennika(), [&](TForm_EdycjaTabeli &e) {
            const QModelIndex dostawca = e.model()->index(wierszPola(e, "DOSTAWCA_ID"), ModelEdytora::Wartosc);
            e.SG1()->setCurrentIndex(dostawca);
            // A relation row is edited through a combo box that lists the DB_DOSTAWCY names and
            // allows no typing.
            e.SG1()->edit(dostawca);
            auto *lista = qobject_cast<QComboBox *>(e.delegat()->edytor());
            QVERIFY(lista);
            QVERIFY(!lista->isEditable());
            QCOMPARE(lista->currentText(), QString::fromUtf8("Hurtownia Cegiełka"));
            const int zuraw = lista->findText(QString::fromUtf8("Skład Żuraw"));
            lista->setCurrentIndex(zuraw);
            // Emitting activated, as a user's choice would, commits at once and closes the editor.
            emit lista->activated(zuraw);
            QVERIFY(!e.delegat()->edytor());
            // The chosen name's ID becomes the row key.
            QCOMPARE(e.model()->wiersz(dostawca.row()).klucz, QString("2"));
            QCOMPARE(dostawca.data().toString(), QString::fromUtf8("Skład Żuraw"));
            QVERIFY(e.zmieniono());
        });
    }

    void unknownTypeIsReported()
    {
        SkryptKomunikatow dialogi;
        Dataset d(baza());
        d.selectSql = {"select *", "from ZLECENIA", "where ID = 1"};
        d.updateSql = {"update ZLECENIA", "set", "  NAZWA = :NAZWA", "where", "  ID = :OLD_ID"};
        d.otworz();
        d.edytuj();
        const bool zapisano = edytuj(d, {Kolumna("ID", "", 10), zTypem("NAZWA", "Nazwa", "XYZ")}, [&](TForm_EdycjaTabeli &e) {
            wybierzWiersz(e, "NAZWA");
            // An unknown edit type gets no editor; the delegate reports it once.
            e.SG1()->edit(e.SG1()->currentIndex());
            QVERIFY(!e.delegat()->edytor());
            QCOMPARE(dialogi.pokazane.size(), 1);
            QCOMPARE(dialogi.pokazane[0].tresc, QString("SG1_OnGetEditorType(...) \n Nieznany typ danych: 'XYZ'"));
            // Saving reports the same unknown type again, and the record is still saved.
            e.aOk()->trigger();
            QCOMPARE(dialogi.pokazane.size(), 2);
            QCOMPARE(dialogi.pokazane[1].tresc, QString("ZapiszDane() \n Nieznany typ danych: 'XYZ'"));
        });
        QVERIFY(zapisano);
    }

    void checkBoxTogglesOnlyOnItsBox()
    {
        SkryptKomunikatow dialogi;
        Dataset d(baza());
        pracownicy(d);
        // Moves to row 1, employee 'Kowal Ewa', whose AKTYW is 'T'.
        d.przejdz(1);
        d.edytuj();
        edytuj(d, kolumnyPracownikow(), [&](TForm_EdycjaTabeli &e) {
            const QModelIndex aktyw = e.model()->index(wierszPola(e, "AKTYW"), ModelEdytora::Wartosc);
            const QRect r = e.SG1()->visualRect(aktyw);
            // A click at the right end of the cell leaves the value as it was.
            QTest::mouseClick(e.SG1()->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 5, r.center().y()));
            QCOMPARE(aktyw.data(Qt::EditRole).toString(), QString("T"));
            // A click near the left edge, on the box, toggles 'T' to 'N'.
            QTest::mouseClick(e.SG1()->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 5, r.center().y()));
            QCOMPARE(aktyw.data(Qt::EditRole).toString(), QString("N"));
            QCOMPARE(aktyw.data().toString(), QString(" Nie"));
        });
    }

    void checkList()
    {
        SkryptKomunikatow dialogi;
        Dataset d(baza());
        pracownicy(d);
        d.edytuj();
        edytuj(d, kolumnyPracownikow(), [&](TForm_EdycjaTabeli &e) {
            wybierzWiersz(e, "UPRAW");
            // Enter on the check-list row opens a list with one item per option, ticked from the
            // stored letters 'SM'.
            QTest::keyClick(e.SG1(), Qt::Key_Return);
            QListWidget *lista = e.akcje()->CheckListBox1();
            QVERIFY(lista->isVisible());
            QCOMPARE(lista->count(), 3);
            QCOMPARE(lista->item(0)->checkState(), Qt::Unchecked);
            QCOMPARE(lista->item(1)->checkState(), Qt::Checked);
            QCOMPARE(lista->item(2)->checkState(), Qt::Checked);
            // The list is sized to its three items.
            QCOMPARE(lista->height(), 3 * 18 + 12);
            lista->item(0)->setCheckState(Qt::Checked);
            // Ticking a box writes the letters back in list order, giving "ASM" rather than "SMA".
            QCOMPARE(wartosc(e, "UPRAW"), QString("ASM"));
            for (int i = 0; i < 3; ++i)
                lista->item(i)->setCheckState(Qt::Unchecked);
            // With nothing ticked the value is empty.
            QCOMPARE(wartosc(e, "UPRAW"), QString());
            // Esc leaves the list, the second closes the window
            QTest::keyClick(lista, Qt::Key_Escape);
            QVERIFY(!lista->isVisible());
            QVERIFY(e.isVisible());
        });
    }

    void memoRowOpensTheTextEditor_data()
    {
        QTest::addColumn<int>("klawisz");
        QTest::addColumn<QString>("znak");
        QTest::addColumn<bool>("otwiera");
        QTest::addColumn<QString>("tekst");
        // Each row sends one key to the memo row and expects whether the text editor opens and its
        // starting text.
        QTest::newRow("Enter") << int(Qt::Key_Return) << "" << true << "12345678901234567890123456789012";
        QTest::newRow("a letter is appended") << int(Qt::Key_X) << "x" << true << "12345678901234567890123456789012x";
        // A character above 254 does not open the editor.
        QTest::newRow("a letter above 254") << 0 << QString::fromUtf8("ą") << false << "";
    }
    void memoRowOpensTheTextEditor()
    {
        QFETCH(int, klawisz);
        QFETCH(QString, znak);
        QFETCH(bool, otwiera);
        QFETCH(QString, tekst);
        SkryptKomunikatow dialogi;
        Dataset d(baza());
        ZapytanieKlientow("ID").ustaw(d);
        InstrukcjeKlientow(d);
        d.otworz();
        d.edytuj();
        edytuj(d, {Kolumna("ID", "", 10), zTypem("EMAIL", "Email", "MEMO")}, [&](TForm_EdycjaTabeli &e) {
            wybierzWiersz(e, "EMAIL");
            // Sends the key with its text so that a letter can be appended to the memo.
            QTest::sendKeyEvent(QTest::Click, e.SG1(), Qt::Key(klawisz), znak, Qt::NoModifier);
            TForm_EdytorTXT *tekstowy = e.akcje()->edytorTekstu();
            QCOMPARE(tekstowy->isVisible(), otwiera);
            if (!otwiera)
                return;
            QCOMPARE(tekstowy->RichEdit1()->toPlainText(), tekst);
            // The counter shows the current length against the field size of 32.
            QCOMPARE(tekstowy->Label01()->text(), QString("%1/32").arg(tekst.size()));
            // what is accepted is cut to the field's size
            tekstowy->przyciskOK()->click();
            QVERIFY(!tekstowy->isVisible());
            // Accepting cuts the text to 32 characters, so the appended 'x' is dropped.
            QCOMPARE(wartosc(e, "EMAIL"), QString("12345678901234567890123456789012"));
            // Accepting marks the record changed, even in the Enter row where the text is the
            // same.
            QVERIFY(e.zmieniono());
        });
    }

    void referencePicks()
    {
        SkryptKomunikatow dialogi;
        Dataset d(baza());
        cennik(d);
        d.edytuj();
        edytuj(
            d, kolumnyCennika(),
            [&](TForm_EdycjaTabeli &e) {
                // With relation columns the pick-button column is shown.
                QVERIFY(!e.SG1()->isColumnHidden(ModelEdytora::Przycisk));
                // Presses the pick button of a field's row, as a click in the button column would.
                auto kliknij = [&](const QString &pole) { e.akcje()->przycisk(wierszPola(e, pole), QPoint()); };
                // nothing chosen: nothing changes
                wybor.wynik = {};
                kliknij("USLUGA_ID");
                // The material pick gets the code passed to edytuj ("M") and the row's current
                // key, 1.
                QCOMPARE(wybor.okno, QString("uslugi"));
                QCOMPARE(wybor.kod, QString("M"));
                QCOMPARE(wybor.id, 1);
                QCOMPARE(wartosc(e, "USLUGA_ID"), QString("Cement"));
                // An empty answer leaves the value and the changed flag untouched.
                QVERIFY(!e.zmieniono());

                wybor.wynik.id = 2;
                wybor.wynik.nazwa = "Piasek";
                wybor.wynik.jm = "t";
                kliknij("USLUGA_ID");
                QCOMPARE(wartosc(e, "USLUGA_ID"), QString("Piasek"));
                QCOMPARE(e.model()->wiersz(wierszPola(e, "USLUGA_ID")).klucz, QString("2"));
                // The answer's unit also fills the read-only unit row.
                QCOMPARE(wartosc(e, "USLUGA_JM"), QString("t"));

                wybor.wynik = {};
                wybor.wynik.id = 1;
                wybor.wynik.nazwa = "Hurtownia Cegiełka";
                kliknij("DOSTAWCA_ID");
                QCOMPARE(wybor.okno, QString("dostawcy"));
                QCOMPARE(wybor.id, 1);
                e.aOk()->trigger();
            },
            "M");
        // After OK the chosen material's ID is stored.
        QCOMPARE(JednaWartosc(baza(), "select USLUGA_ID from DB_CENNIK where ID = 1").toInt(), 2);
    }

    void referenceOfAnUnknownField()
    {
        SkryptKomunikatow dialogi;
        Dataset d(baza());
        d.selectSql = {"select *", "from ZLECENIA", "where ID = 1"};
        d.otworz();
        d.edytuj();
        edytuj(d, {Kolumna("ID", "", 10), relacja("BLOKUSER", "Blokada", "PRACOWNICY", "NAZWISKO")}, [&](TForm_EdycjaTabeli &e) {
            // A RELATION pick on this field reports an unknown-field message.
            e.akcje()->przycisk(wierszPola(e, "BLOKUSER"), QPoint());
            QCOMPARE(dialogi.pokazane.size(), 1);
            QCOMPARE(dialogi.pokazane[0].tresc, QString("WyborDanychRELATION - Nieznane pole 'BLOKUSER'"));
        });
    }

    void lookupRowReloads()
    {
        SkryptKomunikatow dialogi;
        Dataset klienci(baza());
        klienci.selectSql = {"select ID, NAZWA", "from KLIENCI", "order by ID"};
        klienci.otworz();
        Dataset d(baza());
        d.selectSql = {"select *", "from ZLECENIA", "where ID = 1"};
        d.otworz();
        d.edytuj();
        OpisKolumny lookup = Kolumna("KLIENT_NAZWA", "Klient", 10);
        // The lookup shows NAZWA from the client dataset for the record's KLIENT_ID, matched on
        // ID.
        lookup.lookup = {&klienci, "KLIENT_ID", "ID", "NAZWA"};
        edytuj(d, {Kolumna("ID", "", 10), lookup}, [&](TForm_EdycjaTabeli &e) {
            QCOMPARE(e.model()->wiersz(1).wartosc, QString("Pierwszy"));
            sql("update KLIENCI set NAZWA = 'Pierwszy SA' where ID = 1");
            // Pressing the button reports a message, yet the row reloads the renamed client and
            // keeps key "1".
            e.akcje()->przycisk(1, QPoint());
            QCOMPARE(dialogi.pokazane.size(), 1);
            QCOMPARE(dialogi.pokazane[0].tresc, QString("WyborDanychLOOKUP(...) \n Nieznane pole 'KLIENT_ID'"));
            QCOMPARE(e.model()->wiersz(1).wartosc, QString("Pierwszy SA"));
            QCOMPARE(e.model()->wiersz(1).klucz, QString("1"));
        });
    }

    void filePickKeepsThePathRelative()
    {
        SkryptKomunikatow dialogi;
        QTemporaryDir katalog;
        QDir(katalog.path()).mkpath("plany");
        QFile plik(katalog.filePath("plany/dom.pdf"));
        QVERIFY(plik.open(QIODevice::WriteOnly));
        plik.close();
        sql("update ZLECENIA set NAZWA = 'plany/stary.pdf' where ID = 1");
        Dataset d(baza());
        d.selectSql = {"select *", "from ZLECENIA", "where ID = 1"};
        d.otworz();
        d.edytuj();
        // RootDir is the base for stored paths, and the Filter "Name|pattern" pair becomes a
        // dialog name filter.
        OpisKolumny pliki = zTypem("NAZWA", "Plik", "FILE", {"RootDir=" + katalog.path() + "/", "Filter=Rysunki|*.pdf"});
        edytuj(d, {Kolumna("ID", "", 10), pliki}, [&](TForm_EdycjaTabeli &e) {
            GdyOtwarte(
                [&](QWidget *okno) {
                    auto *dialog = qobject_cast<QFileDialog *>(okno);
                    QVERIFY(dialog);
                    QCOMPARE(dialog->nameFilters(), QStringList("Rysunki (*.pdf)"));
                    // Rejects the dialog if a check fails, so that the button call can return.
                    auto zamknij = qScopeGuard([dialog] {
                        if (dialog->isVisible())
                            dialog->reject();
                    });
                    // The dialog opens in the folder of the current value, plany/stary.pdf.
                    QCOMPARE(dialog->directory().path(), katalog.filePath("plany"));
                    // typed into the dialog's file name, as a user would
                    dialog->findChild<QLineEdit *>("fileNameEdit")->setText(katalog.filePath("plany/dom.pdf"));
                    QTRY_COMPARE(dialog->selectedFiles(), QStringList(katalog.filePath("plany/dom.pdf")));
                    static_cast<QDialog *>(dialog)->accept();
                },
                &e);
            e.akcje()->przycisk(1, QPoint());
            // The chosen file is stored relative to RootDir.
            QCOMPARE(e.model()->wiersz(1).wartosc, QString("plany/dom.pdf"));
        });
    }
};

QTEST_MAIN(TestEdytorRekordu)
#include "tst_edytor_rekordu.moc"
