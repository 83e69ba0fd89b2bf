/*
 * Checks how RysunekArkusza lays out a sheet for display: row heights, merged column spans, the
 * cell styles of given rows, and which columns are hidden, depending on the sheet number and the
 * flag that stands for the "Szef" role. All tests use one small workbook with a single stage,
 * group, position and fixed cost, so the row numbers in the data are fixed: on sheet 3, row 1 is
 * the stage, row 2 the group and row 3 the position. Opis reduces a StylKomorki to one comparable
 * string.
 */
#include "katalog_testowy.h"

#include "estimates/engine/rysowanie.h"

#include <QTest>

namespace {

// Stage 1 with group 10 of one position, one fixed cost.
Skoroszyt Kosztorys()
{
    DaneKatalogu dane;
    dane.kosztyScalone = {Pozycja(1, 10, 100, "10", "1")};
    dane.kosztyStale = {KosztStaly(1, "100")};
    return OtworzSkoroszyt(dane);
}

QString Opis(const StylKomorki &s)
{
    // A missing background prints as "-", otherwise as uppercase hex. An empty font family prints
    // as "-", and "b" follows the height when the font is bold.
    const QString tlo = s.tlo ? QString::number(*s.tlo, 16).toUpper() : QStringLiteral("-");
    // The alignment enum is used as an index into these three names, so its values must be 0 to 2
    // in this order.
    const char *wyrownanie[] = {"lewo", "środek", "prawo"};
    return QStringLiteral("%1 %2 %3%4 %5")
        .arg(tlo, s.czcionka.rodzina.isEmpty() ? QStringLiteral("-") : s.czcionka.rodzina)
        .arg(s.czcionka.wysokosc)
        .arg(s.czcionka.pogrubiona ? QStringLiteral("b") : QString())
        .arg(QString::fromUtf8(wyrownanie[int(s.wyrownanie)]));
}

} // namespace

class TestRysowania : public QObject {
    Q_OBJECT

private slots:
    void wiersze_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<int>("wiersz");
        QTest::addColumn<double>("wysokosc");
        QTest::addColumn<int>("scalOd");
        QTest::addColumn<int>("scalDo");

