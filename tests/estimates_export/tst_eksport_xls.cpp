/*
 * Exports the demo estimate to .xls files with EksportujDoXLS, once as boss and once as a worker
 * without sheets 4 and 6, plus a boss export of an estimate that has no quantities, and checks the
 * files through LibreOffice. initTestCase writes the three files and reads them back in one
 * LibreOffice run into szef, prac and bezIlosci. The slots then compare each shown cell with the
 * workbook within a per-mille tolerance, and check the estimate sheet's formulas, the worker
 * file's columns and references, and the report on a file that cannot be written.
 */
#include "db/zapytanie.h"
#include "estimates/engine/dekoracje.h"
#include "estimates/engine/edycja.h"
#include "estimates/engine/rysowanie.h"
#include "estimates/engine/uklad.h"
#include "estimates/export/eksport_xls.h"
#include "estimates/export/liczba_w_tekscie.h"
#include "estimates/storage/arkusze_zlecenia.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/skrypt_komunikatow.h"
#include "tests/xls/libreoffice_reader.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Remarks that must stay text; kosztorysDemo cycles them over the rows of sheet 5.
const QStringList TekstyTrudne = {"12,5x", "1 234,5 6", "???", QString::fromUtf8("Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ"),
                                  QString(300, u'ł')};

// An estimate of the demo catalogue with quantities, margin, VAT and awkward remarks typed in.
Skoroszyt kosztorysDemo(Baza &baza)
{
    Skoroszyt s;
    DomyslneProcenty(s, Kwota::zCalkowitej(5), Kwota::zCalkowitej(8));
    ArkuszeZlecenia arkusze(baza, JednaWartosc(baza, "select min(ID) from ZLECENIA").toInt());
    // qFatal, because QVERIFY cannot be used in a function that returns a workbook.
    if (!Zglaszajac([&] { arkusze.WczytajArkusze(s); }))
        qFatal("the demo estimate did not load");
    Arkusz &a4 = s.arkusz(ArkuszKosztyStale);
    const KolumnyKosztowStalych k4(a4);
    for (int w = 1; w < a4.ostatniWiersz(); ++w)
        a4.ustaw(k4.obmiar, w, QString::number(w));
    PoEdycji(s, ArkuszKosztyStale, k4.obmiar);
    Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    const KolumnyKosztorysu k5(a5);
    int uwaga = 0;
    for (int w = 1; w < a5.ostatniWiersz(); ++w) {
        // Only group rows get quantities: row w gets w × 3 followed by ,5.
        if (!a5.tekst(k5.gid, w).isEmpty())
            a5.ustaw(k5.obmiar, w, QString("%1,5").arg(w * 3));
        a5.ustaw(k5.uwagi, w, TekstyTrudne[uwaga++ % TekstyTrudne.size()]);
    }
    // Margin and VAT go into row 1, the first stage row, which later stage rows refer to.
    a5.ustaw(k5.marza, 1, "7,5");
    a5.ustaw(k5.vat, 1, "23");
    PoEdycji(s, ArkuszKosztorys, k5.marza);
    return s;
}

// The workbook keeps every cell as text rounded to cents and spreads the fixed costs with a
// ratio cut to four decimals; the file's formulas compute at full precision. Their results
// therefore differ from the shown ones by the rounding of the inputs: well under a per mille.
double tolerancjaPrzeliczenia(double pokazana)
{
    // At least 0.0051, just over half a cent, or 5e-4 of the value: 1 000 allows 0.5, while 2
    // falls back to 0.0051.
    return std::max(0.0051, std::abs(pokazana) * 5e-4);
}

// Worker's view: the sheets a worker sees without any shared parameters.
UstawieniaEksportu pracownik()
{
    // Seven visibility flags by sheet, with sheets 4 and 6 off, and false as the second member
    // where the boss exports pass true.
    return {{true, true, true, false, true, false, true}, false};
}

} // namespace

class TestEksportXls : public QObject {
    Q_OBJECT

