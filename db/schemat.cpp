/*
 * Splits the built-in schema script into statements with a small scanner. It then runs them one by
 * one on a freshly created database, committing after each.
 */
#include "schemat.h"

#include "zapytanie.h"

#include <QFile>

QStringList InstrukcjeSkryptu(const QString &skrypt)
{
    QStringList wynik;
    QString biezaca;
    auto zakoncz = [&]() {
        const QString t = biezaca.trimmed();
        if (!t.isEmpty())
            wynik << t;
        biezaca.clear();
    };
    const qsizetype n = skrypt.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = skrypt[i];
        // A quoted run is copied whole up to the same quote, or to the end when unclosed, so a ';'
        // inside it does not split the statement.
        if (c == u'\'' || c == u'"') {
            qsizetype j = skrypt.indexOf(c, i + 1);
            j = j < 0 ? n : j + 1;
            biezaca += skrypt.mid(i, j - i);
            i = j;
        } else if (c == u'-' && i + 1 < n && skrypt[i + 1] == u'-') {
            // The comment is dropped but its newline is kept, so the newline still separates the
            // words around it.
            qsizetype j = skrypt.indexOf(u'\n', i);
            i = j < 0 ? n : j;
        } else if (c == u'/' && i + 1 < n && skrypt[i + 1] == u'*') {
            qsizetype j = skrypt.indexOf(QStringLiteral("*/"), i + 2);
            i = j < 0 ? n : j + 2;
        } else if (c == u';') {
            zakoncz();
            ++i;
        } else {
            biezaca += c;
            ++i;
        }
    }
    zakoncz();
    return wynik;
}

QString SkryptSchematu()
{
    QFile plik(QStringLiteral(":/db/schema.sql"));
    // An unreadable resource gives an empty script, and the new database is then created with no
    // schema objects and no error.
    if (!plik.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(plik.readAll());
}

void UtworzBazeZeSchematem(Baza &baza, const ParametryPolaczenia &parametry)
{
    baza.utworz(parametry);
    // Each definition is committed before the next one refers to it.
    for (const QString &instrukcja : InstrukcjeSkryptu(SkryptSchematu())) {
        Wykonaj(baza, instrukcja);
        baza.zatwierdzZachowujac();
    }
}
