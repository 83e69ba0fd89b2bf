/*
 * Tests the employee catalogue window over a database filled with demo data. initTestCase adds the
 * Administrator with ID 1, then the demo rows, and gives the 'manager' login the rights letters M
 * and S. pokaz opens the window through Wykazy::PokazPracownikow(tryb, id) and drives it in a
 * callback; with tryb 1 it returns the chosen ID. The tests check that the Administrator's data
 * cannot be edited, password resets through a password box, the filter for inactive employees, the
 * defaults of a new employee, refused deletion of a linked employee, and the sort saved to the
 * options file. Rows and passwords changed by one test stay in place for the tests after it.
 */
#include "okna_testowe.h"

#include "catalogues/windows/form_edycjatabeli.h"
#include "catalogues/windows/form_pracownicy.h"
#include "catalogues/windows/model_edytora.h"
#include "catalogues/windows/model_zbioru.h"
#include "catalogues/windows/wykazy.h"
#include "db/uslugi_danych.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/skrypt_komunikatow.h"
#include "tools/baza_poczatkowa.h"
#include "util/haslo.h"
#include "util/plik_ini.h"

#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class TestPracownicy : public QObject {
    Q_OBJECT

    BazaTestowa db;
    Baza &baza() { return db.baza(); }
    // Members are initialised in declaration order, so db already exists when this reference is
    // bound.
    PlikIni &ini = db.srodowisko().plikOpcji;
    std::unique_ptr<Wykazy> wykazy;

    int pokaz(int tryb, int id, const std::function<void(TForm_Pracownicy &)> &krok)
    {
        // The untyped GdyOtwarte hands over a QWidget, which is cast to the catalogue form.
        GdyOtwarte([&](QWidget *okno) {
            auto &p = *qobject_cast<TForm_Pracownicy *>(okno);
            auto zamknij = qScopeGuard([&p] {
                if (p.isVisible())
                    p.reject();
            });
            QVERIFY(QTest::qWaitForWindowActive(&p));
            krok(p);
        });
        // Returns PokazPracownikow's result, which pickAndSort compares with the chosen employee's
        // ID.
        return wykazy->PokazPracownikow(tryb, id);
    }
    // Moves the current record to the matching surname and returns whether one was found.
    static bool naWierszu(TForm_Pracownicy &p, const QString &nazwisko) { return ZnajdzRekord(p.zbior(), "NAZWISKO", nazwisko, true); }
    static QModelIndex komorka(TForm_Pracownicy &p, const QString &pole)
    {
        const ModelZbioru *m = p.siatka()->model();
        // Index of the current record's cell in the named field's column.
        return m->index(p.zbior().biezacy(), m->kolumnaPola(pole));
    }
    // Answers the password box with `haslo`.
    static void wpiszHaslo(const QString &haslo, QWidget *ponad, QString *etykieta)
    {
        // The handler runs later, when the box opens over ponad, so it captures copies of the
        // password and the pointer; etykieta must outlive that moment.
        GdyOtwarte(
            [=](QWidget *okno) {
                auto *pytanie = qobject_cast<QInputDialog *>(okno);
                QVERIFY(pytanie);
                *etykieta = pytanie->labelText();
                // The box must hide what is typed.
                QCOMPARE(pytanie->textEchoMode(), QLineEdit::Password);
                pytanie->setTextValue(haslo);
                pytanie->accept();
            },
            ponad);
    }
    // The stored password hash of one employee.
    QString haslo(int id) { return JednaWartosc(baza(), "select HASLO from PRACOWNICY where ID = :ID", {{"ID", id}}).toString(); }

