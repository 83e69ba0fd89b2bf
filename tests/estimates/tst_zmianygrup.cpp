/*
 * Tests editing groups in sheet 3. DodajEtapyGrupy adds stages and groups from catalogue records,
 * DodajGrupyDoEtapu adds groups to a chosen stage, and UsunGrupe removes a group. Helpers read
 * each sheet's hidden key columns as "kind:EID/GID/PID". DwaEtapy opens a workbook with stage 2
 * (group 20, and group 21 with two positions) and stage 5 (group 50). The tests compare the keys
 * of sheets 3, 5 and 7, the stages listed on sheet 6, and the row number each call returns.
 */
#include "katalog_testowy.h"

#include "estimates/engine/przeliczanie.h"
#include "estimates/engine/uzgadnianie.h"
#include "estimates/engine/zmianygrup.h"

#include <QTest>

namespace {

// The rows of a sheet as "kind:EID/GID/PID", from its hidden key columns.
QStringList Klucze(const Arkusz &a, int rodzaj, int eid, int gid, int pid)
{
    QStringList wynik;
    // Runs through the last row, so callers for sheets that end in a totals row remove that entry
    // afterwards.
    for (int w = 1; w < a.wiersze(); ++w)
        wynik << a.tekst(rodzaj, w) + u':' + a.tekst(eid, w) + u'/' + a.tekst(gid, w) + u'/' + a.tekst(pid, w);
    return wynik;
}

QStringList KluczeKosztowScalonych(const Skoroszyt &s)
{
    const Arkusz &a3 = s.arkusz(ArkuszKosztyScalone);
    const KolumnyKosztowScalonych k(a3);
    return Klucze(a3, k.rodzaj, k.eid, k.gid, k.pid);
}

QStringList KluczeRozbicia(const Skoroszyt &s)
{
    namespace K7 = KolumnyRozbicia;
    QStringList k = Klucze(s.arkusz(ArkuszRozbicie), K7::Rodzaj, K7::Eid, K7::Gid, K7::Pid);
    k.removeLast(); // totals
    return k;
}

QStringList KluczeKosztorysu(const Skoroszyt &s)
{
    const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    const KolumnyKosztorysu k(a5);
    // Sheet 5 has no position column, so -1 is passed, and the expected keys for it end in an
    // empty part.
    QStringList klucze = Klucze(a5, k.rodzaj, k.eid, k.gid, -1);
    klucze.removeLast(); // totals
    return klucze;
}

QStringList EtapyZestawienia(const Skoroszyt &s)
{
    const Arkusz &a6 = s.arkusz(ArkuszZestawienie);
    QStringList wynik;
    for (int w = 1; w < a6.ostatniWiersz(); ++w)
        wynik << a6.tekst(KolumnyZestawienia::Eid, w);
    return wynik;
}

Skoroszyt DwaEtapy()
{
    DaneKatalogu dane;
    dane.kosztyScalone = {Pozycja(2, 20, 200, "10", "1"), Pozycja(2, 21, 210, "20", "1"), Pozycja(2, 21, 211, "20", "1"),
                          Pozycja(5, 50, 500, "30", "1")};
    return OtworzSkoroszyt(dane);
}

} // namespace

