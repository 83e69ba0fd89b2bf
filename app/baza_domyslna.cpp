/*
 * Detects the first start on the default local database, creates that database with a fresh random
 * administrator password, and builds such passwords. A remote setup never counts as a first start.
 */
#include "baza_domyslna.h"

#include "tools/baza_poczatkowa.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

bool BrakBazyDomyslnej(const Katalogi &katalogi, const OpcjeProgramu &opcje)
{
    if (opcje.remote)
        return false;
    const QString wybrana = QDir::cleanPath(opcje.dataBase);
    // Both paths pass through cleanPath, so a trailing slash or a "./" part does not hide a match.
    return wybrana == QDir::cleanPath(katalogi.domyslnaBaza) && !QFileInfo::exists(wybrana);
}

NowaBazaDomyslna UtworzBazeDomyslna(const Katalogi &katalogi)
{
    NowaBazaDomyslna nowa{katalogi.domyslnaBaza, QStringLiteral("admin"), LosoweHaslo(12)};
    UtworzBaze(nowa.sciezka, {nowa.login, nowa.haslo}, {.demo = true});
    return nowa;
}

QString LosoweHaslo(int dlugosc)
{
    // Without 0/o/O and 1/l/I, which are mistaken for each other when copied by hand.
    static const QString znaki = QStringLiteral("abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString haslo;
    haslo.reserve(dlugosc);
    for (int i = 0; i < dlugosc; ++i)
        haslo += znaki.at(QRandomGenerator::system()->bounded(znaki.size()));
    return haslo;
}
