/*
 * Exports estimate workbooks to spreadsheet files of the type under test and checks, through
 * LibreOffice, that each file shows what the workbook shows. Fixture builders start from the demo
 * database or a small synthetic catalogue, then type values, regenerate sheets or add groups to
 * reach awkward states. initTestCase builds every case, exports each one into the temporary
 * directory and reads all files back in a single LibreOffice run, so the test slots only look up
 * cases by name and compare. For .xlsx the two demo files are also read without recalculation, so
 * that the cached results can be compared with the recomputed ones.
 */
#include "db/zapytanie.h"
#include "estimates/engine/dekoracje.h"
#include "estimates/engine/edycja.h"
#include "estimates/engine/generowanie.h"
#include "estimates/engine/indeksy.h"
#include "estimates/engine/przeliczanie.h"
#include "estimates/engine/rysowanie.h"
#include "estimates/engine/strumien.h"
#include "estimates/engine/uklad.h"
#include "estimates/engine/uzgadnianie.h"
#include "estimates/engine/zmianygrup.h"
#include "estimates/export/eksport_xls.h"
#include "estimates/export/liczba_w_tekscie.h"
#include "estimates/storage/arkusze_zlecenia.h"
#include "tests/estimates/katalog_testowy.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/skrypt_komunikatow.h"
#include "tests/xls/file_type_under_test.h"
#include "tests/xls/libreoffice_reader.h"
#include "xls/workbook.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

// Remarks that must reach the file unchanged as text: near-numbers with a comma, spaces or a
// trailing letter, Polish letters in both cases, and a 300-character run. kosztorysDemo hands them
// out in turn, so row 6 of sheet 5 gets the first one again.
const QStringList TekstyTrudne = {"12,5x", "1 234,5 6", "???", QString::fromUtf8("Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ"),
                                  QString(300, u'ł')};

// The columns whose cells the engine reads as numbers: there a text that reads as one must
// reach the file as a number, or the formulas over it fail.
const QStringList KolumnyLiczb = {
    "CENA",   "STAWKA", QString::fromUtf8("MNOŻNIK"), "KWOTA", "OBMIAR", "KWOTA B/K", QString::fromUtf8("MARŻA"), "NETTO", "VAT",
    "BRUTTO", "ZYSK"};

// Worker settings with the fixed-costs and summary sheets switched off; sheetsInPageOrder expects
// such a file to keep sheets 1, 2, 3, 5 and 7, in that order.
UstawieniaEksportu pracownikBezArkuszy46()
{
    UstawieniaEksportu u = UstawieniaEksportu::WszystkieArkusze(false);
    // widoczne is indexed from 0 while sheet numbers start at 1, hence the -1.
    u.widoczne[ArkuszKosztyStale - 1] = false;
    u.widoczne[ArkuszZestawienie - 1] = false;
    return u;
}

// An estimate of the demo catalogue with quantities, margin, VAT and awkward remarks typed in.
Skoroszyt kosztorysDemo(Baza &baza)
{
    Skoroszyt s;
    DomyslneProcenty(s, Kwota::zCalkowitej(5), Kwota::zCalkowitej(8));
    ArkuszeZlecenia arkusze(baza, JednaWartosc(baza, "select min(ID) from ZLECENIA").toInt());
    // qFatal rather than QVERIFY, because QVERIFY cannot be used in a function that returns a
    // workbook.
    if (!Zglaszajac([&] { arkusze.WczytajArkusze(s); }))
        qFatal("the demo estimate did not load");
    Arkusz &a4 = s.arkusz(ArkuszKosztyStale);
    const KolumnyKosztowStalych k4(a4);
    // Rows 1 up to but not including ostatniWiersz: row 0 is the header and the last row holds the
    // totals, as estimateFormulas shows. Each fixed cost gets its row number as its quantity, so
    // row 2 gets 2.
    for (int w = 1; w < a4.ostatniWiersz(); ++w)
        a4.ustaw(k4.obmiar, w, QString::number(w));
    // ustaw only stores the text; PoEdycji then lets the workbook react to the edited column once,
    // for all rows.
    PoEdycji(s, ArkuszKosztyStale, k4.obmiar);
    Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    const KolumnyKosztorysu k5(a5);
    int uwaga = 0;
    for (int w = 1; w < a5.ostatniWiersz(); ++w) {
        // Only group rows, those with a group id, get a quantity; stage rows leave gid empty. Row
        // 2 gets 2 × 3 = 6, giving the text 6,5.
        if (!a5.tekst(k5.gid, w).isEmpty())
            a5.ustaw(k5.obmiar, w, QString("%1,5").arg(w * 3));
        a5.ustaw(k5.uwagi, w, TekstyTrudne[uwaga++ % TekstyTrudne.size()]);
    }
    // Row 1 is the first stage row. estimateFormulas expects its margin and VAT as the values
    // 0.075 and 0.23, and expects later stage rows to refer to them.
    a5.ustaw(k5.marza, 1, "7,5");
    a5.ustaw(k5.vat, 1, "23");
    PoEdycji(s, ArkuszKosztorys, k5.marza);
    return s;
}