class TestZmianGrup : public QObject {
    Q_OBJECT

private slots:
    // The returned row is that of the last group added, or -1 when nothing is added.
    void dodajEtapyGrupy_data()
    {
        QTest::addColumn<QList<WierszKosztuScalonego>>("rekordy");
        QTest::addColumn<QStringList>("klucze");
        QTest::addColumn<int>("biezacy");

        const QStringList etap2{"E:2//", "G:2/20/", "P:2/20/200", "G:2/21/", "P:2/21/210", "P:2/21/211"};
        const QStringList etap5{"E:5//", "G:5/50/", "P:5/50/500"};
        // Stage 3 is placed between stages 2 and 5 by its ID. Both positions share group 30, on
        // row 8 after stage 2's six rows and E:3 on row 7.
        QTest::newRow("nowy etap między istniejącymi, po ID")
            << QList{Pozycja(3, 30, 300, "1", "1"), Pozycja(3, 30, 301, "1", "1")}
            << etap2 + QStringList{"E:3//", "G:3/30/", "P:3/30/300", "P:3/30/301"} + etap5 << 8;
        QTest::newRow("nowy etap na początku") << QList{Pozycja(1, 10, 100, "1", "1")}
                                               << QStringList{"E:1//", "G:1/10/", "P:1/10/100"} + etap2 + etap5 << 2;
        QTest::newRow("nowy etap na końcu") << QList{Pozycja(9, 90, 900, "1", "1")}
                                            << etap2 + etap5 + QStringList{"E:9//", "G:9/90/", "P:9/90/900"} << 11;
        // Group 15 would come first in the catalogue's order; it follows the stage's groups.
        QTest::newRow("grupa istniejącego etapu po jego grupach")
            << QList{Pozycja(2, 15, 150, "1", "1")} << etap2 + QStringList{"G:2/15/", "P:2/15/150"} + etap5 << 7;
        // Rows 1 to 6 hold stage 2 and G:2/22 fills rows 7 and 8. Stage 5 then takes rows 9 to 11,
        // so G:5/51, the last group added, is on row 12.
        QTest::newRow("grupy dwóch etapów naraz")
            << QList{Pozycja(2, 22, 220, "1", "1"), Pozycja(5, 51, 510, "1", "1")}
            << etap2 + QStringList{"G:2/22/", "P:2/22/220"} + etap5 + QStringList{"G:5/51/", "P:5/51/510"} << 12;
        // A second copy would be followed by sheets 5 and 7 only once, but counted twice.
        QTest::newRow("grupa, którą etap już ma, pominięta")
            << QList{Pozycja(2, 21, 210, "1", "1"), Pozycja(2, 21, 212, "1", "1"), Pozycja(5, 52, 520, "1", "1")}
            << etap2 + etap5 + QStringList{"G:5/52/", "P:5/52/520"} << 10;
        QTest::newRow("same grupy, które etapy już mają") << QList{Pozycja(5, 50, 500, "1", "1")} << etap2 + etap5 << -1;
    }

    void dodajEtapyGrupy()
    {
        QFETCH(QList<WierszKosztuScalonego>, rekordy);
        Skoroszyt s = DwaEtapy();
        QTEST(DodajEtapyGrupy(s, rekordy), "biezacy");
        QTEST(KluczeKosztowScalonych(s), "klucze");
    }

    void dodaneWierszeMajaTekstyZGrupowaniem()
    {
        Skoroszyt s = DwaEtapy();
        WierszKosztuScalonego r = Pozycja(3, 30, 300, "1234,5", "1000");
        // The stage number shown on the stage row is set apart from the stage's ID of 3.
        r.nrEtapu = 7;
        DodajEtapyGrupy(s, {r});
        const Arkusz &a3 = s.arkusz(ArkuszKosztyScalone);
        const KolumnyKosztowScalonych k(a3);
        // Row 7 is the new E:3 row. Its label takes the number 07 from nrEtapu and its name from
        // the ID.
        QCOMPARE(a3.tekst(k.Etap, 7), QStringLiteral("07.  Etap 3"));
        QCOMPARE(a3.tekst(k.nrEtapu, 7), QStringLiteral("7"));
        // Row 9 is the position row; its price and multiplier are written with two decimals,
        // grouped by a non-breaking space.
        QCOMPARE(a3.tekst(k.cena, 9), QStringLiteral("1\u00a0234,50"));
        QCOMPARE(a3.tekst(k.mnoznik, 9), QStringLiteral("1\u00a0000,00"));
    }

    // A stage added ahead of the others shifts every row; quantities stay with their groups.
    void dodanieZachowujeWpisaneObmiary()
    {
        Skoroszyt s = DwaEtapy();
        const KolumnyKosztorysu k(s.arkusz(ArkuszKosztorys));
        Wpisz(s, ArkuszKosztorys, k.obmiar, WierszKosztorysu(s, 2, 21), QStringLiteral("3"));
        Wpisz(s, ArkuszKosztorys, k.uwagi, WierszKosztorysu(s, 5, 50), QStringLiteral("pilne"));

        DodajEtapyGrupy(s, {Pozycja(1, 10, 100, "1", "1")});
        // The rows are added first, then sheets 5 to 7 are aligned, and only then recalculated.
        UzgodnijArkusze(s, ArkuszKosztyScalone);
        PrzeliczArkusze(s, ArkuszKosztyScalone);

        const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
        // The new stage 1 takes rows 1 and 2 of sheet 5, and E:2 and G:2/20 take rows 3 and 4, so
        // G:2/21 moves to row 5.
        QCOMPARE(WierszKosztorysu(s, 2, 21), 5);
        QCOMPARE(a5.tekst(k.obmiar, 5), QStringLiteral("3"));
        // 120,00 equals the quantity 3 times group 21's two positions at 20 each.
        QCOMPARE(a5.tekst(k.kwotaBK, 5), QStringLiteral("120,00"));
        QCOMPARE(a5.tekst(k.uwagi, WierszKosztorysu(s, 5, 50)), QStringLiteral("pilne"));
        QCOMPARE(EtapyZestawienia(s), (QStringList{"1", "2", "5"}));
    }

