#pragma once

#include "db/baza.h"

#include <QString>

#include <optional>

// The private Firebird server that scripts/firebird-server.sh starts on 127.0.0.1; its
// address and SYSDBA password come from TRAMBEL_TEST_FB_HOST, _PORT and _PASSWORD.
struct SerwerTestowy {
    QString host;
    QString port;
    QString haslo;

    // "127.0.0.1/3051": what a user types as the server's address.
    QString adres() const { return host + u'/' + port; }
    // SYSDBA on `plik`, a path on the server's machine.
    ParametryPolaczenia parametry(const QString &plik) const;
};

// Nothing when the variables are not set (ctest run without the server).
std::optional<SerwerTestowy> SerwerZOtoczenia();

// Skips the current test (or data row) when no test server runs.
#define WYMAGAJ_SERWERA(serwer)                                                                                                            \
    const std::optional<SerwerTestowy> serwer = SerwerZOtoczenia();                                                                        \
    if (!serwer)                                                                                                                           \
    QSKIP("no test server: eval \"$(bash scripts/firebird-server.sh start)\" before ctest")
