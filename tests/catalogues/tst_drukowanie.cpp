/*
 * Tests printing of catalogue lists into PDF files. DrukDoPdf captures each print job into a
 * temporary file, and TekstPdf reads back the text, one page per form feed. printedList prints 70
 * clients through the Klienci window's Ctrl+P and expects two pages with their headings.
 * landscapeWithTwoTitleLines calls DrukujWykaz directly and also asks pdfinfo about the page
 * orientation.
 */
#include "okna_testowe.h"

#include "catalogues/windows/form_klienci.h"
#include "catalogues/windows/wykazy.h"
#include "db/uslugi_danych.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/skrypt_komunikatow.h"
#include "util/plik_ini.h"

#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

class TestDrukowanie : public QObject {
    Q_OBJECT

    BazaTestowa db;
    QTemporaryDir katalog;

private slots:
    void initTestCase()
    {
        // 70 rows are enough to fill two pages. Each address holds a CRLF so the test can check
        // that two-line addresses print as one line.
        for (int i = 1; i <= 70; ++i)
            Wykonaj(db.baza(), "insert into KLIENCI (ID, NAZWA, ADRES) values (:ID, :N, :A)",
                    {{"ID", i}, {"N", QString::fromUtf8("Klient nr %1 – Łódź").arg(i)}, {"A", "ul. Długa 1\r\n90-001 Łódź"}});
        // Committed here so the list window, which reads the data itself, sees the rows.
        db.baza().zatwierdzZachowujac();
    }

    // The list through the window's "Drukuj": title, date, page numbers, header on each page.
    void printedList()
    {
        SkryptKomunikatow dialogi;
        DrukDoPdf druk(katalog.filePath("klienci.pdf"));
        Wykazy wykazy(db.srodowisko(), nullptr);
        // The scope guard rejects the window on every exit from the callback, including an early
        // return from a failed QVERIFY, so PokazKlientow can return.
        GdyOtwarte([&](QWidget *okno) {
            auto &k = *qobject_cast<TForm_Klienci *>(okno);
            auto zamknij = qScopeGuard([&k] { k.reject(); });
            QVERIFY(k.aDrukuj->isEnabled());
            // The key press is sent only after the window is active, so Ctrl+P reaches the grid.
            QVERIFY(QTest::qWaitForWindowActive(&k));
            QTest::keyClick(k.siatka(), Qt::Key_P, Qt::ControlModifier);
        });
        wykazy.PokazKlientow();
        QCOMPARE(druk.wydrukow, 1);
        QCOMPARE(druk.nazwaZadania, QString("WykazKlientow"));

        const QString tekst = TekstPdf(druk.plik);
        // pdftotext ends each page with a form feed, and SkipEmptyParts drops the empty piece
        // after the last one.
        const QStringList strony = tekst.split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(strony.size(), 2);
        for (int n = 0; n < 2; ++n) {
            const QString &strona = strony[n];
            QVERIFY2(strona.contains(QString::fromUtf8("Trambel - Wykaz Klientów")), qPrintable(strona));
            QVERIFY(strona.contains(QDate::currentDate().toString("dd/MM/yyyy")));
            QVERIFY(strona.contains(QString("Strona %1/2").arg(n + 1)));
            QVERIFY(strona.contains("Nazwa"));
            QVERIFY(strona.contains("Kontakt"));
        }
        // Rows keep their order across the page break: the first client is on page one and the
        // 70th on page two.
        QVERIFY(strony[0].contains(QString::fromUtf8("Klient nr 1 – Łódź")));
        QVERIFY(strony[1].contains(QString::fromUtf8("Klient nr 70 – Łódź")));
        // an address of two lines prints as one
        QVERIFY(tekst.contains(QString::fromUtf8("ul. Długa 1, 90-001 Łódź")));
    }

    // The estimate list prints two title lines in landscape.
    void landscapeWithTwoTitleLines()
    {
        DrukDoPdf druk(katalog.filePath("lista.pdf"));
        Wydruk w;
        // The first title line is left empty, and only the second one carries text.
        w.tytul = QStringList{"", "Lista kosztorysów"};
        w.nazwaZadania = "ListaKosztorysow";
        w.orientacja = QPageLayout::Landscape;
        w.data = QDate(2024, 5, 1);
        w.tabela.naglowki = QStringList{"Klient", "Nazwa"};
        w.tabela.szerokosci = {200, 2000};
        w.tabela.wyrownania = {Qt::AlignLeft, Qt::AlignLeft};
        w.tabela.wiersze = {QStringList{"Gmina", "Remont sali"}};
        QVERIFY(DrukujWykaz(nullptr, w));
        const QString tekst = TekstPdf(druk.plik);
        QVERIFY(tekst.contains(QString::fromUtf8("Lista kosztorysów")));
        QVERIFY(tekst.contains("01/05/2024"));
        QVERIFY(tekst.contains("Strona 1/1"));
        QVERIFY(tekst.contains("Remont sali"));
        QProcess info;
        info.start("pdfinfo", {druk.plik});
        info.waitForFinished();
        const QString opis = QString::fromUtf8(info.readAllStandardOutput());
        // pdfinfo reports the page size in points. A4 landscape is 842 x 595, so either the word
        // or the size proves the orientation.
        QVERIFY2(opis.contains("landscape") || opis.contains("842 x 595"), qPrintable(opis));
    }
};

QTEST_MAIN(TestDrukowanie)
#include "tst_drukowanie.moc"