    BazaTestowa db;
    QTemporaryDir katalog;
    // s is the demo estimate; pusty has no quantities.
    Skoroszyt s, pusty;
    // The three files as read back: boss, worker, and the export of pusty.
    OdsWorkbook szef, prac, bezIlosci;

private slots:
    void initTestCase()
    {
        db.wypelnijDemo();
        s = kosztorysDemo(db.baza());
        const QString plikSzefa = katalog.filePath("szef.xls");
        const QString plikPracownika = katalog.filePath(QString::fromUtf8("pracownik łódź.xls"));
        // All seven sheets, as boss.
        QVERIFY(EksportujDoXLS(s, {{true, true, true, true, true, true, true}, true}, plikSzefa));
        QVERIFY(EksportujDoXLS(s, pracownik(), plikPracownika));
        // a fresh estimate: no quantities, so no cost to spread the fixed costs over
        DomyslneProcenty(pusty, Kwota::zCalkowitej(5), Kwota::zCalkowitej(8));
        QVERIFY(Zglaszajac(
            [&] { ArkuszeZlecenia(db.baza(), JednaWartosc(db.baza(), "select max(ID) from ZLECENIA").toInt()).WczytajArkusze(pusty); }));
        QVERIFY(pusty.koszt.zero());
        const QString plikPusty = katalog.filePath("pusty.xls");
        QVERIFY(EksportujDoXLS(pusty, {{true, true, true, true, true, true, true}, true}, plikPusty));
        // One LibreOffice run; its results come back in the order of the list.
        const QList<OdsWorkbook> pliki = readWithLibreOffice({plikSzefa, plikPracownika, plikPusty});
        szef = pliki[0];
        prac = pliki[1];
        bezIlosci = pliki[2];
    }

    void sheetsInPageOrder()
    {
        QStringList wszystkie;
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
            wszystkie << NazwaArkusza(nr);
        QCOMPARE(szef.sheetNames(), wszystkie);
        QCOMPARE(prac.sheetNames(), (QStringList{wszystkie[0], wszystkie[1], wszystkie[2], wszystkie[4], wszystkie[6]}));
    }

