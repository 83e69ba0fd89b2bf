/*
 * Tests ArkuszeZlecenia, which generates, loads and stores an order's workbook sheets in the
 * ARKUSZE table of the demo database. All tests use the order with the lowest ID and rely on
 * QtTest running slots in declaration order, each building on what the earlier ones stored. The
 * first finds no stored sheets and generates them, and the next saves a quantity of 10 that a
 * later test reads back. Failed loads and saves are expected to show exactly one message with an
 * error tag, collected by SkryptKomunikatow.
 */
#include "db/zapytanie.h"
#include "estimates/engine/edycja.h"
#include "estimates/engine/przeliczanie.h"
#include "estimates/engine/strumien.h"
#include "estimates/engine/uklad.h"
#include "estimates/engine/uzgadnianie.h"
#include "estimates/engine/zmianygrup.h"
#include "estimates/storage/arkusze_zlecenia.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/skrypt_komunikatow.h"

#include <QTest>

namespace {
// The first group row of the estimate sheet.
int pierwszaGrupa(const Arkusz &a5)
{
    const KolumnyKosztorysu k(a5);
    // A non-empty group ID marks a group row. The search returns −1 when the sheet has none.
    for (int w = 1; w < a5.ostatniWiersz(); ++w)
        if (!a5.tekst(k.gid, w).isEmpty())
            return w;
    return -1;
}

// A workbook opens with the shared defaults before it loads its sheets.
Skoroszyt nowySkoroszyt()
{
    Skoroszyt s;
    // The defaults of 5 % margin and 8 % VAT reappear in the tests as the margin "5" and the VAT
    // "8" on stage rows.
    DomyslneProcenty(s, Kwota::zCalkowitej(5), Kwota::zCalkowitej(8));
    return s;
}
} // namespace

class TestArkuszeZlecenia : public QObject {
    Q_OBJECT

    BazaTestowa db;
    Baza &baza() { return db.baza(); }
    int zlecenie = 0;

    // Every count binds :Z to the order under test.
    int liczba(const QString &sql) { return JednaWartosc(baza(), sql, {{"Z", zlecenie}}).toInt(); }
    QByteArray zapisany(int nr)
    {
        return JednaWartosc(baza(), QString("select %1 from ARKUSZE where ZLECENIE_ID = :Z").arg(KolumnaArkusza(nr)), {{"Z", zlecenie}})
            .toByteArray();
    }

private slots:
    void initTestCase()
    {
        db.wypelnijDemo();
        zlecenie = JednaWartosc(baza(), "select min(ID) from ZLECENIA").toInt();
    }

    void openingGeneratesAndStoresAtOnce()
    {
        QCOMPARE(liczba("select count(*) from ARKUSZE where ZLECENIE_ID = :Z"), 0);
        SkryptKomunikatow dialogi;
        Skoroszyt s = nowySkoroszyt();
        ArkuszeZlecenia arkusze(baza(), zlecenie);
        QVERIFY(Zglaszajac([&] { arkusze.WczytajArkusze(s); }));
        QVERIFY(dialogi.pokazane.isEmpty());
        QCOMPARE(liczba("select count(*) from ARKUSZE where ZLECENIE_ID = :Z"), 1);
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
            QVERIFY2(!zapisany(nr).isEmpty(), qPrintable(KolumnaArkusza(nr)));
        // stored fresh: sheet 5 holds only its header and totals until the workbook aligns it
        Arkusz a5;
        QVERIFY(StrumienNaArkusz(zapisany(ArkuszKosztorys), a5));
        // Header plus totals gives two rows.
        QCOMPARE(a5.wiersze(), 2);
        // in memory it is aligned with sheet 3 and carries the default margin
        const Arkusz &m5 = s.arkusz(ArkuszKosztorys);
        QVERIFY(m5.wiersze() > 2);
        QCOMPARE(m5.tekst(KolumnyKosztorysu(m5).marza, 1), QString("5"));
        QCOMPARE(s.domyslnaMarza, QString("5"));
        QVERIFY(!s.arkusz(ArkuszMaterialy).tekst(1, 1).isEmpty());
        QVERIFY(s.arkusz(ArkuszKosztyStale).wiersze() == 7); // header, five costs, totals
    }

