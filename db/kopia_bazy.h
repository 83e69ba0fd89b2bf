#pragma once

#include <QString>

#include <functional>

// Where the backup and restore services run and on what.
struct ParametryUslugi {
    bool zdalny = false;
    QString serwer; // "host" or "host/port" of the database server; unused for a local file
    QString baza;   // the database path, on the server's machine when remote
    QString uzytkownik;
    QString haslo;
};

// Receives a text line while the service runs, on the thread that runs it.
using WierszUslugi = std::function<void(const QString &wiersz)>;

// Writes a backup of the database into `plik` through the services API: the embedded
// service manager for a local file, the server's for a remote one (the file is then a
// path on the server's machine). Every line of the verbose output reaches `wiersz` as the
// service produces it. Throws BladBazy with the service's message; the database is left
// as it was.
void WykonajKopie(const ParametryUslugi &uslugi, const QString &plik, const WierszUslugi &wiersz);

// Restores the database from `plik`, replacing it, without ever putting it at risk: the
// backup is first restored into a scratch database beside the target (BazaRobocza); only
// when that succeeded is the target replaced by a second restore from the file just
// proven good, and the scratch database dropped. `etap` announces each pass. Throws
// BladBazy; when the first pass fails the target is untouched.
void OdtworzBaze(const ParametryUslugi &uslugi, const QString &plik, const WierszUslugi &wiersz, const WierszUslugi &etap);

// The scratch database of a restore.
QString BazaRobocza(const QString &baza);
