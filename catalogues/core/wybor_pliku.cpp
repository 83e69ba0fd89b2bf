/*
 * Turns a FILE row's parameter lines and stored value into the folder, file and filter the open
 * dialog starts with, and turns the chosen file back into a path relative to the root folder.
 */
#include "wybor_pliku.h"

#include "opis_kolumny.h"

#include <QDir>
#include <QFileInfo>

StartWyboruPliku StartWyboru(const QStringList &parametry, const QString &wartosc)
{
    // RootDir and the stored value are joined with no separator added, so one of them must supply
    // the slash between them.
    const QFileInfo sciezka(ParametrLinii(parametry, QStringLiteral("RootDir")) + wartosc);
    return {sciezka.path(), sciezka.fileName(), FiltrDialogu(ParametrLinii(parametry, QStringLiteral("Filter")))};
}

QString SciezkaWzgledna(const QString &katalogGlowny, const QString &wybrany)
{
    return QDir(katalogGlowny.isEmpty() ? QStringLiteral(".") : katalogGlowny).relativeFilePath(wybrany);
}

QString FiltrDialogu(const QString &filtr)
{
    const QStringList czesci = filtr.split(u'|');
    QStringList wynik;
    // A trailing description with no pattern after it is dropped: "A|*.a|B" gives "A (*.a)".
    for (qsizetype i = 0; i + 1 < czesci.size(); i += 2) {
        QString wzorce = czesci[i + 1];
        wzorce.replace(u';', u' ');
        wynik << QStringLiteral("%1 (%2)").arg(czesci[i], wzorce);
    }
    return wynik.join(QStringLiteral(";;"));
}