    void savedSheetsAreWhatReadingBackGives()
    {
        Skoroszyt s = nowySkoroszyt();
        ArkuszeZlecenia arkusze(baza(), zlecenie);
        QVERIFY(Zglaszajac([&] { arkusze.WczytajArkusze(s); }));
        Arkusz &a5 = s.arkusz(ArkuszKosztorys);
        const KolumnyKosztorysu k(a5);
        const int grupa = pierwszaGrupa(a5);
        QVERIFY(grupa > 0);
        a5.ustaw(k.obmiar, grupa, "10");
        // The recalculation after the edit is what gives the workbook a cost above zero.
        PoEdycji(s, ArkuszKosztorys, k.obmiar);
        // The note holds a CRLF, and only its first line is expected back.
        a5.ustaw(k.uwagi, grupa, "uwaga\r\ndruga linia");
        a5.ustawSzerokosc(k.uwagi, 333);
        const Kwota koszt = s.koszt;
        QVERIFY(koszt > Kwota());
        QVERIFY(Zglaszajac([&] { arkusze.ZapiszArkusze(s); }));

        Skoroszyt odczytany = nowySkoroszyt();
        QVERIFY(Zglaszajac([&] { ArkuszeZlecenia(baza(), zlecenie).WczytajArkusze(odczytany); }));
        const Arkusz &b5 = odczytany.arkusz(ArkuszKosztorys);
        QCOMPARE(b5.tekst(k.obmiar, grupa), QString("10"));
        QCOMPARE(b5.tekst(k.uwagi, grupa), QString("uwaga")); // single-line cells
        QCOMPARE(b5.szerokosc(k.uwagi), 333);
        QCOMPARE(b5.tekst(k.marza, 1), QString("5"));
        QCOMPARE(odczytany.koszt, koszt);
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
            QCOMPARE(ArkuszNaStrumien(odczytany.arkusz(nr)), ArkuszNaStrumien(s.arkusz(nr)));
    }

