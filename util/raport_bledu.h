#pragma once

#include <QString>

// The run's log: recreated empty at start, UTF-8 without BOM, CR LF, each line on disk at
// once. Returns false with the reason when the file cannot be created; reports then
// only show their dialogs.
bool OtworzDziennik(const QString &sciezka, QString *blad = nullptr);
void ZamknijDziennik();
bool DziennikOtwarty();

// Logs the failure under its location tag and, when `pokaz`, shows it ("Błąd: " + tag).
void RaportBledu(const QString &tag, const QString &komunikat, const QString &kontekst = {}, bool pokaz = true);
