#include "okna_testowe.h"

#include <QApplication>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QTimer>

void GdyOtwarte(std::function<void(QWidget *)> krok, QWidget *ponad)
{
    auto *timer = new QTimer;
    QPointer<QWidget> pod(ponad);
    QObject::connect(timer, &QTimer::timeout, [timer, krok = std::move(krok), pod, ponad] {
        QWidget *okno = QApplication::activeModalWidget();
        if (!okno || okno == ponad || (ponad && !pod))
            return;
        timer->stop();
        timer->deleteLater();
        krok(okno);
    });
    timer->start(10);
}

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
