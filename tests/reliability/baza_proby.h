#pragma once

#include "db/baza.h"
#include "estimates/engine/skoroszyt.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The database a reliability run works on, in a temporary folder that goes with it: a
// file opened by the embedded engine, or the same file on the test server.
struct BazaProby {
    QTemporaryDir katalog;
    QString sciezka; // what a connection names: the file, or "host/port:file"
};

// A new database with the administrator, a synthetic catalogue of about `pozycji`
// merged-cost positions and `zlecen` estimates, left disconnected. On the server when
// `naSerwerze` (the test server of the environment). Throws BladBazy.
std::unique_ptr<BazaProby> UtworzBazeProby(bool naSerwerze, int pozycji, int zlecen);

// An empty workbook with the rates a new estimate gets (margin 5, VAT 23), to read into.
Skoroszyt NowySkoroszytProby();

// Whether the environment names a test server.
bool JestSerwerTestowy();

// The connection to `sciezka` as SYSDBA; a server's password comes from the environment,
// so that no child process carries it on its command line.
ParametryPolaczenia PolaczenieProby(const QString &sciezka);
