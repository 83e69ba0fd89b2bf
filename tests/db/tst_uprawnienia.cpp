/*
 * Checks permission settings kept in PARAMETRY. It covers which sheets each role sees, the
 * defaults when nothing is stored, how values are written and read back, company data kept in its
 * own group, and a write that fails part way. init empties PARAMETRY and commits before each test,
 * so default values are read from an empty table. widoczne turns a role string and an Uprawnienia
 * into a text such as "A1 A2 A5", asking ArkuszWidoczny about each sheet number from 1 to
 * LiczbaArkuszy.
 */
#include "db/dane_firmy.h"
#include "db/uprawnienia.h"
#include "db/uslugi_danych.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/skrypt_komunikatow.h"

#include <QTest>

namespace {
// Builds a session for user ID 1 with the given role letters and lists the visible sheets,
// separated by single spaces.
QString widoczne(const QString &upraw, const Uprawnienia &u)
{
    Sesja s;
    s.ZalogowanyID = 1;
    UstawRole(s, upraw);
    QStringList arkusze;
    for (int a = 1; a <= LiczbaArkuszy; ++a)
        if (ArkuszWidoczny(a, s, u))
            arkusze << QStringLiteral("A%1").arg(a);
    return arkusze.join(u' ');
}
} // namespace

class TestUprawnienia : public QObject {
    Q_OBJECT

    BazaTestowa db;

private slots:
    void init()
    {
        Wykonaj(db.baza(), "delete from PARAMETRY");
        db.baza().zatwierdzZachowujac();
    }

    // With nothing stored, a worker sees A1 A2 A3 A5 A7. "A" alone sees the same, "M" adds A4, and
    // "S" sees all seven.
    void sheetsVisibleWithNoStoredParameters_data()
    {
        QTest::addColumn<QString>("upraw");
        QTest::addColumn<QString>("arkusze");
        QTest::newRow("worker") << ""
                                << "A1 A2 A3 A5 A7";
        QTest::newRow("admin is a worker for the sheets") << "A"
                                                          << "A1 A2 A3 A5 A7";
        QTest::newRow("manager") << "M"
                                 << "A1 A2 A3 A4 A5 A7";
        QTest::newRow("boss") << "S"
                              << "A1 A2 A3 A4 A5 A6 A7";
        QTest::newRow("boss and manager") << "MS"
                                          << "A1 A2 A3 A4 A5 A6 A7";
    }

