#pragma once

#include "db/baza.h"
#include "util/opcje.h"

class TFunCData;

// "Adres:Baza" for a server, the path alone for a local file.
QString SciezkaPolaczenia(bool zdalny, const QString &adres, const QString &baza);

// The database's server as the user sees it: `Host` for a server, else "localhost"
// whatever `Host` holds.
QString HostBazy(const OpcjeProgramu &opcje);

// The path of the options, the account of params.cd in the data folder (a protected file
// asks for its password through the codec) and the character set UNICODE_FSS; built anew
// for every attempt. The password is never logged or shown.
ParametryPolaczenia ParametryPolaczeniaBazy(const OpcjeProgramu &opcje, TFunCData &kodek, const QString &katalogDanych);
