#include "okna_testowe.h"

#include <QApplication>
#include <QPrinter>
#include <QProcess>

DrukDoPdf::DrukDoPdf(QString p) : plik(std::move(p))
{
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
    nazwaZadania = drukarka.docName();
    rysuj(drukarka);
    ++wydrukow;
    return true;
}

QString TekstPdf(const QString &plik)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), plik, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
