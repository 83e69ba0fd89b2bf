#pragma once

#include <QString>
#include <QStringList>

// The pages of a PDF as pdftotext reads them (layout kept, no-break spaces as spaces).
QStringList StronyPdf(const QString &plik);
