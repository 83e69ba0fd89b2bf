/*
 * Tests the offer and the materials summary. These are the page-splitting rule, the figures
 * computed from a small estimate, and the PDFs drawn from them. Each PDF test builds a document
 * and saves it through Pdf into the fixture's temporary directory. It then checks which strings do
 * or do not appear on the pages StronyPdf reads back. The amounts are compared as text formatted
 * by Kw, so they match pdftotext output. A fixed firm and a fixed estimate description give every
 * printout the same header text to look for.
 */
#include "pdf_testowy.h"

#include "estimates/engine/zestawienie_materialow.h"
#include "estimates/offer/dokument_zestawienia.h"
#include "estimates/offer/oferta.h"
#include "estimates/offer/rysowanie_dokumentu.h"
#include "estimates/offer/uklad_dokumentu.h"
#include "tests/estimates/katalog_testowy.h"
#include "tests/estimates/maly_kosztorys.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Kw(Kwota k)
{
    // No-break spaces become plain ones, as StronyPdf also does to the PDF text, so the amounts
    // from both sides compare equal.
    return KwotaNaTekst(k, 2).replace(QChar(0x00A0), u' ');
}

const DaneFirmy &Firma()
{
    // The name and address carry Polish diacritics, and the PDF tests search for these exact
    // strings, so non-ASCII text must survive drawing and extraction.
    static const DaneFirmy f{QStringLiteral("Żółć Budownictwo sp. z o.o."), QStringLiteral("ul. Źródlana 5"), QStringLiteral("30-001"),
                             QStringLiteral("Kraków"), QStringLiteral("678-123-45-67"), QStringLiteral("biuro@zolc.example"),
                             QStringLiteral("12 345 67 89")};
    return f;
}

OpisKosztorysu Opis()
{
    // The tests look for the number 7 as "Oferta nr 7" and the two dates as "02.03.2026" and
    // "Termin realizacji: 30.09.2026". The client's second address line after the newline shows up
    // as "00-950 Łódź".
    return {QStringLiteral("Dom jednorodzinny Gąsienica"), 7, QDate(2026, 3, 2), QDate(2026, 9, 30), QStringLiteral("Jan Kowalski"),
            QStringLiteral("ul. Ścienna 1\n00-950 Łódź")};
}

// A catalogue of `grup` groups in 3 stages, each group of one position priced 10,00, and
// every group given the quantity 1.
Skoroszyt DuzyKosztorys(int grup)
{
    DaneKatalogu dane;
    for (int g = 1; g <= grup; ++g)
        dane.kosztyScalone << Pozycja(1 + g % 3, 100 + g, 1000 + g, QStringLiteral("10"), QStringLiteral("1"));
    Skoroszyt s = OtworzSkoroszyt(dane);
    const KolumnyKosztorysu k5(s.arkusz(ArkuszKosztorys));
    // The loop stops before the last row and sets the quantity 1 only on rows whose kind is a
    // group.
    for (int w = 1; w < s.arkusz(ArkuszKosztorys).ostatniWiersz(); ++w)
        if (s.arkusz(ArkuszKosztorys).tekst(k5.rodzaj, w) == Rodzaj::Grupa)
            s.arkusz(ArkuszKosztorys).ustaw(k5.obmiar, w, QStringLiteral("1"));
    Wpisz(s, ArkuszKosztorys, k5.obmiar, 2, QStringLiteral("1"));
    return s;
}

} // namespace

class TestOferta : public QObject {
    Q_OBJECT

    QTemporaryDir m_katalog;

