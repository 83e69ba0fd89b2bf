/*
 * Tests the printing windows opened from the estimate form against a demo database. It covers
 * which roles may print the offer and the summary, and checks that the PDFs those windows produce
 * carry the firm, client and totals. otworz creates a new order for a login, builds the estimate
 * form in a tab page and enters a quantity in every group. Each window test registers a GdyOtwarte
 * handler for the dialog before triggering the action that opens it, so the handler does its work
 * while the dialog is shown. SkryptKomunikatow records any message shown, and the tests require
 * none.
 */
#include "pdf_testowy.h"

#include "db/dane_firmy.h"
#include "db/uslugi_danych.h"
#include "db/zapytanie.h"
#include "estimates/engine/uklad.h"
#include "estimates/offer/rysowanie_dokumentu.h"
#include "estimates/offer/windows/form_oferta.h"
#include "estimates/offer/windows/form_zestawienie.h"
#include "estimates/workbook/form_kosztorys.h"
#include "estimates/workbook/model_arkusza.h"
#include "estimates/workbook/model_kosztorysu.h"
#include "estimates/workbook/widok_arkusza.h"
#include "estimates/workbook/wydruki_kosztorysu.h"
#include "tests/catalogues/okna_testowe.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/gdy_otwarte.h"
#include "tests/support/skrypt_komunikatow.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestWydrukiOkna : public QObject {
    Q_OBJECT

    BazaTestowa db;
    Baza &baza() { return db.baza(); }
    QTemporaryDir katalog;

    Sesja sesja(const QString &login) { return db.sesja(login); }

    // The demo estimate of the boss, opened on a page, with a quantity in each group.
    struct Okno {
        Sesja sesja;
        QTabWidget karty;
        // The form is created with the tab page as its parent, and addTab gives that page to
        // karty, so Okno's tab widget owns the form.
        TForm_Kosztorys *kosztorys = nullptr;
        QAction *akcja(const char *nazwa) const { return kosztorys->findChild<QAction *>(nazwa); }
    };
    std::unique_ptr<Okno> otworz(const QString &login)
    {
        auto o = std::make_unique<Okno>();
        o->sesja = sesja(login);
        // A fresh order is inserted for the lowest client ID, with the logged-in user as its
        // employee, and committed before the form is built on it.
        const int id = baza().nastepnyId("GEN_ZLECENIA_ID");
        Wykonaj(baza(),
                "insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, NAZWA, STATUS, BLOKUSER, DATAU, TERMIN) "
                "values (:ID, (select min(ID) from KLIENCI), :P, 'Łazienka Żabińskich', 'N', 0, '2026-03-02', '2026-09-30')",
                {{"ID", id}, {"P", o->sesja.ZalogowanyID}});
        baza().zatwierdzZachowujac();
        auto *strona = new QWidget;
        o->karty.addTab(strona, "tsKosztorys");
        // The environment's session is set before the form is constructed from db.srodowisko().
        db.srodowisko().sesja = o->sesja;
        o->kosztorys = new TForm_Kosztorys(UslugiKosztorysu{db.srodowisko(), {}, {}}, strona);
        o->kosztorys->Inicjalizuj(strona, id);
        WidokArkusza *s = o->kosztorys->siatka(ArkuszKosztorys);
        const Arkusz &a5 = o->kosztorys->model().skoroszyt().arkusz(ArkuszKosztorys);
        const KolumnyKosztorysu k(a5);
        // Every group row gets its own row number as its quantity. The edit goes through the
        // view's model, so every group has a non-zero quantity and the estimate's totals are
        // non-zero.
        for (int w = 1; w < a5.ostatniWiersz(); ++w)
            if (a5.tekst(k.rodzaj, w) == Rodzaj::Grupa)
                s->modelArkusza()->setData(s->modelArkusza()->indeksKomorki(w, k.obmiar), QString::number(w), Qt::EditRole);
        return o;
    }

