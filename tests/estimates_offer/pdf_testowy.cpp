/*
 * Runs pdftotext with the layout kept and UTF-8 written to standard output, then splits the text
 * into pages at form feeds and turns no-break spaces into plain spaces.
 */
#include "pdf_testowy.h"

#include <QProcess>

QStringList StronyPdf(const QString &plik)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), plik, QStringLiteral("-")});
    // A run that fails, times out after 60 s or exits non-zero gives an empty list.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QString tekst = QString::fromUtf8(p.readAllStandardOutput());
    tekst.replace(QChar(0x00A0), u' ');
    QStringList strony = tekst.split(u'\f');
    // A form feed after the last page would leave a blank final piece, so it is dropped.
    if (!strony.isEmpty() && strony.last().trimmed().isEmpty())
        strony.removeLast();
    return strony;
}