        // Heights are relative factors. A span of (0, 0) means the row is not merged, while (1, 3)
        // merges columns 1 to 3, as on stage rows and some totals rows.
        QTest::newRow("3: etap") << 3 << 1 << 1.4 << 1 << 3;
        QTest::newRow("3: grupa") << 3 << 2 << 1.3 << 2 << 3;
        QTest::newRow("3: pozycja") << 3 << 3 << 1.0 << 0 << 0;
        QTest::newRow("4: koszt") << 4 << 1 << 1.0 << 0 << 0;
        QTest::newRow("4: suma") << 4 << 2 << 1.3 << 0 << 0;
        QTest::newRow("5: etap") << 5 << 1 << 1.3 << 1 << 3;
        QTest::newRow("5: grupa") << 5 << 2 << 1.0 << 0 << 0;
        QTest::newRow("5: suma") << 5 << 3 << 1.3 << 1 << 3;
        QTest::newRow("6: suma") << 6 << 2 << 1.3 << 0 << 0;
        QTest::newRow("7: etap") << 7 << 1 << 1.4 << 1 << 3;
        QTest::newRow("7: suma") << 7 << 4 << 1.4 << 1 << 3;
        // The header row keeps the base height and is not merged.
        QTest::newRow("nagłówek") << 5 << 0 << 1.0 << 0 << 0;
    }

    void wiersze()
    {
        QFETCH(int, nr);
        QFETCH(int, wiersz);
        const Skoroszyt s = Kosztorys();
        // The heights and spans are checked with the "Szef" flag set.
        const RysunekArkusza rysunek(nr, s.arkusz(nr), true);
        QTEST(rysunek.wysokosc(wiersz), "wysokosc");
        QTEST(rysunek.scalenie(wiersz).first, "scalOd");
        QTEST(rysunek.scalenie(wiersz).second, "scalDo");
    }

    void komorki_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("naglowek");
        QTest::addColumn<int>("wiersz");
        QTest::addColumn<QString>("styl"); // background, font family, height, bold, alignment

        QTest::newRow("3: nazwa etapu") << 3 << "ETAP" << 1 << "FFCC99 Verdana 16b lewo";
        QTest::newRow("3: kwota etapu") << 3 << "KWOTA" << 1 << "FFCC99 Verdana 16b prawo";
        QTest::newRow("3: grupa") << 3 << "GRUPA" << 2 << "CCFFCC Verdana 16 lewo";
        // A height of 0 with no background or family means these attributes are left unset, and
        // only the alignment is given.
        QTest::newRow("3: typ pozycji") << 3 << "TYP" << 3 << "- - 0 środek";
        QTest::newRow("4: obmiar do wpisania") << 4 << "OBMIAR" << 1 << "FFFFCC - 0 prawo";
        QTest::newRow("4: podpis sumy") << 4 << "NAZWA" << 2 << "CCFFFF Verdana 16b prawo";
        QTest::newRow("5: obmiar grupy") << 5 << "OBMIAR" << 2 << "FFFFCC - 0 prawo";
        QTest::newRow("5: marża etapu") << 5 << "MARŻA" << 1 << "FFCC99 Tahoma 11 środek";
        QTest::newRow("5: brutto sumy") << 5 << "BRUTTO" << 3 << "CCFFFF Verdana 16 prawo";
        QTest::newRow("6: VAT etapu") << 6 << "VAT" << 1 << "- - 11 środek";
        QTest::newRow("7: obmiar pozycji") << 7 << "OBMIAR" << 3 << "- - 0 prawo";
        QTest::newRow("numer wiersza") << 5 << "Lp" << 2 << "- Tahoma 12 środek";
    }

    void komorki()
    {
        QFETCH(int, nr);
        QFETCH(QString, naglowek);
        QFETCH(int, wiersz);
        const Skoroszyt s = Kosztorys();
        const Arkusz &a = s.arkusz(nr);
        // Column 0 has no caption to look up (on sheet 5 it holds "Lp"), so it is taken by index,
        // and the other columns by their header caption.
        const int kolumna = naglowek == u"Lp" ? 0 : a.kolumna(naglowek);
        QTEST(Opis(RysunekArkusza(nr, a, true).komorka(kolumna, wiersz)), "styl");
    }

    void ukryteKolumny_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<bool>("szef");
        QTest::addColumn<QStringList>("widoczne");

        QTest::newRow("3") << 3 << true
                           << QStringList{"ETAP", "GRUPA", "POZYCJA", "CENA", "JM", "MNOŻNIK", "KWOTA", "USŁUGA", "TYP", "DOSTAWCA"};
        QTest::newRow("4") << 4 << false << QStringList{"NAZWA", "STAWKA", "JM", "OBMIAR", "KWOTA"};
        QTest::newRow("5: szef") << 5 << true << QStringList{"ETAP",  "GRUPA", "STAWKA", "JM",     "OBMIAR", "KWOTA B/K", "KWOTA",
                                                             "MARŻA", "NETTO", "VAT",    "BRUTTO", "ZYSK",   "UWAGI"};
        // Without the role, KWOTA, MARŻA, NETTO, VAT and ZYSK are hidden on sheet 5, while BRUTTO
        // stays visible.
        QTest::newRow("5: bez roli Szef") << 5 << false
                                          << QStringList{"ETAP", "GRUPA", "STAWKA", "JM", "OBMIAR", "KWOTA B/K", "BRUTTO", "UWAGI"};
        QTest::newRow("6") << 6 << false << QStringList{"ETAP", "KWOTA", "MARŻA", "NETTO", "VAT", "BRUTTO"};
        QTest::newRow("7") << 7 << true << QStringList{"ETAP", "GRUPA", "POZYCJA", "STAWKA", "JM", "OBMIAR", "KWOTA B/K"};
        QTest::newRow("1") << 1 << false << QStringList{"MATERIAŁ", "HURTOWNIA", "CENA", "JM"};
    }

    void ukryteKolumny()
    {
        QFETCH(int, nr);
        QFETCH(bool, szef);
        const Skoroszyt s = Kosztorys();
        const Arkusz &a = s.arkusz(nr);
        const RysunekArkusza rysunek(nr, a, szef);
        QStringList widoczne;
        // Column 0 is skipped, so the expected lists name only the visible columns from 1 onwards,
        // in sheet order.
        for (int k = 1; k < a.kolumny(); ++k)
            if (!rysunek.ukryta(k))
                widoczne << a.tekst(k, 0);
        QTEST(widoczne, "widoczne");
    }
};

QTEST_GUILESS_MAIN(TestRysowania)
#include "tst_rysowanie.moc"
