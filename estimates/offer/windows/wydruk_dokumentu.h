#pragma once

#include "estimates/offer/dokument.h"

#include <QString>

class QWidget;

// Shows the document in the print preview, from which it is printed; true when printed.
bool DrukujDokument(QWidget *rodzic, const DokumentWydruku &dokument);

// Where a save dialog opens: the Documents folder, or the home folder when there is none
// (else the dialog would open in the program's working folder).
QString FolderZapisu();

// Asks where to save (FolderZapisu(), the document's name, the given extension
// such as "pdf"); an empty text when the user cancelled.
QString WybierzPlikDoZapisu(QWidget *rodzic, const QString &tytul, const QString &nazwa, const QString &opisTypu, const QString &rozszerzenie);

// "Zapisz jako PDF": asks for the file and writes it; true when written.
bool ZapiszDokumentJakoPdf(QWidget *rodzic, const DokumentWydruku &dokument);
