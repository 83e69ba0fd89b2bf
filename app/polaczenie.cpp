/*
 * Builds the connection path and the host shown to the user from the program's options. It also
 * merges the path with the account read from params.cd.
 */
#include "polaczenie.h"

#include "db/parametry_polaczenia.h"

QString SciezkaPolaczenia(bool zdalny, const QString &adres, const QString &baza)
{
    // For example, remote "srv" with "/data/x.fdb" gives "srv:/data/x.fdb", and a local file gives
    // "/data/x.fdb" alone.
    return zdalny ? adres + u':' + baza : baza;
}

QString HostBazy(const OpcjeProgramu &opcje)
{
    return opcje.remote ? opcje.host : QStringLiteral("localhost");
}

ParametryPolaczenia ParametryPolaczeniaBazy(const OpcjeProgramu &opcje, TFunCData &kodek, const QString &katalogDanych)
{
    ParametryPolaczenia p = CzytajParametryPolaczenia(kodek, katalogDanych);
    // Only the path is replaced; the user, password and other fields keep what was read from the
    // file.
    p.sciezka = SciezkaPolaczenia(opcje.remote, opcje.host, opcje.dataBase);
    return p;
}