    // On a failed save the empty list returned here makes the caller's page-count check fail.
    QStringList Pdf(const DokumentWydruku &d, const QString &nazwa)
    {
        const QString plik = m_katalog.filePath(nazwa);
        if (!ZapiszDokumentPdf(d, plik))
            return {};
        return StronyPdf(plik);
    }

private slots:
    // Each page is written as first+rows, with h when it repeats the header and z when it carries
    // the closing. For example, 40 rows of 10 give 9 rows on page one (90 + 10 = 100), 19 on page
    // two (190 + 10 = 200) and the last 12 on page three (120 + 10 + 30 = 160).
    void strony_data()
    {
        QTest::addColumn<QList<double>>("wysokosci");
        QTest::addColumn<double>("zakonczenie");
        // first, rows, header, closing on the page, per page
        QTest::addColumn<QString>("strony");
        // header 10; the first page leaves 100, the others 200
        const auto rowne = [](int n) { return QList<double>(n, 10); };
        QTest::newRow("all on one page") << rowne(5) << 30.0 << "0+5hz";
        // 10 + 6 × 10 + 30 = 100 exactly, so the closing still fits on the first page.
        QTest::newRow("closing exactly fits") << rowne(6) << 30.0 << "0+6hz";
        // 9 rows plus the header fill the 100, so the 30 of the closing starts a page with no rows
        // and no header.
        QTest::newRow("closing on a page of its own") << rowne(9) << 30.0 << "0+9h 9+0z";
        QTest::newRow("rows over three pages") << rowne(40) << 30.0 << "0+9h 9+19h 28+12hz";
        QTest::newRow("empty table keeps its header") << rowne(0) << 30.0 << "0+0hz";
        // A closing of 500 fits on no page, yet it still gets a page of its own after the rows
        // instead of looping.
        QTest::newRow("closing taller than a page") << rowne(3) << 500.0 << "0+3h 3+0z";
        // 10 + 30 + 30 + 20 + 10 = 100 fills page one. The next 30 moves on, and page two holds 10
        // + 30 + 10 plus the closing of 10.
        QTest::newRow("wrapped rows take their height") << QList<double>{30, 30, 20, 10, 30, 10} << 10.0 << "0+4h 4+2hz";
        // The 250 row does not fit after the first row, and it does not fit on a page of 200
        // either. It is still placed alone on page two, so the split always advances.
        QTest::newRow("a row taller than a page still moves on") << QList<double>{10, 250, 10} << 10.0 << "0+1h 1+1h 2+1hz";
        // seven rows of 90/7 sum to a hair over 90 in floating point
        QTest::newRow("fractions that fill the page exactly") << QList<double>(7, 90.0 / 7) << 0.0 << "0+7hz";
    }
    void strony()
    {
        QFETCH(QList<double>, wysokosci);
        QFETCH(double, zakonczenie);
        QFETCH(QString, strony);
        QStringList opis;
        // The arguments 10, 100 and 200 are the header and page heights described in strony_data.
        // The QList is copied into PodzielNaStrony's container through its iterator range.
        for (const StronaDokumentu &s : PodzielNaStrony({wysokosci.begin(), wysokosci.end()}, 10, 100, 200, zakonczenie))
            opis << QStringLiteral("%1+%2%3%4").arg(s.pierwszy).arg(s.wierszy).arg(s.naglowek ? "h" : "").arg(s.zakonczenie ? "z" : "");
        QCOMPARE(opis.join(u' '), strony);
    }

    // Stage 1 costs 662,00; with the margin of 5 its groups are worth 420,00 (10 units at
    // 42,00) and 275,10 (8 units at 34,3875); stage 2 has no quantity and is not offered.
    void figury()
    {
        const OfertaKosztorysu o = ObliczOferte(MalyKosztorys());
        // Only stage 1 is offered, so the list has one stage.
        QCOMPARE(o.etapy.size(), size_t(1));
        const EtapOferty &e = o.etapy[0];
        // 420,00 + 275,10 = 695,10.
        QCOMPARE(Kw(e.wartosc), QStringLiteral("695,10"));
        QCOMPARE(e.grupy.size(), size_t(2));
        QCOMPARE(e.grupy[0].nazwa, QStringLiteral("Grupa 10"));
        QCOMPARE(Kw(e.grupy[0].wartosc), QStringLiteral("420,00"));
        QCOMPARE(Kw(e.grupy[0].cena), QStringLiteral("42,00"));
        QCOMPARE(Kw(e.grupy[1].wartosc), QStringLiteral("275,10"));
        // The price 34,3875 is shown rounded to 34,39, but the value stays 8 × 34,3875 = 275,10
        // and not 8 × 34,39 = 275,12.
        QCOMPARE(Kw(e.grupy[1].cena), QStringLiteral("34,39"));
        QCOMPARE(o.vat.size(), size_t(1));
        QCOMPARE(o.vat[0].stawka, QStringLiteral("23"));
        // 695,10 × 23 % = 159,873, which rounds to 159,87.
        QCOMPARE(Kw(o.vat[0].kwota), QStringLiteral("159,87"));
        QCOMPARE(Kw(o.netto), QStringLiteral("695,10"));
        // 695,10 + 159,87 = 854,97.
        QCOMPARE(Kw(o.brutto), QStringLiteral("854,97"));
    }

