#include "katalog_testowy.h"
#include "maly_kosztorys.h"

#include "estimates/engine/zestawienie_materialow.h"

#include <QTest>

namespace {

QString Opis(const PozycjaZestawienia &p)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(p.dostawca, p.nazwa, p.jm, KwotaNaTekst(p.cena, 2), KwotaNaTekst(p.ilosc, 4), KwotaNaTekst(p.kwota, 4));
}

QStringList Opisy(const CzescZestawienia &c)
{
    QStringList l;
    for (const PozycjaZestawienia &p : c.pozycje)
        l << Opis(p);
    return l;
}

} // namespace

class TestZestawienieMaterialow : public QObject {
    Q_OBJECT

private slots:
    // Cement of one supplier and price is summed over both groups; another supplier's
    // cement stays apart; the sand of a group without quantity is not ordered.
    void malyKosztorys()
    {
        const Skoroszyt s = MalyKosztorys();
        const ZestawienieMaterialow z = ZestawMaterialy(s);
        QCOMPARE(Opisy(z.materialy), (QStringList{
                                         QStringLiteral("Alfa Hurt|Bloczek|kg|4,00|2,0000|8,0000"),
                                         QStringLiteral("Beta|Cement|kg|13,00|8,0000|104,0000"),
                                         QStringLiteral("Hurtownia Łęg|Cement|kg|12,50|32,0000|400,0000"),
                                     }));
        QCOMPARE(Opisy(z.robocizna), QStringList{QStringLiteral("Ekipa Nowak|Murowanie|m2|30,00|5,0000|150,0000")});
        QCOMPARE(z.materialy.suma, Kwota::zCalkowitej(512));
        QCOMPARE(z.robocizna.suma, Kwota::zCalkowitej(150));
        QCOMPARE(z.razem, Kwota::zCalkowitej(662));
        // What the cost breakdown totals.
        const Arkusz &a7 = s.arkusz(ArkuszRozbicie);
        QCOMPARE(a7.kwota(KolumnyRozbicia::KwotaBK, a7.ostatniWiersz()), z.razem);
    }

    // A line takes the quantities as sheet 7 shows them and rounds its amount as a computed
    // cell: 0,25 × 0,50 is 0,13, as the position's row of sheet 7 shows (not 0,12, nor 0,125).
    void jakWArkuszu()
    {
        DaneKatalogu dane;
        dane.kosztyScalone = {Pozycja(1, 10, 1, "0,25", "0,5")};
        Skoroszyt s = OtworzSkoroszyt(dane);
        const KolumnyKosztorysu k5(s.arkusz(ArkuszKosztorys));
        Wpisz(s, ArkuszKosztorys, k5.obmiar, WierszKosztorysu(s, 1, 10), QStringLiteral("1"));
        const ZestawienieMaterialow z = ZestawMaterialy(s);
        QCOMPARE(z.materialy.pozycje.size(), size_t(1));
        QCOMPARE(Opis(z.materialy.pozycje[0]), QStringLiteral("Hurtownia|Usługa 1|szt|0,25|0,5000|0,1300"));
        const Arkusz &a7 = s.arkusz(ArkuszRozbicie);
        QCOMPARE(a7.kwota(KolumnyRozbicia::KwotaBK, WierszRozbicia(s, Rodzaj::Pozycja, 1, 10, 1)), z.materialy.suma);
    }

    // A fresh estimate without quantities orders nothing.
    void bezIlosci()
    {
        DaneKatalogu dane;
        dane.kosztyScalone = {Pozycja(1, 10, 1, "5", "1")};
        const ZestawienieMaterialow z = ZestawMaterialy(OtworzSkoroszyt(dane));
        QVERIFY(z.materialy.pozycje.empty());
        QVERIFY(z.robocizna.pozycje.empty());
        QCOMPARE(z.razem, Kwota());
    }
};

QTEST_APPLESS_MAIN(TestZestawienieMaterialow)
#include "tst_zestawienie_materialow.moc"
