#pragma once

#include "estimates/offer/dokument.h"

#include <QString>

class QWidget;

// Shows the document in the print preview, from which it is printed; true when printed.
bool DrukujDokument(QWidget *rodzic, const DokumentWydruku &dokument);

// Asks where to save (the Documents folder, the document's name, the given extension
// such as "pdf"); an empty text when the user cancelled.
QString WybierzPlikDoZapisu(QWidget *rodzic, const QString &tytul, const QString &nazwa, const QString &opisTypu, const QString &rozszerzenie);

// "Zapisz jako PDF": asks for the file and writes it; true when written.
bool ZapiszDokumentJakoPdf(QWidget *rodzic, const DokumentWydruku &dokument);
