/*
 * Unit tests for the Arkusz sheet. They check which changes move its change stamp and how an
 * amount set on a cell is kept until the cell's text changes. They also cover row reordering, the
 * minimum of one data row, clearing that keeps row 0, column 0 and widths, and reads and writes
 * outside the sheet.
 */
#include "estimates/engine/arkusz.h"

#include <QTest>
#include <functional>

// Registers the change callback as a metatype so it can be used as a QTest data column.
Q_DECLARE_METATYPE(std::function<void(Arkusz &)>)

namespace {

using Zmiana = std::function<void(Arkusz &)>;

// Sheet rows as "a|b|c" of columns 1 and 2.
QStringList Wiersze(const Arkusz &a)
{
    QStringList wynik;
    // Starts at row 1 so the header row 0 is left out.
    for (int w = 1; w < a.wiersze(); ++w)
        wynik << a.tekst(1, w) + u'|' + a.tekst(2, w);
    return wynik;
}

Arkusz TrzyWiersze()
{
    // Four rows: header row 0 and data rows 1 to 3, which get "a", "b" and "c" in column 1.
    Arkusz a(3, 4);
    for (int w = 1; w < 4; ++w)
        a.ustaw(1, w, QString(QChar(u'a' + w - 1)));
    return a;
}

} // namespace

class TestArkusza : public QObject {
    Q_OBJECT

private slots:
    // Recalculation trusts the stamp to tell whether a sheet changed.
    void stempelZmieniaSieZTekstem_data()
    {
        QTest::addColumn<Zmiana>("zmiana");
        QTest::addColumn<bool>("zmienia");
        QTest::newRow("nowy tekst") << Zmiana([](Arkusz &a) { a.ustaw(2, 1, "x"); }) << true;
        QTest::newRow("ten sam tekst") << Zmiana([](Arkusz &a) { a.ustaw(1, 1, "a"); }) << false;
        QTest::newRow("nowa kwota") << Zmiana([](Arkusz &a) { a.ustawKwote(2, 1, Kwota::zCalkowitej(3)); }) << true;
        // The cell holds 10 units before the change. 20 units rounds to the same stored text, so
        // the stamp must stay.
        QTest::newRow("kwota o tym samym tekście") << Zmiana([](Arkusz &a) { a.ustawKwote(2, 2, Kwota::zJednostek(20)); }) << false;
        // Column 9 lies outside a three-column sheet, so nothing is written and the stamp stays.
        QTest::newRow("komórka poza arkuszem") << Zmiana([](Arkusz &a) { a.ustaw(9, 1, "x"); }) << false;
        QTest::newRow("wstawiony wiersz") << Zmiana([](Arkusz &a) { a.wstawWiersz(2); }) << true;
        QTest::newRow("usunięty wiersz") << Zmiana([](Arkusz &a) { a.usunWiersz(2); }) << true;
        QTest::newRow("przestawione wiersze") << Zmiana([](Arkusz &a) { a.przestawWiersze({3, 2, 1}); }) << true;
        QTest::newRow("liczba wierszy") << Zmiana([](Arkusz &a) { a.ustawWiersze(9); }) << true;
        QTest::newRow("liczba kolumn") << Zmiana([](Arkusz &a) { a.ustawKolumny(2); }) << true;
        QTest::newRow("wyczyszczony") << Zmiana([](Arkusz &a) { a.wyczysc(); }) << true;
        // A column width is not content, so changing it leaves the stamp.
        QTest::newRow("szerokość") << Zmiana([](Arkusz &a) { a.ustawSzerokosc(1, 99); }) << false;
        QTest::newRow("inny arkusz w miejsce") << Zmiana([](Arkusz &a) { a = TrzyWiersze(); }) << true;
    }

    void stempelZmieniaSieZTekstem()
    {
        QFETCH(Zmiana, zmiana);
        Arkusz a = TrzyWiersze();
        // Gives cell (2,2) an amount first, so the "same text" amount row has something to match.
        a.ustawKwote(2, 2, Kwota::zJednostek(10));
        const std::uint64_t przed = a.stempel();
        zmiana(a);
        QTEST(a.stempel() != przed, "zmienia");
    }

    void kwotaZapamietanaDoZmianyTekstu()
    {
        Arkusz a(3, 3);
        // 1250 units is rounded to 1300, and the rounded amount is what is returned and stored.
        // Its text is "0,13".
        QCOMPARE(a.ustawKwote(1, 1, Kwota::zJednostek(1250)), Kwota::zJednostek(1300));
        QCOMPARE(a.tekst(1, 1), QStringLiteral("0,13"));
        QCOMPARE(a.kwota(1, 1), Kwota::zJednostek(1300));
        // Writing text replaces the remembered amount. "7,5" now reads back as 75000 units.
        a.ustaw(1, 1, QStringLiteral("7,5"));
        QCOMPARE(a.kwota(1, 1), Kwota::zJednostek(75000));
        a.ustawKwote(1, 1, Kwota::zJednostek(1250));
        QCOMPARE(a.tekst(1, 1), QStringLiteral("0,13"));
    }

    void przestawWiersze()
    {
        Arkusz a = TrzyWiersze();
        // New row 1 takes old row 3, -1 gives an empty row, and new row 3 takes old row 1. Old row
        // 2 is dropped.
        a.przestawWiersze({3, -1, 1});
        QCOMPARE(Wiersze(a), (QStringList{"c|", "|", "a|"}));
        // A sheet keeps one data row, as a grid does.
        a.przestawWiersze({});
        QCOMPARE(a.wiersze(), 2);
        a.usunWiersz(1);
        QCOMPARE(a.wiersze(), 2);
    }

    void wyczyscZostawiaStaleKomorki()
    {
        Arkusz a = TrzyWiersze();
        // A header cell in row 0, a cell in column 0 and a column width are set before clearing,
        // so their survival can be checked.
        a.ustaw(1, 0, QStringLiteral("NAZWA"));
        a.ustaw(0, 1, QStringLiteral("2"));
        a.ustawSzerokosc(1, 120);
        a.wyczysc();
        QCOMPARE(a.wiersze(), 2);
        QCOMPARE(a.tekst(1, 0), QStringLiteral("NAZWA"));
        QCOMPARE(a.tekst(0, 1), QStringLiteral("2"));
        QCOMPARE(a.tekst(1, 1), QString());
        QCOMPARE(a.szerokosc(1), 120);
    }

    void pozaArkuszem()
    {
        Arkusz a = TrzyWiersze();
        // Negative or too-large indices read as empty, an unknown header gives -1, and a write
        // outside the sheet returns false.
        QCOMPARE(a.tekst(-1, 1), QString());
        QCOMPARE(a.tekst(1, 99), QString());
        QCOMPARE(a.kwota(5, 1), Kwota());
        QCOMPARE(a.kolumna(u"BRAK"), -1);
        QVERIFY(!a.ustaw(-1, 1, QStringLiteral("x")));
    }
};

QTEST_GUILESS_MAIN(TestArkusza)
#include "tst_arkusz.moc"