    // Every cell the file holds shows what the workbook shows, after LibreOffice recalculated it.
    void everyCellEqualsTheWorkbook_data()
    {
        QTest::addColumn<int>("przypadek");
        QTest::newRow("boss") << 0;
        QTest::newRow("worker") << 1;
        QTest::newRow("no quantities yet") << 2;
    }
    void everyCellEqualsTheWorkbook()
    {
        QFETCH(int, przypadek);
        // Cases 0 and 2 are boss exports, case 1 is the worker's.
        const bool czySzef = przypadek != 1;
        const OdsWorkbook &plik = przypadek == 0 ? szef : przypadek == 1 ? prac : bezIlosci;
        const Skoroszyt &s = przypadek == 2 ? pusty : this->s;
        int liczb = 0, tekstow = 0;
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr) {
            // Sheets missing from the file were not exported.
            if (!plik.sheetNames().contains(NazwaArkusza(nr)))
                continue;
            const OdsSheet &arkusz = plik.sheet(NazwaArkusza(nr));
            const Arkusz &a = s.arkusz(nr);
            const RysunekArkusza rysunek(nr, a, czySzef);
            const DekoracjeArkusza dekoracje(nr, a, true, czySzef);
            for (int w = 0; w < a.wiersze(); ++w) {
                int k = 0;
                // k counts file columns: workbook column 0 and hidden columns are left out.
                for (int c = 1; c < a.kolumny(); ++c) {
                    if (rysunek.ukryta(c))
                        continue;
                    const QString oczekiwany = dekoracje.tekst(a, c, w);
                    const OdsCell komorka = arkusz.cell(w, k++);
                    const QString gdzie = QString("%1 [%2,%3] '%4' / '%5' %6")
                                              .arg(NazwaArkusza(nr))
                                              .arg(w)
                                              .arg(c)
                                              .arg(oczekiwany, komorka.text, komorka.formula);
                    // Any text that reads as a number must come back as that number within
                    // tolerance.
                    if (const std::optional<double> liczba = LiczbaWTekscie(oczekiwany)) {
                        const double tolerancja = tolerancjaPrzeliczenia(*liczba);
                        QVERIFY2(std::abs(komorka.value - *liczba) <= tolerancja, qPrintable(gdzie));
                        ++liczb;
                    } else if (oczekiwany.isEmpty() && !komorka.formula.isEmpty()) {
                        // a formula over an empty cell counts it as 0
                        QVERIFY2(komorka.value == 0, qPrintable(gdzie));
                    } else {
                        // Texts, the 300-character remark included, must arrive unclipped and
                        // without a formula.
                        QVERIFY2(komorka.text == oczekiwany, qPrintable(gdzie));
                        QVERIFY2(komorka.formula.isEmpty(), qPrintable(gdzie));
                        ++tekstow;
                    }
                }
                QVERIFY2(arkusz.cell(w, k).text.isEmpty(), qPrintable(NazwaArkusza(nr)));
            }
        }
        // Guards both branches against a pass that compared nothing.
        QVERIFY(liczb > 100);
        QVERIFY(tekstow > 100);
    }

    void estimateFormulas()
    {
        const OdsSheet &a5 = szef.sheet(NazwaArkusza(ArkuszKosztorys));
        const Arkusz &k = s.arkusz(ArkuszKosztorys);
        const KolumnyKosztorysu kol(k);
        const int razem = k.ostatniWiersz() + 1; // spreadsheet rows
        const int stalych = s.arkusz(ArkuszKosztyStale).wiersze();
        QStringList etapy;
        for (int w = 1; w < k.ostatniWiersz(); ++w) {
            const int r = w + 1;
            if (k.tekst(kol.gid, w).isEmpty()) {
                etapy << QString("[.F%1]").arg(r);
                if (r > 2) {
                    QCOMPARE(a5.cell(w, 7).formula, QString("of:=[.$H$2]"));
                    QCOMPARE(a5.cell(w, 9).formula, QString("of:=[.$J$2]"));
                } else {
                    QVERIFY(a5.cell(w, 7).formula.isEmpty());
                    QCOMPARE(a5.cell(w, 7).value, 0.075);
                    QCOMPARE(a5.cell(w, 9).value, 0.23);
                }
            } else {
                // A group row adds its share of the fixed costs, F + fixed / total × F, with no
                // rounding: F = 100, a total of 1 000 and fixed costs of 50 give 105.
                QCOMPARE(a5.cell(w, 6).formula,
                         QString::fromUtf8("of:=[.F%1]+([$'Koszty stałe'.$E$%2]/[.$F$%3]*[.F%1])").arg(r).arg(stalych).arg(razem));
            }
        }
        // the totals add the stage rows only
        QCOMPARE(a5.cell(razem - 1, 5).formula, "of:=0+" + etapy.join('+'));
        // The sum over the stage rows must match koszt within tolerance.
        QVERIFY(std::abs(a5.cell(razem - 1, 5).value - s.koszt.naDouble()) <= tolerancjaPrzeliczenia(s.koszt.naDouble()));
    }

    void workerFileHoldsNoHiddenColumnsNorReferencesToThem()
    {
        const OdsSheet &a5 = prac.sheet(NazwaArkusza(ArkuszKosztorys));
        QStringList naglowki;
        for (int c = 0; c < 9; ++c)
            naglowki << a5.cell(0, c).text;
        // Eight shown columns, then an empty ninth.
        QCOMPARE(naglowki, (QStringList{"ETAP", "GRUPA", "STAWKA", "JM", "OBMIAR", "KWOTA B/K", "BRUTTO", "UWAGI", ""}));
        // Sheets 4 and 6 are left out of the worker file, so no formula may name them.
        static const QRegularExpression brakujace(QString::fromUtf8("Koszty stałe|Zestawienie"));
        for (const OdsSheet &arkusz : prac.sheets)
            for (const auto &[miejsce, komorka] : arkusz.cells)
                QVERIFY2(!komorka.formula.contains(brakujace), qPrintable(komorka.formula));
        // the BRUTTO total stays, the stage values do not reach the file
        const Arkusz &k = s.arkusz(ArkuszKosztorys);
        QVERIFY(a5.cell(k.ostatniWiersz(), 6).value > 0);
        QVERIFY(a5.cell(1, 6).text.isEmpty());
    }

    void unwritableFileIsReported()
    {
        SkryptKomunikatow dialogi;
        // A path inside folders that do not exist, so writing must fail.
        const QString plik = katalog.filePath("brak/folderu/plik.xls");
        QVERIFY(!EksportujDoXLS(s, pracownik(), plik));
        // Exactly one dialog, carrying the export error header; the file must not exist
        // afterwards.
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].naglowek, QString::fromUtf8("Błąd: UK.EDXLS.1984"));
        QVERIFY(!QFile::exists(plik));
    }
};

QTEST_GUILESS_MAIN(TestEksportXls)
#include "tst_eksport_xls.moc"