// Small estimates, each showing one way the file could disagree with the workbook. Stage 1
// holds groups 10 (two positions) and 11, stage 2 group 20; two fixed costs.
DaneKatalogu katalog()
{
    DaneKatalogu dane;
    // The last two numbers of a Pozycja multiply into the position's amount, and a group sums its
    // positions: group 10 comes to 12,50 × 2 + 3 × 0,5 = 26,50.
    dane.kosztyScalone = {Pozycja(1, 10, 100, "12,50", "2"), Pozycja(1, 10, 101, "3", "0,5"), Pozycja(1, 11, 110, "40", "1,25"),
                          Pozycja(2, 20, 200, "1000", "1")};
    dane.kosztyStale = {KosztStaly(1, "100"), KosztStaly(2, "35,50")};
    return dane;
}

// Returns a copy of dane without the sheet-3 rows that usun picks; fixed costs stay. dane is taken
// by value so that a katalog() result can be filtered inline.
DaneKatalogu bez(DaneKatalogu dane, const std::function<bool(const WierszKosztuScalonego &)> &usun)
{
    dane.kosztyScalone.removeIf(usun);
    return dane;
}

// Every quantity typed, a margin of 7,5 and a VAT of 23 percent.
Skoroszyt zIlosciami(Skoroszyt s)
{
    // Wpisz goes through the editing path cell by cell, where kosztorysDemo stores raw text and
    // calls PoEdycji. Fixed-cost quantities are row + 1, so row 1 gets 2.
    const KolumnyKosztowStalych k4(s.arkusz(ArkuszKosztyStale));
    for (int w = 1; w < s.arkusz(ArkuszKosztyStale).ostatniWiersz(); ++w)
        Wpisz(s, ArkuszKosztyStale, k4.obmiar, w, QString::number(w + 1));
    const KolumnyKosztorysu k5(s.arkusz(ArkuszKosztorys));
    for (int w = 1; w < s.arkusz(ArkuszKosztorys).ostatniWiersz(); ++w)
        if (!s.arkusz(ArkuszKosztorys).tekst(k5.gid, w).isEmpty())
            Wpisz(s, ArkuszKosztorys, k5.obmiar, w, QString("%1,25").arg(w * 3));
    // The margin is typed only when row 1 starts a stage. In the 'bez etapów' fixture sheet 5 has
    // no stage rows, so there is no first stage row to carry it.
    if (PierwszyWierszEtapu(s.arkusz(ArkuszKosztorys)) == 1)
        Wpisz(s, ArkuszKosztorys, k5.marza, 1, QStringLiteral("7,5"));
    return s;
}

// The base fixture: the synthetic catalogue with every quantity typed. Most fixtures below start
// from it.
Skoroszyt podstawowy()
{
    return zIlosciami(OtworzSkoroszyt(katalog()));
}

// What the workbook does when the user regenerates one sheet from the catalogue.
void odtworzArkusz(Skoroszyt &s, int nr, const DaneKatalogu &dane)
{
    // Only sheets after the fixed-costs sheet get the default percentages set again before they
    // are regenerated.
    if (nr > ArkuszKosztyStale)
        DomyslneProcenty(s, Kwota::zCalkowitej(5), Kwota::zCalkowitej(8));
    // The generated sheet passes through its stream form into the existing sheet nr.
    // UzgodnijArkusze then reconciles from sheet nr, and PrzeliczArkusze recalculates from 0.
    StrumienNaArkusz(ArkuszNaStrumien(GenerujArkusz(nr, dane)), s.arkusz(nr));
    UzgodnijArkusze(s, nr);
    PrzeliczArkusze(s, 0);
}

// What the workbook does after stages or groups were added to sheet 3.
void poDodaniu(Skoroszyt &s)
{
    // Same reconcile-then-recalculate order as odtworzArkusz, but both steps start at sheet 3,
    // where the stages or groups were added.
    UzgodnijArkusze(s, ArkuszKosztyScalone);
    PrzeliczArkusze(s, ArkuszKosztyScalone);
}

// Types tekst as the quantity of the sheet-5 row for stage eid and group gid, through the editing
// path.
void wpiszObmiar(Skoroszyt &s, int eid, int gid, const QString &tekst)
{
    Wpisz(s, ArkuszKosztorys, KolumnyKosztorysu(s.arkusz(ArkuszKosztorys)).obmiar, WierszKosztorysu(s, eid, gid), tekst);
}

// A named builder. initTestCase calls zbuduj once per fixture and exports the result twice, as
// boss and as worker, naming the cases nazwa plus ': szef' or ': pracownik'.
struct Fikstura {
    const char *nazwa;
    std::function<Skoroszyt()> zbuduj;
};

