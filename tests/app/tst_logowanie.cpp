/*
 * Drives the login and password-change dialogs against a test database seeded with five employees.
 * GdyOtwarte runs a step once a modal dialog is open, so each test fills fields and clicks buttons
 * by object name. Afterwards it checks what Pokaz returned, the session it filled, the messages
 * recorded by SkryptKomunikatow and the stored password hash. The slots share one database and run
 * in declaration order, so the login checks must run before user 5's password changes. The trigger
 * test removes everything it adds.
 */
#include "app/form_logowanie.h"
#include "app/form_zmianahasla.h"
#include "db/zapytanie.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/gdy_otwarte.h"
#include "tests/support/skrypt_komunikatow.h"
#include "util/haslo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestLogowanie : public QObject {
    Q_OBJECT

    BazaTestowa db;

    // Inserts one employee with the password stored as its SkrotHasla hash, and commits at once so
    // the dialogs can read the row.
    void pracownik(int id, const QString &nazwisko, const QString &login, const QString &haslo, const QString &upraw, const QString &aktyw)
    {
        Wykonaj(db.baza(),
                "insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, UPRAW, AKTYW) values (:ID, :NAZWISKO, :LOGIN, :HASLO, :UPRAW, :AKTYW)",
                {{"ID", id}, {"NAZWISKO", nazwisko}, {"LOGIN", login}, {"HASLO", SkrotHasla(haslo)}, {"UPRAW", upraw}, {"AKTYW", aktyw}});
        db.baza().zatwierdzZachowujac();
    }

    QString skrotWBazie(int id) { return JednaWartosc(db.baza(), "select HASLO from PRACOWNICY where ID = :ID", {{"ID", id}}).toString(); }

    // The click goes through QTest, so the button's clicked signal fires just as it would for a
    // user.
    static void kliknij(QDialog *d, const char *przycisk) { QTest::mouseClick(d->findChild<QPushButton *>(przycisk), Qt::LeftButton); }

