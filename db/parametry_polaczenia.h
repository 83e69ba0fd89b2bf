#pragma once

#include "baza.h"

#include <QByteArray>
#include <QString>

class TFunCData;

// The database account lives in "params.cd" in the data folder, scrambled by TFunCData.

QString SciezkaParametrowCd(const QString &katalogDanych);

// SYSDBA with the installation's default password ($TRAMBEL_DB_PASSWORD, else the
// password Firebird installations for this program are set up with); UNICODE_FSS.
ParametryPolaczenia DomyslneParametryPolaczenia();

// The defaults with a non-empty "user_name" or "password" of "params.cd" in their place,
// read anew at every call (a protected file asks for its password). A file that does not
// read is reported to the user and contributes nothing. The path is left empty.
ParametryPolaczenia CzytajParametryPolaczenia(TFunCData &kodek, const QString &katalogDanych);

// The file's content: "user_name", "password" and "lc_ctype" lines ending in CR LF, in
// Windows-1250.
QByteArray TrescParametrow(const ParametryPolaczenia &parametry);
// A non-empty "user_name" or "password" of the name=value lines replaces its value.
void NalozParametry(ParametryPolaczenia &parametry, const QByteArray &tresc);

// Writes "params.cd" with the codec's current key, readable and writable by its owner
// only; false with the reason when it cannot be written.
bool ZapiszParametryPolaczenia(const TFunCData &kodek, const QString &katalogDanych, const ParametryPolaczenia &parametry,
                               QString *blad = nullptr);
