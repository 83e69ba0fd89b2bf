/*
 * Builds the backup window's inputs from the program's options and the connection account: the
 * service parameters, the default backup file name and the labelled lines that open its log.
 */
#include "kopia_db.h"

#include "polaczenie.h"

#include "db/baza.h"
#include "util/opcje.h"

ParametryUslugi UslugiKopii(const OpcjeProgramu &opcje, const ParametryPolaczenia &konto)
{
    // The host comes from HostBazy, so a local database is reached as "localhost" whatever the
    // options' host field holds.
    return {opcje.remote, HostBazy(opcje), opcje.dataBase, konto.uzytkownik, konto.haslo};
}

QString DomyslnaNazwaKopii(const QString &tytul, const QDateTime &czas)
{
    return tytul + QStringLiteral("_Kopia_") + czas.toString(QStringLiteral("yyyy-MM-dd_HHmm")) + QStringLiteral(".FBK");
}

QStringList NaglowekKopii(const QString &serwer, const QString &baza, const QString &plik)
{
    // The three labels are padded to the same width, so the values start in one column.
    return {QStringLiteral("Serwer:      ") + serwer, QStringLiteral("Baza danych: ") + baza, QStringLiteral("Plik kopii:  ") + plik};
}
