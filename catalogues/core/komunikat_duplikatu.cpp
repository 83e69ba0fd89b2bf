#include "komunikat_duplikatu.h"

QString TekstDuplikatu(const QString &blad)
{
    if (!blad.contains(QStringLiteral("UNIQUE KEY")) || !blad.contains(QStringLiteral("UNQ_")))
        return {};
    static const QString klucz = QStringLiteral("Problematic key value is");
    const qsizetype p = blad.indexOf(klucz);
    // Everything up to the key value goes, with the blank after the phrase.
    const QString wartosc = p < 0 ? blad : blad.mid(p + klucz.size() + 1);
    return QStringLiteral("Niedozwolony duplikat danych:\r\n") + wartosc;
}