// The test slots look these names up with the role suffix added, so a renamed fixture must be
// renamed in those lookups too.
const Fikstura Fikstury[] = {
    {"podstawowy", podstawowy},
    {"bez kosztów stałych",
     [] {
         DaneKatalogu dane = katalog();
         // No fixed costs, so there is nothing to spread over the groups.
         dane.kosztyStale.clear();
         return zIlosciami(OtworzSkoroszyt(dane));
     }},
    {"bez etapów",
     [] {
         DaneKatalogu dane = katalog();
         // No sheet-3 rows at all, hence no stages or groups in sheet 5.
         dane.kosztyScalone.clear();
         return zIlosciami(OtworzSkoroszyt(dane));
     }},
    // Nothing spread yet, but the group's KWOTA stays a formula for quantities typed later.
    {"bez ilości",
     [] {
         Skoroszyt s = OtworzSkoroszyt(katalog());
         // One fixed-cost quantity makes kosztyStale non-zero while koszt stays zero, which
         // groupAmountsLiveBeforeQuantities checks.
         Wpisz(s, ArkuszKosztyStale, KolumnyKosztowStalych(s.arkusz(ArkuszKosztyStale)).obmiar, 1, QStringLiteral("3"));
         return s;
     }},
    // Sheet 3 regenerated without group 11 and stage 2: their rows of sheets 5 and 7 stay.
    {"wiersze bez odpowiednika",
     [] {
         Skoroszyt s = podstawowy();
         // Removes every row of group 11 and every row of stage 2, then regenerates sheet 3 only.
         odtworzArkusz(s, ArkuszKosztyScalone, bez(katalog(), [](const WierszKosztuScalonego &r) { return r.gid == 11 || r.eid == 2; }));
         return s;
     }},
    // Then sheet 5 regenerated too: sheet 6 keeps stage 2, which sheet 5 no longer has.
    {"etap zestawienia bez odpowiednika",
     [] {
         Skoroszyt s = podstawowy();
         const DaneKatalogu dane = bez(katalog(), [](const WierszKosztuScalonego &r) { return r.eid == 2; });
         odtworzArkusz(s, ArkuszKosztyScalone, dane);
         // Sheet 5 is regenerated from the same reduced data after sheet 3. One quantity is then
         // typed into stage 1, group 10, so the export has a cost to show.
         odtworzArkusz(s, ArkuszKosztorys, dane);
         wpiszObmiar(s, 1, 10, QStringLiteral("4"));
         return s;
     }},
    // Stored as typed before the editors made numbers canonical.
    {"liczby wpisane inaczej",
     [] {
         Skoroszyt s = podstawowy();
         Arkusz &a4 = s.arkusz(ArkuszKosztyStale);
         // ustaw skips the editors, so the odd forms stay in the cells: a leading comma, a
         // trailing dot, a space between thousands, a plus sign and a dot for decimals. Because of
         // KolumnyLiczb, everyCellEqualsTheWorkbook reads these cells the way the engine does.
         a4.ustaw(KolumnyKosztowStalych(a4).obmiar, 1, QStringLiteral(",5"));
         a4.ustaw(KolumnyKosztowStalych(a4).obmiar, 2, QStringLiteral("5."));
         PoEdycji(s, ArkuszKosztyStale, KolumnyKosztowStalych(a4).obmiar);
         Arkusz &a5 = s.arkusz(ArkuszKosztorys);
         const KolumnyKosztorysu k5(a5);
         a5.ustaw(k5.obmiar, WierszKosztorysu(s, 1, 10), QStringLiteral("1 000"));
         a5.ustaw(k5.obmiar, WierszKosztorysu(s, 1, 11), QStringLiteral("+5"));
         a5.ustaw(k5.obmiar, WierszKosztorysu(s, 2, 20), QStringLiteral("2.5"));
         a5.ustaw(k5.marza, 1, QStringLiteral("7.5"));
         PoEdycji(s, ArkuszKosztorys, k5.marza);
         return s;
     }},
    {"uwaga 40 000 znaków",
     [] {
         Skoroszyt s = podstawowy();
         // Row 2's remark is longer than xls::MaxTextLength; clippedToTheFormat reads this cell.
         Wpisz(s, ArkuszKosztorys, KolumnyKosztorysu(s.arkusz(ArkuszKosztorys)).uwagi, 2, QString(40000, u'ż'));
         return s;
     }},
    {"kolumna 2 000 pikseli",
     [] {
         Skoroszyt s = podstawowy();
         Arkusz &a5 = s.arkusz(ArkuszKosztorys);
         // Set directly on the sheet. clippedToTheFormat expects the file's remarks column to come
         // out more than ten times as wide as its first column.
         a5.ustawSzerokosc(KolumnyKosztorysu(a5).uwagi, 2000);
         return s;
     }},
    // Group 20 of stage 2 added to stage 1, twice.
    {"powtórzona grupa",
     [] {
         Skoroszyt s = podstawowy();
         // The same group is added twice, each time followed by poDodaniu. duplicateGroupAddedOnce
         // expects a single row for group 20 in stage 1, and the quantity 2 gives that row an
         // amount.
         const QList<WierszKosztuScalonego> grupa20 = {Pozycja(2, 20, 200, "1000", "1")};
         DodajGrupyDoEtapu(s, grupa20, 1);
         poDodaniu(s);
         DodajGrupyDoEtapu(s, grupa20, 1);
         poDodaniu(s);
         wpiszObmiar(s, 1, 20, QStringLiteral("2"));
         return s;
     }},
    {"nowy etap po odtworzeniu zestawienia",
     [] {
         Skoroszyt s = podstawowy();
         // Sheet 6 is regenerated from the full catalogue. Then stage 3 with group 30 is added to
         // sheet 3, and a quantity is typed for it.
         odtworzArkusz(s, ArkuszZestawienie, katalog());
         DodajEtapyGrupy(s, {Pozycja(3, 30, 300, "20", "1")});
         poDodaniu(s);
         wpiszObmiar(s, 3, 30, QStringLiteral("10"));
         return s;
     }},
    // Products with a third decimal, ties of either sign among them: 12,30 × 1,15 = 14,145,
    // -0,25 × 0,5 = -0,125; a quantity with a decimal; fixed costs spread by a ratio that
    // has no end.
    {"trzecie miejsce po przecinku",
     [] {
         DaneKatalogu dane = katalog();
         // Group 10: 14,145 rounds to 14,15, plus 18 gives 32,15. Group 11: -0,13 + 0,18 = 0,05.
         // Stage 2: -14,15 + 100 = 85,85. These are the values thirdDecimalRoundedAlike expects.
         dane.kosztyScalone = {Pozycja(1, 10, 100, "12,30", "1,15"), Pozycja(1, 10, 101, "18", "1"),
                               Pozycja(1, 11, 110, "-0,25", "0,5"), Pozycja(1, 11, 111, "0,25", "0,7"),
                               Pozycja(2, 20, 200, "-12,30", "1,15"), Pozycja(2, 20, 201, "100", "1")};
         Skoroszyt s = zIlosciami(OtworzSkoroszyt(dane));
         // Overrides zIlosciami's quantity for group 10: 32,15 × 1000,5 = 32 166,075, shown as 32
         // 166,08.
         wpiszObmiar(s, 1, 10, QStringLiteral("1000,5"));
         return s;
     }},
    {"kwota poza zakresem",
     [] {
         DaneKatalogu dane = katalog();
         // A third stage with a 13-digit price. With the quantity 200 it comes to 1 800 000 000
         // 000 000, and every cell of these exports must still match the workbook.
         dane.kosztyScalone << Pozycja(3, 30, 300, "9000000000000", "1");
         Skoroszyt s = zIlosciami(OtworzSkoroszyt(dane));
         wpiszObmiar(s, 3, 30, QStringLiteral("200"));
         return s;
     }},
};

