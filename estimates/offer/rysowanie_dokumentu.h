#pragma once

#include "dokument.h"

#include <QString>

class QPagedPaintDevice;

// Paints the document on a printer or a PDF writer: the title, the address blocks and the
// description on the first page; the table with its header on every page it runs over; the
// totals, remarks and signature lines after it; "Strona n/m" at the foot of every page.
// A table cell's text too long for its column wraps at its spaces over up to four lines;
// the row grows to its tallest cell.
void RysujDokument(QPagedPaintDevice &urzadzenie, const DokumentWydruku &dokument);

// Writes the document as an A4 PDF; the file appears or is replaced only once complete.
// A failure is reported in Polish ("UOF.ZPDF.61") and answers false.
bool ZapiszDokumentPdf(const DokumentWydruku &dokument, const QString &plik);