    void sheetsVisibleWithNoStoredParameters()
    {
        QFETCH(QString, upraw);
        QFETCH(QString, arkusze);
        SkryptKomunikatow dialogi;
        TDM dm(db.baza());
        const Uprawnienia u = CzytajUprawnienia(dm);
        QCOMPARE(widoczne(upraw, u), arkusze);
        // The defaults read are a 5,00 margin, 8,00 VAT and OtworzObce false, all read without any
        // dialog.
        QCOMPARE(KwotaNaTekst(u.DefMarza, 2), QString("5,00"));
        QCOMPARE(KwotaNaTekst(u.DefVAT, 2), QString("8,00"));
        QCOMPARE(u.OtworzObce, false);
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    // Array index i stands for sheet A(i+1): index 5 is A6 and index 0 is A1. A worker uses
    // PracownikA, so it sees only A6. "AM" uses MenadzerA instead and sees only A1. "S" sees every
    // sheet whatever both arrays hold.
    void managerColumnAppliesToManagersOnly()
    {
        Uprawnienia u;
        u.PracownikA.fill(false);
        u.PracownikA[5] = true;
        u.MenadzerA.fill(false);
        u.MenadzerA[0] = true;
        QCOMPARE(widoczne("", u), QString("A6"));
        QCOMPARE(widoczne("AM", u), QString("A1"));
        QCOMPARE(widoczne("S", u), QString("A1 A2 A3 A4 A5 A6 A7"));
    }

    // Writes values that differ from the defaults, including a zero margin, and expects the same
    // Uprawnienia back.
    void writtenValuesAreReadBackAsTheyAreStored()
    {
        SkryptKomunikatow dialogi;
        TDM dm(db.baza());
        Uprawnienia u;
        u.OtworzObce = true;
        u.DefMarza = Kwota();
        u.DefVAT = TekstNaKwote("23");
        u.PracownikA = {false, true, false, true, false, true, false};
        u.MenadzerA = {true, false, true, false, true, false, true};
        QVERIFY(ZapiszUprawnienia(dm, u));
        QCOMPARE(CzytajUprawnienia(dm), u);

        // Amounts are stored with a decimal comma and two places, flags as "true" or "false", and
        // sheet names are numbered from 1.
        QCOMPARE(dm.GetParametr("WartDomyslne", "DefMarza", {}), QString("0,00"));
        QCOMPARE(dm.GetParametr("WartDomyslne", "DefVAT", {}), QString("23,00"));
        QCOMPARE(dm.GetParametr("ListaKosztorysow", "OtworzObce", {}), QString("true"));
        QCOMPARE(dm.GetParametr("Uprawnienia", "PracownikA1", {}), QString("false"));
        QCOMPARE(dm.GetParametr("Uprawnienia", "MenadzerA7", {}), QString("true"));
        // 17 rows: two defaults, OtworzObce, seven PracownikA entries and seven MenadzerA entries.
        QCOMPARE(JednaWartosc(db.baza(), "select count(*) from PARAMETRY").toInt(), 17);
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    // With no firm stored, seven empty values are read back. After saving, each of the seven
    // fields is stored under group 'Firma', NIP as given.
    void theFirmIsStoredInItsGroupAndReadBack()
    {
        SkryptKomunikatow dialogi;
        TDM dm(db.baza());
        QCOMPARE(WartosciFirmy(CzytajDaneFirmy(dm)), QStringList(7, QString()));
        const DaneFirmy firma{"Żółć Budownictwo", "ul. Źródlana 5", "30-001", "Kraków", "678-123-45-67", "biuro@zolc.example", "12 345 67 89"};
        QVERIFY(ZapiszDaneFirmy(dm, firma));
        QCOMPARE(WartosciFirmy(CzytajDaneFirmy(dm)), WartosciFirmy(firma));
        QCOMPARE(JednaWartosc(db.baza(), "select WARTOSC from PARAMETRY where GRUPA = 'Firma' and NAZWA = 'NIP'").toString(),
                 QString("678-123-45-67"));
        QCOMPARE(JednaWartosc(db.baza(), "select count(*) from PARAMETRY where GRUPA = 'Firma'").toInt(), 7);
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    // A trigger blocks only the DefVAT update, so that one write fails while the other values are
    // still written.
    void aFailedWriteKeepsTheOldValueAndTheOthersAreWritten()
    {
        SkryptKomunikatow dialogi;
        TDM dm(db.baza());
        // A first write puts all the rows in place, so the later write updates them and the
        // before-update trigger can fire.
        QVERIFY(ZapiszUprawnienia(dm, Uprawnienia{}));
        Wykonaj(db.baza(), "create exception E_TEST_VAT 'VAT zablokowany'");
        db.baza().zatwierdzZachowujac();
        Wykonaj(db.baza(), "create trigger T_TEST_VAT for PARAMETRY before update as\n"
                           "begin\n"
                           "  if (new.NAZWA = 'DefVAT') then exception E_TEST_VAT;\n"
                           "end");
        db.baza().zatwierdzZachowujac();

        Uprawnienia u;
        u.DefMarza = TekstNaKwote("12,5");
        u.DefVAT = TekstNaKwote("23");
        u.MenadzerA[5] = true;
        // The failed write makes ZapiszUprawnienia return false and shows exactly one error
        // dialog.
        QVERIFY(!ZapiszUprawnienia(dm, u));
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].naglowek, QString("Błąd: UDM.SP.232"));

        // The trigger and exception are dropped and committed before reading back, so later tests
        // can write DefVAT again.
        Wykonaj(db.baza(), "drop trigger T_TEST_VAT");
        Wykonaj(db.baza(), "drop exception E_TEST_VAT");
        db.baza().zatwierdzZachowujac();
        const Uprawnienia odczytane = CzytajUprawnienia(dm);
        // DefVAT keeps its earlier value, while the margin and manager flag written in the same
        // call were stored.
        QCOMPARE(KwotaNaTekst(odczytane.DefVAT, 2), QString("8,00"));
        QCOMPARE(KwotaNaTekst(odczytane.DefMarza, 2), QString("12,50"));
        QCOMPARE(odczytane.MenadzerA[5], true);
    }
};

QTEST_GUILESS_MAIN(TestUprawnienia)
#include "tst_uprawnienia.moc"