// One exported file and the workbook it came from.
struct Przypadek {
    QString nazwa;
    Skoroszyt skoroszyt;
    UstawieniaEksportu ustawienia;
    // Path of the exported file in the temporary directory, set by initTestCase.
    QString plik;
    // The file as LibreOffice shows it after recalculating.
    OdsWorkbook odczytany;
    OdsWorkbook bezPrzeliczenia; // the results the file caches; .xlsx only, the demo cases only
};

// The workbook keeps every computed amount rounded to cents, and the file's formulas round
// the same way: the recalculated file shows the same numbers, up to their binary form.
double tolerancjaPrzeliczenia(double pokazana)
{
    // The larger of 1e-9 and a 1e-12 share of the value: for 32 166,08 that is about 3.2e-8, while
    // for 0,05 the 1e-9 floor applies.
    return std::max(1e-9, std::abs(pokazana) * 1e-12);
}

// What the file shows for a text the workbook shows: itself, or clipped to the format's limit.
QString tekstWPliku(QString tekst)
{
    // Keeps MaxTextLength - 1 characters and appends the ellipsis, so a clipped text is exactly
    // MaxTextLength long, as clippedToTheFormat checks.
    if (tekst.size() > xls::MaxTextLength)
        tekst = tekst.left(xls::MaxTextLength - 1) + u'…';
    return tekst;
}

// The number the engine reads in a cell's displayed text, or nothing; "7,5%" is 0.075.
std::optional<double> liczbaSilnika(const QString &tekst)
{
    // Used for the numeric columns, where the engine's reading, not LiczbaWTekscie, decides what
    // counts as a number.
    const bool procent = tekst.endsWith(u'%');
    Kwota k;
    if (!CzytajKwote(procent ? tekst.chopped(1) : tekst, &k))
        return std::nullopt;
    return procent ? k.naDouble() / 100 : k.naDouble();
}

} // namespace

// Holds one database, one temporary directory for all exported files and the cases built from
// them. initTestCase fills all of these before any other slot runs.
class TestEksportSkoroszytu : public QObject {
    Q_OBJECT

    BazaTestowa db;
    // The exported files live here and go away with the directory when the test object is
    // destroyed.
    QTemporaryDir katalog;
    // Order matters: indexes 0 and 1 are the demo boss and demo worker cases, which the reads
    // without recalculation and cachedResultsEqualRecalculated use by position.
    std::vector<Przypadek> przypadki;

