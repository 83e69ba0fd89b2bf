#include "katalog_testowy.h"

#include "estimates/engine/dekoracje.h"
#include "estimates/engine/edycja.h"
#include "estimates/engine/strumien.h"

#include <QTest>

Q_DECLARE_METATYPE(Edytor)

namespace {

// Stage 1 with groups 10 and 11, stage 2 with group 20, one fixed cost: sheet 5 holds
// E1 (row 1), G10, G11, E2 (row 4), G20, totals (row 6).
Skoroszyt Kosztorys()
{
    DaneKatalogu dane;
    dane.kosztyScalone = {Pozycja(1, 10, 100, "10", "1"), Pozycja(1, 11, 110, "10", "1"), Pozycja(2, 20, 200, "100", "1")};
    dane.kosztyStale = {KosztStaly(1, "100")};
    return OtworzSkoroszyt(dane);
}

} // namespace

class TestEdycji : public QObject {
    Q_OBJECT

private slots:
    void edytorKomorki_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("naglowek");
        QTest::addColumn<int>("wiersz");
        QTest::addColumn<bool>("edytowalny");
        QTest::addColumn<Edytor>("edytor");

        QTest::newRow("4: obmiar") << 4 << "OBMIAR" << 1 << true << Edytor::Liczba;
        QTest::newRow("4: obmiar w sumie") << 4 << "OBMIAR" << 2 << true << Edytor::Brak;
        QTest::newRow("4: stawka") << 4 << "STAWKA" << 1 << true << Edytor::Brak;
        QTest::newRow("5: obmiar grupy") << 5 << "OBMIAR" << 2 << true << Edytor::Liczba;
        QTest::newRow("5: obmiar etapu") << 5 << "OBMIAR" << 1 << true << Edytor::Brak;
        QTest::newRow("5: marża pierwszego etapu") << 5 << "MARŻA" << 1 << true << Edytor::Liczba;
        QTest::newRow("5: VAT pierwszego etapu") << 5 << "VAT" << 1 << true << Edytor::Liczba;
        QTest::newRow("5: marża drugiego etapu") << 5 << "MARŻA" << 4 << true << Edytor::Brak;
        QTest::newRow("5: marża grupy") << 5 << "MARŻA" << 2 << true << Edytor::Brak;
        QTest::newRow("5: uwagi grupy") << 5 << "UWAGI" << 2 << true << Edytor::Tekst;
        QTest::newRow("5: uwagi etapu") << 5 << "UWAGI" << 4 << true << Edytor::Tekst;
        QTest::newRow("5: uwagi w sumie") << 5 << "UWAGI" << 6 << true << Edytor::Brak;
        QTest::newRow("5: kwota") << 5 << "KWOTA" << 2 << true << Edytor::Brak;
        QTest::newRow("5: nagłówek") << 5 << "OBMIAR" << 0 << true << Edytor::Brak;
        QTest::newRow("5: tylko do odczytu") << 5 << "OBMIAR" << 2 << false << Edytor::Brak;
        QTest::newRow("3: nic") << 3 << "MNOŻNIK" << 3 << true << Edytor::Brak;
        QTest::newRow("7: nic") << 7 << "OBMIAR" << 2 << true << Edytor::Brak;
    }

    void edytorKomorki()
    {
        QFETCH(int, nr);
        QFETCH(QString, naglowek);
        QFETCH(int, wiersz);
        QFETCH(bool, edytowalny);
        const Skoroszyt s = Kosztorys();
        const Arkusz &a = s.arkusz(nr);
        QTEST(EdytorKomorki(a, nr, a.kolumna(naglowek), wiersz, edytowalny), "edytor");
    }

    void poprawnaWartosc_data()
    {
        QTest::addColumn<Edytor>("edytor");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("poprawna");
        QTest::newRow("liczba z przecinkiem") << Edytor::Liczba << "12,5" << true;
        QTest::newRow("liczba z kropką i spacją") << Edytor::Liczba << "1 000.5" << true;
        QTest::newRow("nic") << Edytor::Liczba << "" << true;
        QTest::newRow("ujemna") << Edytor::Liczba << "-1" << false;
        QTest::newRow("słowo") << Edytor::Liczba << "dużo" << false;
        QTest::newRow("dowolny tekst") << Edytor::Tekst << "dużo" << true;
        QTest::newRow("komórka bez edytora") << Edytor::Brak << "1" << false;
    }

    void poprawnaWartosc()
    {
        QFETCH(Edytor, edytor);
        QFETCH(QString, tekst);
        QTEST(PoprawnaWartosc(edytor, tekst), "poprawna");
    }

    void dekoracje_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("naglowek");
        QTest::addColumn<int>("wiersz");
        QTest::addColumn<bool>("gotowy");
        QTest::addColumn<bool>("szef");
        QTest::addColumn<QString>("widoczny");

        QTest::newRow("marża ze znakiem procentu") << 5 << "MARŻA" << 1 << true << true << "5%";
        QTest::newRow("VAT ze znakiem procentu") << 5 << "VAT" << 4 << true << false << "23%";
        QTest::newRow("pusta marża bez znaku") << 5 << "MARŻA" << 2 << true << true << "";
        QTest::newRow("nagłówek bez zmian") << 5 << "MARŻA" << 0 << true << true << "MARŻA";
        QTest::newRow("podczas wczytywania jak zapisany") << 5 << "MARŻA" << 1 << false << false << "5";
        QTest::newRow("brutto etapu dla szefa") << 5 << "BRUTTO" << 4 << true << true << "1\u00a0291,50";
        QTest::newRow("brutto etapu ukryte") << 5 << "BRUTTO" << 4 << true << false << "";
        QTest::newRow("brutto w wierszu nad sumą ukryte") << 5 << "BRUTTO" << 5 << true << false << "";
        QTest::newRow("brutto sumy widoczne") << 5 << "BRUTTO" << 6 << true << false << "1\u00a0291,50";
        QTest::newRow("brutto podczas wczytywania") << 5 << "BRUTTO" << 4 << false << false << "1\u00a0291,50";
        QTest::newRow("zestawienie: marża") << 6 << "MARŻA" << 2 << true << false << "5%";
        QTest::newRow("zestawienie: brutto etapu") << 6 << "BRUTTO" << 2 << true << false << "1\u00a0291,50";
    }

    void dekoracje()
    {
        QFETCH(int, nr);
        QFETCH(QString, naglowek);
        QFETCH(int, wiersz);
        QFETCH(bool, gotowy);
        QFETCH(bool, szef);
        Skoroszyt s = Kosztorys();
        Wpisz(s, ArkuszKosztorys, s.arkusz(5).kolumna(u"OBMIAR"), 5, QStringLiteral("10"));
        // The row right above the totals row hides its BRUTTO too.
        Arkusz &a5 = s.arkusz(ArkuszKosztorys);
        a5.ustaw(a5.kolumna(u"BRUTTO"), 5, a5.tekst(a5.kolumna(u"BRUTTO"), 4));
        const Arkusz &a = s.arkusz(nr);
        const DekoracjeArkusza dekoracje(nr, a, gotowy, szef);
        QTEST(dekoracje.tekst(a, a.kolumna(naglowek), wiersz), "widoczny");
    }

    // After a load the first stage row's rates become the defaults for new stages.
    void procentyPoWczytaniu()
    {
        Skoroszyt s = Kosztorys();
        Wpisz(s, ArkuszKosztorys, s.arkusz(5).kolumna(u"MARŻA"), 1, QStringLiteral("7,5"));
        Skoroszyt wczytany;
        DomyslneProcenty(wczytany, Kwota::zCalkowitej(5), Kwota::zCalkowitej(8));
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
            QVERIFY(StrumienNaArkusz(ArkuszNaStrumien(s.arkusz(nr)), wczytany.arkusz(nr)));
        PrzygotujPoWczytaniu(wczytany);
        QCOMPARE(wczytany.domyslnaMarza, QStringLiteral("7,5"));
        QCOMPARE(wczytany.domyslnyVat, QStringLiteral("23"));

        // An estimate without stages keeps the shared defaults.
        Skoroszyt pusty = OtworzSkoroszyt({});
        QCOMPARE(pusty.domyslnaMarza, QStringLiteral("5"));
        QCOMPARE(pusty.domyslnyVat, QStringLiteral("23"));
    }

    void domyslneProcentyWNajkrotszejPostaci()
    {
        Skoroszyt s;
        DomyslneProcenty(s, Kwota::zJednostek(55000), Kwota::zCalkowitej(23));
        QCOMPARE(s.domyslnaMarza, QStringLiteral("5,5"));
        QCOMPARE(s.domyslnyVat, QStringLiteral("23"));
    }
};

QTEST_GUILESS_MAIN(TestEdycji)
#include "tst_edycja.moc"