private slots:
    void initTestCase()
    {
        db.wypelnijDemo();
        TDM dm(baza());
        QVERIFY(ZapiszDaneFirmy(dm, {"Żółć Budownictwo", "ul. Źródlana 5", "30-001", "Kraków", "678-123-45-67", "", "12 345 67 89"}));
    }

    void whoMayPrint_data()
    {
        QTest::addColumn<QString>("upraw");
        QTest::addColumn<bool>("widocznyRozbicia");
        QTest::addColumn<bool>("oferta");
        QTest::addColumn<bool>("zestawienie");
        QTest::newRow("boss") << "S" << false << true << true;
        QTest::newRow("manager") << "M" << true << false << true;
        // Only the role "S" may print the offer. The summary follows the breakdown sheet's
        // visibility, except for "S", who may print it even when the sheet is hidden.
        QTest::newRow("worker") << "" << true << false << true;
        QTest::newRow("worker without the breakdown") << "" << false << false << false;
        QTest::newRow("administrator is a worker") << "A" << true << false << true;
    }
    void whoMayPrint()
    {
        QFETCH(QString, upraw);
        QFETCH(bool, widocznyRozbicia);
        QFETCH(bool, oferta);
        QFETCH(bool, zestawienie);
        Sesja s{1, "x"};
        UstawRole(s, upraw);
        Uprawnienia u;
        // Sheet numbers start at 1, so the breakdown sheet is at index ArkuszRozbicie − 1.
        u.PracownikA[ArkuszRozbicie - 1] = widocznyRozbicia;
        u.MenadzerA[ArkuszRozbicie - 1] = widocznyRozbicia;
        QCOMPARE(OfertaDozwolona(s), oferta);
        QCOMPARE(ZestawienieDozwolone(s, u), zestawienie);
    }

    // A boss saves the offer of the estimate on the screen as PDF: his firm, the client,
    // the estimate's figures.
    void theBossSavesTheOffer()
    {
        SkryptKomunikatow dialogi;
        auto o = otworz("szef");
        QAction *oferta = o->akcja("aOferta");
        QVERIFY(oferta && oferta->isEnabled());
        const Arkusz &a5 = o->kosztorys->model().skoroszyt().arkusz(ArkuszKosztorys);
        const KolumnyKosztorysu k(a5);
        // The gross total is read from the sheet's last row, with no-break spaces made plain to
        // match pdftotext text.
        const QString brutto = QString(a5.tekst(k.brutto, a5.ostatniWiersz())).replace(QChar(0xA0), u' ');
        QVERIFY(TekstNaKwote(brutto) > Kwota());
        const QString klient = JednaWartosc(baza(), "select NAZWA from KLIENCI where ID = (select min(ID) from KLIENCI)").toString();

        QString plik;
        // The handler picks the stages-only scope, saves the dialog's document into the temporary
        // directory and rejects the dialog.
        GdyOtwarte<TForm_Oferta>([&](TForm_Oferta *d) {
            d->findChild<QRadioButton *>("rbTylkoEtapy")->setChecked(true);
            plik = katalog.filePath("oferta.pdf");
            QVERIFY(ZapiszDokumentPdf(d->dokument(), plik));
            d->reject();
        });
        oferta->trigger();
        const QStringList strony = StronyPdf(plik);
        // If the handler never ran, plik is empty and StronyPdf returns no pages, so the test
        // fails here.
        QVERIFY(!strony.isEmpty());
        const QString tekst = strony.join(QString());
        for (const QString &szukany : {QString("Żółć Budownictwo"), "Zamawiający: " + klient, QString("Łazienka Żabińskich"),
                                       QString("Termin realizacji: 30.09.2026"), brutto, QString("słownie: ")})
            QVERIFY2(tekst.contains(szukany), qPrintable(szukany));
        // The last page numbers itself as n/n, where n is the page count.
        QVERIFY(strony.last().contains(QString("Strona %1/%1").arg(strony.size())));
        QVERIFY(dialogi.pokazane.isEmpty());
        QVERIFY(o->kosztorys->MoznaZamknac());
    }

    // The summary window lists what the estimate orders; printed (here into a PDF) it
    // carries the same totals.
    void theSummaryIsShownAndPrinted()
    {
        SkryptKomunikatow dialogi;
        auto o = otworz("pracownik");
        QVERIFY(!o->akcja("aOferta")->isEnabled());
        QAction *zestawienie = o->akcja("aZestawienie");
        QVERIFY(zestawienie->isEnabled());
        // DrukDoPdf sends printing into the given file and counts the prints, so clicking
        // btnPodglad must produce exactly one.
        DrukDoPdf druk(katalog.filePath("zestawienie.pdf"));
        int wierszy = 0;
        QString sumy;
        GdyOtwarte<TForm_Zestawienie>([&](TForm_Zestawienie *d) {
            wierszy = d->tabela()->model()->rowCount();
            sumy = d->findChild<QLabel *>("lblSumy")->text();
            d->findChild<QPushButton *>("btnPodglad")->click();
            d->reject();
        });
        zestawienie->trigger();
        // More than four rows are expected from the small demo estimate.
        QVERIFY(wierszy > 4);
        QCOMPARE(druk.wydrukow, 1);
        const QString tekst = StronyPdf(druk.plik).join(QString());
        QVERIFY(tekst.contains("Zestawienie materiałów i robocizny"));
        QVERIFY(tekst.contains("Razem materiały"));
        // The total is whatever follows "Razem: " in the window's label. It must also appear in
        // the printout.
        const QString razem = sumy.section("Razem: ", 1).replace(QChar(0xA0), u' ');
        QVERIFY(!razem.isEmpty());
        QVERIFY2(tekst.contains(razem), qPrintable(razem));
        QVERIFY(dialogi.pokazane.isEmpty());
        QVERIFY(o->kosztorys->MoznaZamknac());
    }
};

QTEST_MAIN(TestWydrukiOkna)
#include "tst_wydruki_okna.moc"