    // Linear lookup by case name. An unknown name ends the whole run through qFatal, which does
    // not return.
    const Przypadek &przypadek(const QString &nazwa) const
    {
        for (const Przypadek &p : przypadki)
            if (p.nazwa == nazwa)
                return p;
        qFatal("no case %s", qPrintable(nazwa));
    }

private slots:
    // All files go through one LibreOffice run.
    void initTestCase()
    {
        // Fills the test database with the demo data that both demo workbooks load from.
        db.wypelnijDemo();
        // Built once and exported twice: as boss, and as a worker without sheets 4 and 6.
        const Skoroszyt demo = kosztorysDemo(db.baza());
        Skoroszyt bezIlosci;
        // The order with the highest ID has no quantities. QVERIFY then confirms that koszt is
        // zero, so 'demo: bez ilości' exports a workbook with nothing to spread.
        DomyslneProcenty(bezIlosci, Kwota::zCalkowitej(5), Kwota::zCalkowitej(8));
        QVERIFY(Zglaszajac([&] {
            ArkuszeZlecenia(db.baza(), JednaWartosc(db.baza(), "select max(ID) from ZLECENIA").toInt()).WczytajArkusze(bezIlosci);
        }));
        QVERIFY(bezIlosci.koszt.zero());
        // These three pushes must stay first; the reads without recalculation below take indexes 0
        // and 1.
        przypadki.push_back({"demo: szef", demo, UstawieniaEksportu::WszystkieArkusze(true), {}, {}, {}});
        przypadki.push_back({QString::fromUtf8("demo: pracownik łódź"), demo, pracownikBezArkuszy46(), {}, {}, {}});
        przypadki.push_back({QString::fromUtf8("demo: bez ilości"), bezIlosci, UstawieniaEksportu::WszystkieArkusze(true), {}, {}, {}});
        for (const Fikstura &f : Fikstury) {
            const Skoroszyt s = f.zbuduj();
            przypadki.push_back({QString::fromUtf8(f.nazwa) + ": szef", s, UstawieniaEksportu::WszystkieArkusze(true), {}, {}, {}});
            // The fixtures' worker exports keep every sheet visible; only the demo worker case
            // hides sheets 4 and 6.
            przypadki.push_back({QString::fromUtf8(f.nazwa) + ": pracownik", s, UstawieniaEksportu::WszystkieArkusze(false), {}, {}, {}});
        }

        QStringList pliki;
        for (size_t i = 0; i < przypadki.size(); ++i) {
            Przypadek &p = przypadki[i];
            // The index keeps file names unique. Colons are removed from the case name because
            // Windows file names cannot contain them.
            p.plik = katalog.filePath(fileNameUnderTest(QStringLiteral("%1 %2").arg(i).arg(p.nazwa).remove(u':')));
            QVERIFY2(EksportujSkoroszyt(p.skoroszyt, p.ustawienia, p.plik), qPrintable(p.nazwa));
            pliki << p.plik;
        }
        // One LibreOffice run for all files. Its results are taken back by index, so they must
        // come in the order of pliki.
        const QList<OdsWorkbook> odczytane = readWithLibreOffice(pliki);
        for (size_t i = 0; i < przypadki.size(); ++i)
            przypadki[i].odczytany = odczytane[qsizetype(i)];
        // For .xlsx only, the two demo files are read again with Recalculation::Never, which gives
        // the values the file caches.
        if (TypeUnderTest == xls::FileType::Xlsx) {
            const QList<OdsWorkbook> zapamietane = readWithLibreOffice({przypadki[0].plik, przypadki[1].plik}, Recalculation::Never);
            przypadki[0].bezPrzeliczenia = zapamietane[0];
            przypadki[1].bezPrzeliczenia = zapamietane[1];
        }
    }

    void sheetsInPageOrder()
    {
        QStringList wszystkie;
        // All sheet names by page number. The demo worker file drops sheets 4 and 6, while the
        // fixture worker file keeps them all.
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
            wszystkie << NazwaArkusza(nr);
        QCOMPARE(przypadek("demo: szef").odczytany.sheetNames(), wszystkie);
        QCOMPARE(przypadek(QString::fromUtf8("demo: pracownik łódź")).odczytany.sheetNames(),
                 (QStringList{wszystkie[0], wszystkie[1], wszystkie[2], wszystkie[4], wszystkie[6]}));
        QCOMPARE(przypadek("podstawowy: pracownik").odczytany.sheetNames(), wszystkie);
    }