private slots:
    void initTestCase()
    {
        // AKTYW T marks an active account. User 3 is N and must be missing from the list and
        // refused at login. User 4 has an empty password and user 5 has Polish letters in it.
        pracownik(1, "Nowak Jan", "admin", "tajne", "A", "T");
        pracownik(2, "Zieliński Tomasz", "szef", "szefowe", "S", "T");
        pracownik(3, "Kowalski Adam", "kowal", "kowal", "", "N");
        pracownik(4, "Bartosz Ewa", "Bartek", "", "M", "T");
        pracownik(5, "Celińska Maria", "celina", "hasło ąę", "", "T");
    }

    void theListHoldsActiveUsersSortedWithoutRegardToCase_data()
    {
        QTest::addColumn<int>("lastUserID");
        QTest::addColumn<QString>("wybrany");
        QTest::newRow("last user preselected") << 2 << "szef";
        // The last user has since become inactive, so nobody is preselected.
        QTest::newRow("last user since inactive") << 3 << "";
        QTest::newRow("nobody logged in here yet") << 0 << "";
    }

    void theListHoldsActiveUsersSortedWithoutRegardToCase()
    {
        QFETCH(int, lastUserID);
        QFETCH(QString, wybrany);
        TForm_Logowanie okno(db.srodowisko(), nullptr);
        QStringList lista;
        QString tekst;
        GdyOtwarte<TForm_Logowanie>([&](TForm_Logowanie *d) {
            auto *login = d->findChild<QComboBox *>("cbLogin");
            for (int i = 0; i < login->count(); ++i)
                lista << login->itemText(i);
            tekst = login->currentText();
            // Closing without OK must make Pokaz return false and leave the session with no
            // logged-in user.
            d->reject();
        });
        Sesja sesja;
        QVERIFY(!okno.Pokaz(lastUserID, sesja));
        // The list is sorted without regard to case, so Bartek sits between admin and celina; the
        // inactive kowal is absent.
        QCOMPARE(lista, (QStringList{"admin", "Bartek", "celina", "szef"}));
        QCOMPARE(tekst, wybrany);
        QCOMPARE(sesja.ZalogowanyID, 0);
    }

    void loginIsExactAndCaseSensitive_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("haslo");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("role"); // A, S, M flags as 0/1
        QTest::newRow("admin") << "admin"
                               << "tajne" << 1 << "100";
        QTest::newRow("boss") << "szef"
                              << "szefowe" << 2 << "010";
        QTest::newRow("empty password") << "Bartek"
                                        << "" << 4 << "001";
        QTest::newRow("Polish letters in the password") << "celina"
                                                        << "hasło ąę" << 5 << "000";
        // Login and password must match exactly. A different letter case in either one fails, and
        // so does a trailing blank.
        QTest::newRow("login in another letter case") << "Admin"
                                                      << "tajne" << 0 << "";
        QTest::newRow("password in another letter case") << "admin"
                                                         << "Tajne" << 0 << "";
        QTest::newRow("trailing blank") << "admin "
                                        << "tajne" << 0 << "";
        QTest::newRow("inactive user") << "kowal"
                                       << "kowal" << 0 << "";
        QTest::newRow("unknown user") << "gosc"
                                      << "" << 0 << "";
    }

    void loginIsExactAndCaseSensitive()
    {
        QFETCH(QString, login);
        QFETCH(QString, haslo);
        QFETCH(int, id);
        QFETCH(QString, role);
        SkryptKomunikatow dialogi;
        TForm_Logowanie okno(db.srodowisko(), nullptr);
        bool otwartePoBledzie = false;
        GdyOtwarte<TForm_Logowanie>([&](TForm_Logowanie *d) {
            d->findChild<QComboBox *>("cbLogin")->lineEdit()->setText(login);
            d->findChild<QLineEdit *>("edHaslo")->setText(haslo);
            kliknij(d, "btnOK");
            // A failed login keeps the dialog open, so the step cancels it to let Pokaz return.
            if (d->isVisible()) {
                otwartePoBledzie = true;
                kliknij(d, "btnAnuluj");
            }
        });
        Sesja sesja;
        // Pokaz returns true exactly when a user is expected to log in, that is when id is not 0.
        QCOMPARE(okno.Pokaz(1, sesja), id != 0);
        QCOMPARE(sesja.ZalogowanyID, id);
        QCOMPARE(otwartePoBledzie, id == 0);
        if (id == 0) {
            QCOMPARE(dialogi.pokazane.size(), 1);
            QCOMPARE(dialogi.pokazane[0].tresc, QString("Błąd logowania."));
            QCOMPARE(dialogi.pokazane[0].ikona, int(IkonaOstrzezenia));
            return;
        }
        QVERIFY(dialogi.pokazane.isEmpty());
        // The three role flags are formatted in A, S, M order. The admin, for example, gives 100.
        QCOMPARE(QString("%1%2%3").arg(int(sesja.RolaAdmin)).arg(int(sesja.RolaSzef)).arg(int(sesja.RolaManager)), role);
        QVERIFY(!sesja.ZalogowanyNazwisko.isEmpty());
    }

    void okIsEnabledExactlyWhenTheNewTextsAreEqual_data()
    {
        QTest::addColumn<QString>("nowe");
        QTest::addColumn<QString>("powtorz");
        QTest::addColumn<bool>("ok");
        // Two empty texts also enable OK, because equality alone decides.
        QTest::newRow("both empty") << ""
                                    << "" << true;
        QTest::newRow("equal") << "nowe"
                               << "nowe" << true;
        QTest::newRow("different") << "nowe"
                                   << "nowa" << false;
        QTest::newRow("letter case") << "nowe"
                                     << "Nowe" << false;
        QTest::newRow("repeat still empty") << "nowe"
                                            << "" << false;
    }

    void okIsEnabledExactlyWhenTheNewTextsAreEqual()
    {
        QFETCH(QString, nowe);
        QFETCH(QString, powtorz);
        QFETCH(bool, ok);
        TForm_ZmianaHasla okno(db.srodowisko(), nullptr);
        // wlaczony starts opposite to the expected value, so a step that never ran makes the
        // comparison fail.
        bool wlaczony = !ok;
        GdyOtwarte<TForm_ZmianaHasla>([&](TForm_ZmianaHasla *d) {
            d->findChild<QLineEdit *>("edNowe")->setText(nowe);
            d->findChild<QLineEdit *>("edPowtorz")->setText(powtorz);
            wlaczony = d->findChild<QPushButton *>("btnOK")->isEnabled();
            d->reject();
        });
        okno.Pokaz(1);
        QCOMPARE(wlaczony, ok);
    }

    void aWrongOldPasswordChangesNothing()
    {
        SkryptKomunikatow dialogi;
        TForm_ZmianaHasla okno(db.srodowisko(), nullptr);
        const QString przed = skrotWBazie(2);
        bool otwarte = false;
        GdyOtwarte<TForm_ZmianaHasla>([&](TForm_ZmianaHasla *d) {
            // An old password that differs only in letter case must be refused, with one warning
            // and an unchanged hash.
            d->findChild<QLineEdit *>("edStare")->setText("Szefowe");
            d->findChild<QLineEdit *>("edNowe")->setText("inne");
            d->findChild<QLineEdit *>("edPowtorz")->setText("inne");
            kliknij(d, "btnOK");
            otwarte = d->isVisible();
            d->reject();
        });
        okno.Pokaz(2);
        QVERIFY(otwarte);
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].tresc, QString("Błędne stare hasło."));
        QCOMPARE(dialogi.pokazane[0].ikona, int(IkonaOstrzezenia));
        QCOMPARE(skrotWBazie(2), przed);
    }

    // The user's row could not be read when the dialog opened: OK reports that the password
    // could not be checked, under the reading's tag, instead of calling it wrong.
    void aRowThatCouldNotBeReadIsNoWrongPassword()
    {
        SkryptKomunikatow dialogi;
        TForm_ZmianaHasla okno(db.srodowisko(), nullptr);
        // The database is disconnected before Pokaz, so reading the user's row on opening fails.
        // It is reconnected afterwards so that later tests still have it.
        db.baza().rozlacz();
        bool otwarte = false;
        GdyOtwarte<TForm_ZmianaHasla>([&](TForm_ZmianaHasla *d) {
            d->findChild<QLineEdit *>("edStare")->setText("tajne");
            kliknij(d, "btnOK");
            otwarte = d->isVisible();
            d->reject();
        });
        okno.Pokaz(1);
        db.baza().polacz(db.parametry());
        QVERIFY(otwarte);
        // Both messages carry the reading's tag. The second one, raised by OK, says the password
        // could not be checked and quotes the missing connection.
        QCOMPARE(dialogi.pokazane.size(), 2);
        for (const ParametryKomunikatu &k : dialogi.pokazane)
            QCOMPARE(k.naglowek, QString("Błąd: UZH.FS.37"));
        QVERIFY2(dialogi.pokazane[1].tresc.startsWith("Nie można sprawdzić hasła"), qPrintable(dialogi.pokazane[1].tresc));
        QVERIFY(dialogi.pokazane[1].tresc.contains("Brak połączenia z bazą danych."));
    }

    void theNewPasswordIsStoredAndLogsIn()
    {
        SkryptKomunikatow dialogi;
        TForm_ZmianaHasla okno(db.srodowisko(), nullptr);
        bool zamkniete = false;
        GdyOtwarte<TForm_ZmianaHasla>([&](TForm_ZmianaHasla *d) {
            d->findChild<QLineEdit *>("edStare")->setText("hasło ąę");
            d->findChild<QLineEdit *>("edNowe")->setText("Żółw123");
            d->findChild<QLineEdit *>("edPowtorz")->setText("Żółw123");
            kliknij(d, "btnOK");
            // A successful change closes the dialog by itself, so the step does not reject it.
            zamkniete = !d->isVisible();
        });
        okno.Pokaz(5);
        QVERIFY(zamkniete);
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].tresc, QString("Hasło zostało zmienione."));
        QCOMPARE(dialogi.pokazane[0].ikona, int(IkonaInformacji));
        // The accounts are read afresh from the database. The old password must no longer log in,
        // and the new one must log in as user 5.
        const auto konta = CzytajAktywnychPracownikow(db.baza());
        QVERIFY(!SprawdzLogowanie(konta, "celina", "hasło ąę"));
        QCOMPARE(SprawdzLogowanie(konta, "celina", "Żółw123")->ZalogowanyID, 5);
    }

    void aFailedStoreIsRolledBackAndReported()
    {
        // A trigger that raises an exception on any update of PRACOWNICY makes storing the
        // password fail. The exception is committed first because the trigger refers to it.
        Wykonaj(db.baza(), "create exception E_TEST_HASLO 'zapis hasla zablokowany'");
        db.baza().zatwierdzZachowujac();
        Wykonaj(db.baza(), "create trigger T_TEST_HASLO for PRACOWNICY before update as\n"
                           "begin\n"
                           "  exception E_TEST_HASLO;\n"
                           "end");
        db.baza().zatwierdzZachowujac();

        SkryptKomunikatow dialogi;
        TForm_ZmianaHasla okno(db.srodowisko(), nullptr);
        const QString przed = skrotWBazie(1);
        bool zamkniete = false;
        GdyOtwarte<TForm_ZmianaHasla>([&](TForm_ZmianaHasla *d) {
            d->findChild<QLineEdit *>("edStare")->setText("tajne");
            kliknij(d, "btnOK");
            // The dialog closes even though storing failed. The error shows as one message with
            // its tag, and the hash stays as it was.
            zamkniete = !d->isVisible();
        });
        okno.Pokaz(1);

        // The trigger is dropped before the exception it uses. Both are dropped before the
        // assertions, so a failing check cannot leave them behind for later tests.
        Wykonaj(db.baza(), "drop trigger T_TEST_HASLO");
        Wykonaj(db.baza(), "drop exception E_TEST_HASLO");
        db.baza().zatwierdzZachowujac();
        QVERIFY(zamkniete);
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].naglowek, QString("Błąd: UZH.ZH.107"));
        QCOMPARE(skrotWBazie(1), przed);
    }
};

QTEST_MAIN(TestLogowanie)
#include "tst_logowanie.moc"