    // A stage of one group offers the group at the stage's NETTO: 0,10 with a margin of 25
    // is 0,125, which the sheet rounds to 0,13.
    void grupaJakEtap()
    {
        DaneKatalogu dane;
        dane.kosztyScalone = {Pozycja(1, 10, 1, QStringLiteral("0,1"), QStringLiteral("1"))};
        Skoroszyt s = OtworzSkoroszyt(dane);
        const KolumnyKosztorysu k5(s.arkusz(ArkuszKosztorys));
        // The quantity goes on the group row of stage 1, group 10, and the margin on the stage
        // row.
        Wpisz(s, ArkuszKosztorys, k5.obmiar, WierszKosztorysu(s, 1, 10), QStringLiteral("1"));
        Wpisz(s, ArkuszKosztorys, k5.marza, WierszKosztorysu(s, 1), QStringLiteral("25"));
        const OfertaKosztorysu o = ObliczOferte(s);
        QCOMPARE(o.etapy.size(), size_t(1));
        QCOMPARE(Kw(o.etapy[0].wartosc), QStringLiteral("0,13"));
        QCOMPARE(o.etapy[0].grupy.size(), size_t(1));
        QCOMPARE(Kw(o.etapy[0].grupy[0].wartosc), QStringLiteral("0,13"));
        // With the quantity 1 the group's price equals its value.
        QCOMPARE(Kw(o.etapy[0].grupy[0].cena), QStringLiteral("0,13"));
    }

    void pdfOferty_data()
    {
        QTest::addColumn<bool>("zGrupami");
        QTest::newRow("stages with groups") << true;
        QTest::newRow("stages only") << false;
    }
    void pdfOferty()
    {
        QFETCH(bool, zGrupami);
        // The scope option decides whether group rows are printed under each stage.
        const QStringList strony = Pdf(DokumentOferty(ObliczOferte(MalyKosztorys()), Firma(), Opis(),
                                                      zGrupami ? ZakresOferty::EtapyIGrupy : ZakresOferty::TylkoEtapy),
                                       QStringLiteral("oferta.pdf"));
        QCOMPARE(strony.size(), 1);
        const QString &t = strony[0];
        for (const char *tekst : {"Oferta nr 7", "Żółć Budownictwo sp. z o.o.", "30-001 Kraków", "NIP: 678-123-45-67",
                                  "Zamawiający: Jan Kowalski", "00-950 Łódź", "Dom jednorodzinny Gąsienica", "02.03.2026",
                                  "Termin realizacji: 30.09.2026", "Etap 1", "695,10", "VAT 23%:", "159,87", "854,97",
                                  "słownie: osiemset pięćdziesiąt cztery złote 97/100", "Podpis zamawiającego", "Strona 1/1"})
            QVERIFY2(t.contains(QString::fromUtf8(tekst)), tekst);
        QCOMPARE(t.contains(u"Grupa 11"), zGrupami);
        // 34,39 is the second group's price, so it appears only when groups are printed.
        QCOMPARE(t.contains(u"34,39"), zGrupami);
        // neither the cost nor the profit
        QVERIFY(!t.contains(u"662,00"));
        // 33,10 is the profit, 695,10 − 662,00.
        QVERIFY(!t.contains(u"33,10"));
    }