    // Every cell the file holds shows what the workbook shows, after LibreOffice recalculated
    // it, and no formula ends in an error value.
    void everyCellEqualsTheWorkbook_data()
    {
        // One row per case, named after the case and carrying its index into przypadki.
        QTest::addColumn<int>("indeks");
        for (size_t i = 0; i < przypadki.size(); ++i)
            QTest::newRow(qPrintable(przypadki[i].nazwa)) << int(i);
    }
    void everyCellEqualsTheWorkbook()
    {
        QFETCH(int, indeks);
        const Przypadek &p = przypadki[size_t(indeks)];
        const bool szef = p.ustawienia.szef;
        int liczb = 0;
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr) {
            // Sheets that the settings hide are not in the file at all.
            if (!p.ustawienia.widoczne[size_t(nr - 1)])
                continue;
            const OdsSheet &arkusz = p.odczytany.sheet(NazwaArkusza(nr));
            const Arkusz &a = p.skoroszyt.arkusz(nr);
            // RysunekArkusza tells which columns this role does not see, and DekoracjeArkusza
            // gives each cell's text as the workbook displays it.
            const RysunekArkusza rysunek(nr, a, szef);
            const DekoracjeArkusza dekoracje(nr, a, true, szef);
            for (int w = 0; w < a.wiersze(); ++w) {
                // k counts file columns. Workbook column 0 is never compared and hidden columns
                // are skipped, so the file holds the shown columns packed from column 0.
                int k = 0;
                for (int c = 1; c < a.kolumny(); ++c) {
                    if (rysunek.ukryta(c))
                        continue;
                    const QString oczekiwany = dekoracje.tekst(a, c, w);
                    const OdsCell komorka = arkusz.cell(w, k++);
                    const QString gdzie = QString("%1 [%2,%3] '%4' / '%5' %6")
                                              .arg(NazwaArkusza(nr))
                                              .arg(w)
                                              .arg(c)
                                              .arg(oczekiwany.left(40), komorka.text.left(40), komorka.formula);
                    // No formula may evaluate to an error value.
                    QVERIFY2(!komorka.error, qPrintable(gdzie));
                    // Row 0 is the header. Below it, a column whose header is in KolumnyLiczb is
                    // read the engine's way.
                    const bool liczbowa = w > 0 && KolumnyLiczb.contains(a.tekst(c, 0));
                    const std::optional<double> liczba = liczbowa ? liczbaSilnika(oczekiwany) : LiczbaWTekscie(oczekiwany);
                    if (liczba) {
                        // A number must arrive as a numeric value, plain or percentage, not as
                        // text.
                        QVERIFY2(komorka.valueType == u"float" || komorka.valueType == u"percentage", qPrintable(gdzie));
                        QVERIFY2(std::abs(komorka.value - *liczba) <= tolerancjaPrzeliczenia(*liczba), qPrintable(gdzie));
                        ++liczb;
                    } else if (oczekiwany.isEmpty() && !komorka.formula.isEmpty()) {
                        // a formula over an empty cell counts it as 0
                        QVERIFY2(komorka.value == 0, qPrintable(gdzie));
                    } else {
                        // Any other cell holds plain text, clipped as the format clips it, and
                        // never a formula.
                        QVERIFY2(komorka.text == tekstWPliku(oczekiwany), qPrintable(gdzie));
                        QVERIFY2(komorka.formula.isEmpty(), qPrintable(gdzie));
                    }
                }
                // The column after the last shown one must hold no text, so the file has no extra
                // columns.
                QVERIFY2(arkusz.cell(w, k).text.isEmpty(), qPrintable(NazwaArkusza(nr)));
            }
        }
        // Guards against a pass in which only texts were compared.
        QVERIFY(liczb > 10);
    }

    // A reader that does not compute shows the results the file caches: those LibreOffice
    // computes, to the cent.
    void cachedResultsEqualRecalculated()
    {
        if (TypeUnderTest == xls::FileType::Xls)
            QSKIP("LibreOffice recalculates every .xls file it opens.");
        int formul = 0;
        // The demo boss and demo worker are the only cases that were also read without
        // recalculation.
        for (const Przypadek &p : {przypadki[0], przypadki[1]}) {
            for (const OdsSheet &arkusz : p.odczytany.sheets) {
                const OdsSheet &zapamietany = p.bezPrzeliczenia.sheet(arkusz.name);
                for (const auto &[miejsce, komorka] : arkusz.cells) {
                    if (komorka.formula.isEmpty())
                        continue;
                    // Looks at the same row and column in the cached read: the formula must be the
                    // same, and its cached value must lie within tolerance of the recalculated
                    // one.
                    const OdsCell z = zapamietany.cell(miejsce.first, miejsce.second);
                    const QString gdzie = QString("%1 %2 [%3,%4] %5").arg(p.nazwa, arkusz.name).arg(miejsce.first).arg(miejsce.second).arg(komorka.formula);
                    QVERIFY2(z.formula == komorka.formula, qPrintable(gdzie));
                    QVERIFY2(std::abs(z.value - komorka.value) <= tolerancjaPrzeliczenia(komorka.value), qPrintable(gdzie));
                    ++formul;
                }
            }
        }
        // Guards against a pass that compared no formulas.
        QVERIFY(formul > 50);
    }

    void estimateFormulas()
    {
        const Skoroszyt &s = przypadek("demo: szef").skoroszyt;
        const OdsSheet &a5 = przypadek("demo: szef").odczytany.sheet(NazwaArkusza(ArkuszKosztorys));
        const Arkusz &k = s.arkusz(ArkuszKosztorys);
        const KolumnyKosztorysu kol(k);
        // Workbook row ostatniWiersz, the totals row, is spreadsheet row ostatniWiersz + 1, since
        // spreadsheet rows count from 1.
        const int razem = k.ostatniWiersz() + 1; // spreadsheet rows
        // The fixed-costs sheet's last row in spreadsheet numbering; the spread formula reads
        // column E of that row.
        const int stalych = s.arkusz(ArkuszKosztyStale).wiersze();
        QStringList etapy;
        for (int w = 1; w < k.ostatniWiersz(); ++w) {
            const int r = w + 1;
            if (k.tekst(kol.gid, w).isEmpty()) {
                // Stage rows, those with an empty gid, are collected for the totals formula.
                etapy << QString("[.F%1]").arg(r);
                // The first stage row, spreadsheet row 2, holds the margin 0.075 and the VAT 0.23
                // as values; each later stage row refers to them in H2 and J2.
                if (r > 2) {
                    QCOMPARE(a5.cell(w, 7).formula, QString("of:=[.$H$2]"));
                    QCOMPARE(a5.cell(w, 9).formula, QString("of:=[.$J$2]"));
                } else {
                    QVERIFY(a5.cell(w, 7).formula.isEmpty());
                    QCOMPARE(a5.cell(w, 7).value, 0.075);
                    QCOMPARE(a5.cell(w, 9).value, 0.23);
                }
            } else {
                // A group row's column G adds its share of the fixed costs, F + fixed / total × F,
                // skips it when the total is zero, and rounds to cents. With F = 100, a total of 1
                // 000 and fixed costs of 50, it gives 105.
                QCOMPARE(
                    a5.cell(w, 6).formula,
                    QString::fromUtf8("of:=ROUND([.F%1]+IF([.$F$%3];[$'Koszty stałe'.$E$%2]/[.$F$%3]*[.F%1];0);2)").arg(r).arg(stalych).arg(razem));
            }
        }
        // the totals add the stage rows only
        QCOMPARE(a5.cell(razem - 1, 5).formula, "of:=0+" + etapy.join('+'));
        // The sum over the stage rows must equal the workbook's koszt within tolerance.
        QVERIFY(std::abs(a5.cell(razem - 1, 5).value - s.koszt.naDouble()) <= tolerancjaPrzeliczenia(s.koszt.naDouble()));
    }

    // A product's third decimal: the workbook and the file round 14,145 and -0,125 away from
    // zero at every step, so the rates and costs built on them agree to the cent.
    void thirdDecimalRoundedAlike()
    {
        const Przypadek &p = przypadek(QString::fromUtf8("trzecie miejsce po przecinku: szef"));
        const Arkusz &a3 = p.skoroszyt.arkusz(ArkuszKosztyScalone);
        const Arkusz &a5 = p.skoroszyt.arkusz(ArkuszKosztorys);
        const KolumnyKosztowScalonych k3(a3);
        const KolumnyKosztorysu k5(a5);
        const IndeksKosztowScalonych indeks3(a3);
        const IndeksKosztorysu indeks5(a5);
        // Sheet number, workbook column, row, and the text the workbook must show there.
        struct Komorka {
            int nr;
            int kolumna;
            int wiersz;
            const char *pokazana;
        };
        const Komorka komorki[] = {
            {ArkuszKosztyScalone, k3.kwota, indeks3.pozycja(u"1", u"10", u"100"), "14,15"},
            {ArkuszKosztyScalone, k3.kwota, indeks3.grupa(u"1", u"10"), "32,15"},
            {ArkuszKosztyScalone, k3.kwota, indeks3.pozycja(u"1", u"11", u"110"), "-0,13"},
            {ArkuszKosztyScalone, k3.kwota, indeks3.grupa(u"1", u"11"), "0,05"},
            {ArkuszKosztyScalone, k3.kwota, indeks3.pozycja(u"2", u"20", u"200"), "-14,15"},
            {ArkuszKosztorys, k5.stawka, indeks5.wiersz(u"1", u"10"), "32,15"},
            {ArkuszKosztorys, k5.kwotaBK, indeks5.wiersz(u"1", u"10"), "32\xC2\xA0" "166,08"},
            {ArkuszKosztorys, k5.stawka, indeks5.wiersz(u"2", u"20"), "85,85"},
        };
        for (const Komorka &k : komorki) {
            const QString pokazany = p.skoroszyt.arkusz(k.nr).tekst(k.kolumna, k.wiersz);
            // The file column is the workbook column minus 1, because the file starts at workbook
            // column 1.
            const OdsCell komorka = p.odczytany.sheet(NazwaArkusza(k.nr)).cell(k.wiersz, k.kolumna - 1);
            const QString gdzie = QStringLiteral("%1 [%2,%3] %4 / %5").arg(NazwaArkusza(k.nr)).arg(k.wiersz).arg(k.kolumna).arg(pokazany).arg(komorka.value);
            QVERIFY2(pokazany == QString::fromUtf8(k.pokazana), qPrintable(gdzie));
            // A tighter bound than tolerancjaPrzeliczenia: the file's value must be the shown
            // amount itself.
            QVERIFY2(std::abs(komorka.value - TekstNaKwote(pokazany).naDouble()) < 1e-9, qPrintable(gdzie));
        }
    }

    void workerFileHoldsNoHiddenColumnsNorReferencesToThem()
    {
        const Przypadek &p = przypadek(QString::fromUtf8("demo: pracownik łódź"));
        const OdsSheet &a5 = p.odczytany.sheet(NazwaArkusza(ArkuszKosztorys));
        QStringList naglowki;
        // Nine header cells: eight shown columns, then an empty ninth, so nothing follows UWAGI.
        for (int c = 0; c < 9; ++c)
            naglowki << a5.cell(0, c).text;
        QCOMPARE(naglowki, (QStringList{"ETAP", "GRUPA", "STAWKA", "JM", "OBMIAR", "KWOTA B/K", "BRUTTO", "UWAGI", ""}));
        // Sheets 4 and 6 are not in this file, so no formula may name them.
        static const QRegularExpression brakujace(QString::fromUtf8("Koszty stałe|Zestawienie"));
        for (const OdsSheet &arkusz : p.odczytany.sheets)
            for (const auto &[miejsce, komorka] : arkusz.cells)
                QVERIFY2(!komorka.formula.contains(brakujace), qPrintable(komorka.formula));
        // the BRUTTO total stays, the stage values do not reach the file
        const Arkusz &k = p.skoroszyt.arkusz(ArkuszKosztorys);
        // In the worker's column order, column 6 is BRUTTO; row ostatniWiersz holds its total.
        QVERIFY(a5.cell(k.ostatniWiersz(), 6).value > 0);
        QVERIFY(a5.cell(1, 6).text.isEmpty());
    }

    // The stage BRUTTO values a worker's estimate sheet leaves out reach his summary of
    // stages as values, and its total adds them.
    void workerSummaryOfStagesKeepsBrutto()
    {
        const Przypadek &p = przypadek("podstawowy: pracownik");
        const OdsSheet &a6 = p.odczytany.sheet(NazwaArkusza(ArkuszZestawienie));
        const Arkusz &zestawienie = p.skoroszyt.arkusz(ArkuszZestawienie);
        namespace K6 = KolumnyZestawienia;
        // Row 1's BRUTTO is a plain value, not a formula.
        QVERIFY(a6.cell(1, K6::Brutto - 1).formula.isEmpty());
        QVERIFY(a6.cell(1, K6::Brutto - 1).value > 0);
        // podstawowy has two stages, in spreadsheet rows 2 and 3, and the total sums exactly
        // those.
        QCOMPARE(a6.cell(zestawienie.ostatniWiersz(), K6::Brutto - 1).formula, QStringLiteral("of:=SUM([.F2:.F3])"));
        QCOMPARE(a6.cell(zestawienie.ostatniWiersz(), K6::Brutto - 1).value,
                 a6.cell(1, K6::Brutto - 1).value + a6.cell(2, K6::Brutto - 1).value);
    }

    // With nothing to spread yet the group amounts stay live formulas.
    void groupAmountsLiveBeforeQuantities()
    {
        const Przypadek &p = przypadek(QString::fromUtf8("bez ilości: szef"));
        // Nothing has been spread: koszt is zero, but there are fixed costs.
        QVERIFY(p.skoroszyt.koszt.zero());
        QVERIFY(!p.skoroszyt.kosztyStale.zero());
        const Arkusz &a5 = p.skoroszyt.arkusz(ArkuszKosztorys);
        const KolumnyKosztorysu k(a5);
        const OdsSheet &plik = p.odczytany.sheet(NazwaArkusza(ArkuszKosztorys));
        const int grupa = WierszKosztorysu(p.skoroszyt, 1, 10);
        // The group's KWOTA still carries the IF guard, so it computes once quantities are typed.
        QVERIFY2(plik.cell(grupa, k.kwota - 1).formula.contains(u"IF("), qPrintable(plik.cell(grupa, k.kwota - 1).formula));
    }

    // A group already in the stage is not added twice: sheets 5 and 7 agree on the total.
    void duplicateGroupAddedOnce()
    {
        const Skoroszyt &s = przypadek(QString::fromUtf8("powtórzona grupa: szef")).skoroszyt;
        const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
        const Arkusz &a7 = s.arkusz(ArkuszRozbicie);
        // Sheets 5 and 7 must agree on the KWOTA B/K total.
        QCOMPARE(a5.tekst(KolumnyKosztorysu(a5).kwotaBK, a5.ostatniWiersz()), a7.tekst(KolumnyRozbicia::KwotaBK, a7.ostatniWiersz()));
        QCOMPARE(WierszKosztorysu(s, 1, 20) > 0, true);
        int kopii = 0;
        for (int w = 1; w < a5.ostatniWiersz(); ++w)
            kopii += a5.tekst(KolumnyKosztorysu(a5).gid, w) == u"20" && a5.tekst(KolumnyKosztorysu(a5).eid, w) == u"1";
        QCOMPARE(kopii, 1);
    }

    void clippedToTheFormat()
    {
        const Przypadek &uwaga = przypadek(QString::fromUtf8("uwaga 40 000 znaków: szef"));
        const OdsSheet &a5 = uwaga.odczytany.sheet(NazwaArkusza(ArkuszKosztorys));
        const int kolumna = KolumnyKosztorysu(uwaga.skoroszyt.arkusz(ArkuszKosztorys)).uwagi - 1;
        // Row 2 carries the 40 000-character remark; the file holds it clipped to MaxTextLength
        // and ending in an ellipsis.
        QCOMPARE(a5.cell(2, kolumna).text.size(), xls::MaxTextLength);
        QVERIFY(a5.cell(2, kolumna).text.endsWith(u'…'));
        const Przypadek &szeroka = przypadek(QString::fromUtf8("kolumna 2 000 pikseli: szef"));
        const OdsSheet &s5 = szeroka.odczytany.sheet(NazwaArkusza(ArkuszKosztorys));
        // Reuses the remarks column index from the other case; both cases are built from
        // podstawowy.
        const double najszersza = s5.columnWidths.at(kolumna);
        QVERIFY2(najszersza > 10 * s5.columnWidths.at(0), qPrintable(QString::number(najszersza)));
    }

    void unwritableFileIsReportedInPolish()
    {
        SkryptKomunikatow dialogi;
        // A path inside folders that do not exist, so the file cannot be written.
        const QString plik = katalog.filePath("brak/folderu/" + fileNameUnderTest("plik"));
        QVERIFY(!EksportujSkoroszyt(przypadki.front().skoroszyt, pracownikBezArkuszy46(), plik));
        // SkryptKomunikatow records the dialogs shown; exactly one must report the failure.
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].naglowek, QString::fromUtf8("Błąd: UK.EDXLS.1984"));
        QVERIFY2(dialogi.pokazane[0].tresc.startsWith(QString::fromUtf8("Nie udało się wyeksportować kosztorysu do pliku")),
                 qPrintable(dialogi.pokazane[0].tresc));
        QVERIFY2(dialogi.pokazane[0].tresc.contains(QString::fromUtf8("Nie można zapisać pliku")), qPrintable(dialogi.pokazane[0].tresc));
        // A failed export leaves no file behind.
        QVERIFY(!QFile::exists(plik));
    }
};

QTEST_GUILESS_MAIN(TestEksportSkoroszytu)
#include "tst_eksport_skoroszytu.moc"