    void aBrokenSheetFailsAloneWithItsTag()
    {
        // The fixed-costs sheet is overwritten with a short blob that does not read as a sheet.
        Wykonaj(baza(), "update ARKUSZE set A4_KOSZTYSTALE = :B where ZLECENIE_ID = :Z",
                {{"B", QByteArray("\x31\x00\x78")}, {"Z", zlecenie}});
        baza().zatwierdzZachowujac();
        SkryptKomunikatow dialogi;
        Skoroszyt s = nowySkoroszyt();
        QVERIFY(!Zglaszajac([&] { ArkuszeZlecenia(baza(), zlecenie).WczytajArkusze(s); }));
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].naglowek, QString::fromUtf8("Błąd: UK.WDA2.656"));
        QVERIFY(s.arkusz(ArkuszKosztorys).wiersze() > 2);
        QVERIFY(s.arkusz(ArkuszMaterialy).wiersze() > 2);
        // regenerating the sheet mends it
        QVERIFY(Zglaszajac(
            [&] { ArkuszeZlecenia(baza(), zlecenie).GenerujArkusz(s, ArkuszKosztyStale, Kwota::zCalkowitej(5), Kwota::zCalkowitej(8)); }));
        Arkusz a4;
        QVERIFY(StrumienNaArkusz(zapisany(ArkuszKosztyStale), a4));
        // The regenerated sheet is stored with the same seven rows as a fresh one.
        QCOMPARE(a4.wiersze(), 7);
    }

    void regeneratingMergedCostsKeepsQuantities()
    {
        Skoroszyt s = nowySkoroszyt();
        ArkuszeZlecenia arkusze(baza(), zlecenie);
        QVERIFY(Zglaszajac([&] { arkusze.WczytajArkusze(s); }));
        const KolumnyKosztorysu k(s.arkusz(ArkuszKosztorys));
        const int grupa = pierwszaGrupa(s.arkusz(ArkuszKosztorys));
        const QString gid = s.arkusz(ArkuszKosztorys).tekst(k.gid, grupa);
        // The 10 comes from the save in savedSheetsAreWhatReadingBackGives.
        QCOMPARE(s.arkusz(ArkuszKosztorys).tekst(k.obmiar, grupa), QString("10"));
        // Regenerating only the merged costs keeps each group's ID and entered quantity.
        QVERIFY(Zglaszajac([&] { arkusze.GenerujArkusz(s, ArkuszKosztyScalone, Kwota::zCalkowitej(5), Kwota::zCalkowitej(8)); }));
        const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
        QCOMPARE(a5.tekst(k.gid, grupa), gid);
        QCOMPARE(a5.tekst(k.obmiar, grupa), QString("10"));

        // Regenerating every sheet with 7 and 23 drops the quantities and writes the new margin
        // and VAT on row 1.
        QVERIFY(Zglaszajac([&] { arkusze.GenerujWszystkie(s, Kwota::zCalkowitej(7), Kwota::zCalkowitej(23)); }));
        QCOMPARE(s.arkusz(ArkuszKosztorys).tekst(k.obmiar, grupa), QString());
        QCOMPARE(s.arkusz(ArkuszKosztorys).tekst(k.marza, 1), QString("7"));
        QCOMPARE(s.arkusz(ArkuszKosztorys).tekst(k.vat, 1), QString("23"));
    }

    // Regenerating the summary of stages sets the defaults from the shared parameters; a
    // stage added afterwards still takes the estimate's margin and VAT.
    void aStageAddedAfterRegeneratingTheSummaryTakesTheEstimatesRates()
    {
        Skoroszyt s = nowySkoroszyt();
        ArkuszeZlecenia arkusze(baza(), zlecenie);
        QVERIFY(Zglaszajac([&] { arkusze.WczytajArkusze(s); }));
        const KolumnyKosztorysu k(s.arkusz(ArkuszKosztorys));
        QVERIFY(Edytuj(s, ArkuszKosztorys, k.marza, 1, QStringLiteral("7,5"), true).zmiana);
        QVERIFY(Zglaszajac([&] { arkusze.GenerujArkusz(s, ArkuszZestawienie, Kwota::zCalkowitej(5), Kwota::zCalkowitej(8)); }));
        // The default margin becomes the 7,5 typed on the estimate, not the 5 passed in.
        QCOMPARE(s.domyslnaMarza, QStringLiteral("7,5"));

        WierszKosztuScalonego r;
        r.eid = 999;
        r.gid = 9990;
        r.pid = 99900;
        r.cena = Kwota::zCalkowitej(10);
        r.mnoznik = Kwota::zCalkowitej(1);
        // A merged-cost row with a new stage 999 and group 9990 adds that stage and group to the
        // workbook.
        DodajEtapyGrupy(s, {r});
        // The sheets are aligned first and recalculated second, both starting from the merged
        // costs.
        UzgodnijArkusze(s, ArkuszKosztyScalone);
        PrzeliczArkusze(s, ArkuszKosztyScalone);
        const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
        for (int w = 1; w < a5.ostatniWiersz(); ++w)
            if (a5.tekst(k.rodzaj, w) == u"E") {
                // Every stage row, including the new one, must carry 7,5 and 8.
                QCOMPARE(a5.tekst(k.marza, w), QStringLiteral("7,5"));
                QCOMPARE(a5.tekst(k.vat, w), QStringLiteral("8"));
            }
        // The new stage sits at the end of the sheet, two rows above the last.
        QVERIFY(a5.tekst(k.eid, a5.ostatniWiersz() - 2) == u"999");
    }

    void aFailedSaveKeepsWhatWasTyped()
    {
        Skoroszyt s = nowySkoroszyt();
        ArkuszeZlecenia arkusze(baza(), zlecenie);
        QVERIFY(Zglaszajac([&] { arkusze.WczytajArkusze(s); }));
        const QByteArray przed = zapisany(ArkuszKosztorys);
        Arkusz &a5 = s.arkusz(ArkuszKosztorys);
        const KolumnyKosztorysu k(a5);
        a5.ustaw(k.uwagi, 1, "niezapisana uwaga");
        // another workstation holds the row: no wait, the update fails at once
        Baza druga;
        db.polaczDrugie(druga);
        // The update is left uncommitted, so the second connection keeps the row locked.
        Wykonaj(druga, "update ARKUSZE set ID = ID where ZLECENIE_ID = :Z", {{"Z", zlecenie}});
        SkryptKomunikatow dialogi;
        QVERIFY(!Zglaszajac([&] { arkusze.ZapiszArkusze(s); }));
        // Rolling back releases the lock, which lets the retry below succeed.
        druga.wycofajZachowujac();
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].naglowek, QString::fromUtf8("Błąd: UK.ZDA1.755"));
        QCOMPARE(a5.tekst(k.uwagi, 1), QString("niezapisana uwaga"));
        // The stored sheet is unchanged, while the typed note stays in memory.
        QCOMPARE(zapisany(ArkuszKosztorys), przed);
        QVERIFY(Zglaszajac([&] { arkusze.ZapiszArkusze(s); }));
        QVERIFY(zapisany(ArkuszKosztorys) != przed);
    }
};

QTEST_GUILESS_MAIN(TestArkuszeZlecenia)
#include "tst_arkusze_zlecenia.moc"