private slots:
    void initTestCase()
    {
        Wykonaj(baza(),
                "insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, UPRAW, AKTYW) values (1, 'Administrator', 'admin', 'x', 'A', 'T')");
        baza().zatwierdzZachowujac();
        // Run after the explicit ID 1 insert and before the demo rows are added.
        WyrownajGeneratory(baza());
        DodajDaneDemo(baza(), "x");
        // M and S are later shown as "Szef, Manager" in inactiveEmployees.
        Wykonaj(baza(), "update PRACOWNICY set UPRAW = 'MS' where LOGIN = 'manager'");
        baza().zatwierdzZachowujac();
        wykazy = std::make_unique<Wykazy>(db.srodowisko(), nullptr);
    }

    void administratorProtected()
    {
        SkryptKomunikatow dialogi;
        QString etykieta;
        pokaz(0, 1, [&](TForm_Pracownicy &p) {
            // Opening with id 1 makes the Administrator the current record.
            QCOMPARE(p.zbior().wartosc("ID").toInt(), 1);
            QVERIFY(!p.aUsun->isEnabled());
            QVERIFY(p.aEdytuj->isEnabled());
            p.aEdytuj->trigger();
            QCOMPARE(dialogi.pokazane.size(), 1);
            QCOMPARE(dialogi.pokazane[0].tresc, QString::fromUtf8("Nie można edytować danych Administratora."));
            QCOMPARE(dialogi.pokazane[0].ikona, int(IkonaInformacji));
            // The refused edit leaves the dataset browsing, with no edit started.
            QCOMPARE(p.zbior().stan(), Dataset::Przegladanie);
            // his password can still be reset
            wpiszHaslo("nowe", &p, &etykieta);
            p.aZmianaHasla->trigger();
            // Other employees can be deleted; only the Administrator's row has aUsun off.
            QVERIFY(naWierszu(p, "Kamiński Łukasz"));
            QVERIFY(p.aUsun->isEnabled());
        });
        QCOMPARE(etykieta, QString("Nowe hasło dla 'Administrator'"));
        QCOMPARE(haslo(1), SkrotHasla("nowe"));
        // Still one message: the password reset showed none.
        QCOMPARE(dialogi.pokazane.size(), 1);
    }

    void resetToAnEmptyPassword()
    {
        SkryptKomunikatow dialogi;
        QString etykieta;
        const int id = JednaWartosc(baza(), "select ID from PRACOWNICY where LOGIN = 'szef'").toInt();
        pokaz(0, id, [&](TForm_Pracownicy &p) {
            wpiszHaslo("", &p, &etykieta);
            p.aZmianaHasla->trigger();
        });
        QCOMPARE(haslo(id), SkrotHasla(""));
        // The hash of an empty password is pinned as a literal as well as through SkrotHasla.
        QCOMPARE(haslo(id), QString("d41d8cd98f00b204e9800998ecf8427e"));
    }

    void inactiveEmployees()
    {
        SkryptKomunikatow dialogi;
        pokaz(0, 0, [&](TForm_Pracownicy &p) {
            const int aktywnych = JednaWartosc(baza(), "select count(*) from PRACOWNICY where AKTYW = 'T'").toInt();
            // By default only employees with AKTYW = 'T' are listed.
            QCOMPARE(p.zbior().liczbaWierszy(), aktywnych);
            QVERIFY(!naWierszu(p, "Lewandowska Ewa"));
            p.aNieaktywni->trigger();
            // The filter adds exactly one row, Lewandowska Ewa.
            QCOMPARE(p.zbior().liczbaWierszy(), aktywnych + 1);
            QVERIFY(naWierszu(p, "Lewandowska Ewa"));
            // An inactive employee shows an empty AKTYW and a gray surname; an active one shows
            // "Tak" and no foreground colour.
            QCOMPARE(komorka(p, "AKTYW").data().toString(), QString());
            QCOMPARE(komorka(p, "NAZWISKO").data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
            QVERIFY(naWierszu(p, "Wójcik Agnieszka"));
            QCOMPARE(komorka(p, "AKTYW").data().toString(), QString("Tak"));
            QVERIFY(!komorka(p, "NAZWISKO").data(Qt::ForegroundRole).isValid());
            // letters M and S in that order, shown in the dictionary's order
            QCOMPARE(komorka(p, "UPRAW").data().toString(), QString("Szef, Manager"));
        });
        // the button keeps its state until the next opening
        pokaz(0, 0, [&](TForm_Pracownicy &p) {
            // The toggle keeps its state across openings; triggering it again switches it off for
            // the tests that follow.
            QVERIFY(p.aNieaktywni->isChecked());
            p.aNieaktywni->trigger();
        });
    }

    void newEmployeeLogsInWithAnEmptyPassword()
    {
        SkryptKomunikatow dialogi;
        pokaz(0, 0, [&](TForm_Pracownicy &p) {
            GdyOtwarte(
                [&](QWidget *okno) {
                    auto &e = *qobject_cast<TForm_EdycjaTabeli *>(okno);
                    auto zamknij = qScopeGuard([&e] {
                        if (e.isVisible())
                            e.aAnuluj()->trigger();
                    });
                    QCOMPARE(e.windowTitle(), QString("Edycja danych pracownika"));
                    // The editor has no HASLO row (-1).
                    QCOMPARE(e.model()->wierszPola("HASLO"), -1);
                    const int aktyw = e.model()->wierszPola("AKTYW");
                    // A new employee starts active; the shown value has a leading space.
                    QCOMPARE(e.model()->index(aktyw, ModelEdytora::Wartosc).data().toString(), QString(" Tak"));
                    e.model()->setData(e.model()->index(e.model()->wierszPola("NAZWISKO"), ModelEdytora::Wartosc), "Nowicki Piotr");
                    e.model()->setData(e.model()->index(e.model()->wierszPola("LOGIN"), ModelEdytora::Wartosc), "nowicki");
                    e.aOk()->trigger();
                },
                &p);
            p.aDodaj->trigger();
            QCOMPARE(p.zbior().wartosc("NAZWISKO").toString(), QString("Nowicki Piotr"));
        });
        // HASLO and AKTYW are concatenated in SQL so one query checks both: the empty-password
        // hash followed by T.
        QCOMPARE(JednaWartosc(baza(), "select HASLO || AKTYW from PRACOWNICY where LOGIN = 'nowicki'").toString(), SkrotHasla("") + "T");
    }

    void employeeWithEstimatesIsNotDeleted()
    {
        SkryptKomunikatow dialogi;
        pokaz(0, 0, [&](TForm_Pracownicy &p) {
            // The row selected here is the one the final check finds by the login 'szef'.
            QVERIFY(naWierszu(p, "Zieliński Tomasz"));
            p.aUsun->trigger();
        });
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].tresc, QString::fromUtf8("Nie można usunąć wpisu ponieważ posiada powiązania w bazie danych."));
        // The refused employee is still stored.
        QCOMPARE(JednaWartosc(baza(), "select count(*) from PRACOWNICY where LOGIN = 'szef'").toInt(), 1);
    }

    void pickAndSort()
    {
        SkryptKomunikatow dialogi;
        const int id = JednaWartosc(baza(), "select ID from PRACOWNICY where LOGIN = 'manager'").toInt();
        const int wybrany = pokaz(1, id, [&](TForm_Pracownicy &p) {
            // A double-click on column 0 sorts by ID descending, and the current record stays on
            // the chosen ID.
            DwuklikNaglowka(p.siatka()->widok()->horizontalHeader(), 0);
            QCOMPARE(p.Sortowanie(), QString("ID desc"));
            QCOMPARE(p.zbior().wartosc("ID").toInt(), id);
            // Enter chooses; Ctrl+Enter would edit
            QCOMPARE(p.aEdytuj->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
            // Return in the grid chooses the employee, because editing is bound to Ctrl+Return.
            QTest::keyClick(p.siatka()->widok(), Qt::Key_Return);
        });
        QCOMPARE(wybrany, id);
        QCOMPARE(wykazy->Pracownicy().wybor().nazwa, QString::fromUtf8("Wójcik Agnieszka"));
        // Closing saves the chosen sort under the class name's section.
        QCOMPARE(ini.czytajTekst("TForm_Pracownicy", "OrderBy", ""), QString("ID desc"));
    }
};

QTEST_MAIN(TestPracownicy)
#include "tst_pracownicy.moc"
