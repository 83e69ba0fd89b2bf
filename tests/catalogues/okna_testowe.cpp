/*
 * Helpers shared by the catalogue window tests. They double click a grid header, drive the record
 * editor that opens over a window and cancel it if it is still open, and route printing into a PDF
 * file through a print service that registers itself for its lifetime. TekstPdf reads such a file
 * back with pdftotext.
 */
#include "okna_testowe.h"

#include "catalogues/windows/form_edycjatabeli.h"

#include <QApplication>
#include <QHeaderView>
#include <QPrinter>
#include <QProcess>
#include <QTest>

void DwuklikNaglowka(QHeaderView *naglowek, int sekcja)
{
    // x is the middle of the section in viewport coordinates. For example, a section at 100 with
    // size 80 gives 140. A negative section gives a point 10 pixels past the header's length,
    // beyond the last section.
    const int x = sekcja >= 0 ? naglowek->sectionViewportPosition(sekcja) + naglowek->sectionSize(sekcja) / 2 : naglowek->length() + 10;
    QTest::mouseDClick(naglowek->viewport(), Qt::LeftButton, {}, QPoint(x, naglowek->height() / 2));
}

DrukDoPdf::DrukDoPdf(QString p) : plik(std::move(p))
{
    // While this object exists, every print request goes to drukuj. The destructor removes it
    // again, so its scope must cover the printing.
    UstawUslugeWydruku(this);
}

DrukDoPdf::~DrukDoPdf()
{
    UstawUslugeWydruku(nullptr);
}

bool DrukDoPdf::drukuj(QPrinter &drukarka, QWidget *, const std::function<void(QPrinter &)> &rysuj)
{
    drukarka.setOutputFormat(QPrinter::PdfFormat);
    drukarka.setOutputFileName(plik);
    // The job name is read before drawing, so tests can check what name the caller gave the job.
    nazwaZadania = drukarka.docName();
    rysuj(drukarka);
    ++wydrukow;
    return true;
}

QString TekstPdf(const QString &plik)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), plik, QStringLiteral("-")});
    // Waits up to 30 seconds. If pdftotext fails or is missing, whatever reached standard output
    // is returned, possibly nothing.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void WEdytorze(const std::function<void(TForm_EdycjaTabeli &)> &krok, QWidget *ponad)
{
    GdyOtwarte<TForm_EdycjaTabeli>(
        [krok](TForm_EdycjaTabeli *e) {
            krok(*e);
            // If krok left the editor open, cancelling it ends its modal loop so the action that
            // opened it can return.
            if (e->isVisible())
                e->aAnuluj()->trigger();
        },
        ponad);
}