    // A name longer than half the page breaks at its spaces: no word is cut off at the edge.
    void dlugieNazwyZawijane()
    {
        const QString klient = QStringLiteral("Spółdzielnia Mieszkaniowa „Zielone Wzgórze” imienia Władysława Reymonta w Łodzi");
        DaneFirmy firma = Firma();
        firma.nazwa = QStringLiteral("Przedsiębiorstwo Budowlano-Remontowe Żółć i Wspólnicy spółka komandytowa");
        OpisKosztorysu opis = Opis();
        opis.klient = klient;
        const QStringList strony = Pdf(DokumentOferty(ObliczOferte(MalyKosztorys()), firma, opis, ZakresOferty::EtapyIGrupy),
                                       QStringLiteral("dlugie_nazwy.pdf"));
        QCOMPARE(strony.size(), 1);
        // Splitting on all whitespace joins the text across line breaks, so a word wrapped to the
        // next line still counts. A word cut at the page edge would leave only fragments here.
        const QStringList slowa = strony[0].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const QString &slowo : (klient + u' ' + firma.nazwa).split(u' '))
            QVERIFY2(slowa.contains(slowo), qPrintable(slowo));
    }

    // A long offer: every page repeats the table's header and says which page it is; the
    // totals come once, at the end.
    void dlugaOferta()
    {
        // 150 groups of one position each make an offer long enough to span several pages.
        const OfertaKosztorysu o = ObliczOferte(DuzyKosztorys(150));
        const QStringList strony = Pdf(DokumentOferty(o, Firma(), Opis(), ZakresOferty::EtapyIGrupy), QStringLiteral("dluga.pdf"));
        QVERIFY(strony.size() >= 3);
        for (int n = 0; n < strony.size(); ++n) {
            QVERIFY2(strony[n].contains(QStringLiteral("Strona %1/%2").arg(n + 1).arg(strony.size())), qPrintable(strony[n]));
            // Every page but the last must repeat the table header. The last page needs it only if
            // it still holds group rows, because a page carrying only the closing has no header.
            if (n + 1 < strony.size() || strony[n].contains(u"Grupa"))
                QVERIFY(strony[n].contains(u"Wartość netto"));
        }
        QVERIFY(strony.last().contains(u"Razem brutto:"));
        // Joining all pages and counting shows the totals are printed once, not on each page.
        QCOMPARE(strony.join(QString()).count(u"Razem brutto:"), 1);
        for (int g = 101; g <= 250; ++g)
            QVERIFY(strony.join(QString()).contains(QStringLiteral("Grupa %1 ").arg(g)));
        QVERIFY(strony.last().contains(Kw(o.brutto)));
    }

    void pdfZestawienia()
    {
        // The summary is built from the same small estimate as the offer tests.
        ZestawienieMaterialow z = ZestawMaterialy(MalyKosztorys());
        // Alfa Hurt under a name longer than its column: it wraps, whole.
        z.materialy.pozycje[0].dostawca = QStringLiteral("Alfa Hurt Hurtownia Budowlana „Cegiełka” Sp. z o.o. Oddział Kraków");
        const QStringList strony = Pdf(DokumentZestawienia(z, Firma(), Opis()), QStringLiteral("zestawienie.pdf"));
        QCOMPARE(strony.size(), 1);
        const QString &t = strony[0];
        // 512,00 for materials plus 150,00 for labour gives 662,00, the same as the stage cost in
        // figury.
        for (const char *tekst : {"Zestawienie materiałów i robocizny", "Kosztorys nr 7: Dom jednorodzinny Gąsienica",
                                  "Hurtownia Łęg", "Razem materiały", "512,00", "Ekipa Nowak", "Razem robocizna", "150,00",
                                  "662,00", "Strona 1/1"})
            QVERIFY2(t.contains(QString::fromUtf8(tekst)), tekst);
        // sorted by supplier: Alfa Hurt, Beta, Hurtownia Łęg
        QVERIFY(t.indexOf(u"Alfa Hurt") < t.indexOf(u"Beta"));
        QVERIFY(t.indexOf(u"Beta") < t.indexOf(u"Hurtownia Łęg"));
        // The whole materials part, with its subtotal, comes before the labour entry "Murowanie".
        QVERIFY(t.indexOf(u"Razem materiały") < t.indexOf(u"Murowanie"));
        // No ellipsis means no cell was shortened to fit its column.
        QVERIFY(!t.contains(u'…'));
        // Whitespace is collapsed so the supplier's name can be read across the line where it
        // wrapped.
        QVERIFY(QString(t).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).contains(u"Sp. z o.o. Oddział"));
    }

    void plikNieDoZapisu()
    {
        // The subfolders do not exist inside the temporary directory, so the save must report
        // failure. An empty offer is enough for this.
        QVERIFY(!ZapiszDokumentPdf(DokumentOferty({}, Firma(), Opis(), ZakresOferty::TylkoEtapy),
                                   m_katalog.filePath(QStringLiteral("brak/folderu/oferta.pdf"))));
    }
};

QTEST_MAIN(TestOferta)
#include "tst_oferta.moc"
