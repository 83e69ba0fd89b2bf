/*
 * Returns version texts compiled into the program, but only for the running program's own file.
 * Paths are compared canonically, so other spellings of that file still match.
 */
#include "wersja.h"

#include "wersja_programu.h"

#include <QCoreApplication>
#include <QFileInfo>

QString CzytajWersje(const QString &plik, const QString &klucz)
{
    if (!plik.isEmpty() && QFileInfo(plik).canonicalFilePath() != QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
        return {};
    if (klucz == u"ProductName")
        return QStringLiteral(TRAMBEL_NAZWA_PRODUKTU);
    if (klucz == u"FileVersion")
        return QStringLiteral(TRAMBEL_WERSJA_PLIKU);
    return {};
}