    void dodajGrupyDoEtapu()
    {
        Skoroszyt s = DwaEtapy();
        // The record's own stage does not matter: the chosen one is written.
        QCOMPARE(DodajGrupyDoEtapu(s, {Pozycja(8, 80, 800, "1", "1")}, 5), 10);
        // mid(6) skips stage 2's six rows.
        QCOMPARE(KluczeKosztowScalonych(s).mid(6), (QStringList{"E:5//", "G:5/50/", "P:5/50/500", "G:5/80/", "P:5/80/800"}));
        // Added to the same stage again, the group is skipped; to another stage it is new.
        QCOMPARE(DodajGrupyDoEtapu(s, {Pozycja(8, 80, 800, "1", "1")}, 5), -1);
        // In stage 2 the group follows that stage's six rows, on row 7.
        QCOMPARE(DodajGrupyDoEtapu(s, {Pozycja(8, 80, 800, "1", "1")}, 2), 7);
        QCOMPARE(KluczeKosztowScalonych(s).count(QStringLiteral("G:5/80/")), 1);
        QCOMPARE(KluczeKosztowScalonych(s).count(QStringLiteral("G:2/80/")), 1);
    }

    void usunGrupe_data()
    {
        // The expected results are sheet 3's keys after removal and the stage IDs on sheet 6.
        QTest::addColumn<QString>("eid");
        QTest::addColumn<QString>("gid");
        QTest::addColumn<QStringList>("klucze3");
        QTest::addColumn<QStringList>("etapy6");

        QTest::newRow("jedna z grup etapu") << "2"
                                            << "21" << QStringList{"E:2//", "G:2/20/", "P:2/20/200", "E:5//", "G:5/50/", "P:5/50/500"}
                                            << QStringList{"2", "5"};
        QTest::newRow("pierwsza z grup etapu") << "2"
                                               << "20" << QStringList{"E:2//", "G:2/21/", "P:2/21/210", "P:2/21/211",
                                                                      "E:5//", "G:5/50/", "P:5/50/500"}
                                               << QStringList{"2", "5"};
        QTest::newRow("ostatnia grupa etapu usuwa etap")
            << "5"
            << "50" << QStringList{"E:2//", "G:2/20/", "P:2/20/200", "G:2/21/", "P:2/21/210", "P:2/21/211"} << QStringList{"2"};
        // An unknown group leaves every sheet as it was.
        QTest::newRow("nieznana grupa niczego nie zmienia")
            << "5"
            << "99"
            << QStringList{"E:2//", "G:2/20/", "P:2/20/200", "G:2/21/", "P:2/21/210", "P:2/21/211", "E:5//", "G:5/50/", "P:5/50/500"}
            << QStringList{"2", "5"};
    }

    void usunGrupe()
    {
        QFETCH(QString, eid);
        QFETCH(QString, gid);
        QFETCH(QStringList, klucze3);
        Skoroszyt s = DwaEtapy();
        UsunGrupe(s, eid, gid);

        QCOMPARE(KluczeKosztowScalonych(s), klucze3);
        // Sheets 5 and 7 lose the rows at once; sheet 6 loses a removed stage.
        QCOMPARE(KluczeRozbicia(s), klucze3);
        QTEST(EtapyZestawienia(s), "etapy6");
        QStringList klucze5;
        // Sheet 5 holds no position rows, so its expected keys are sheet 3's without the P rows.
        for (const QString &k : klucze3)
            if (!k.startsWith(u'P'))
                klucze5 << k;
        QCOMPARE(KluczeKosztorysu(s), klucze5);
    }
};

QTEST_GUILESS_MAIN(TestZmianGrup)
#include "tst_zmianygrup.moc"
