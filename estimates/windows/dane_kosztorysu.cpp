/*
 * Pure rules behind the header dialog: the default and copied headers, the OK check, and what a
 * status change does to the completion date. No database or widgets are touched.
 */
#include "dane_kosztorysu.h"

DaneZlecenia NoweZlecenie(const Sesja &sesja, const QDate &dzis)
{
    DaneZlecenia d;
    d.termin = dzis;
    d.dataU = dzis;
    d.status = QStringLiteral("N");
    d.pracownikId = sesja.ZalogowanyID;
    d.pracownik = sesja.ZalogowanyNazwisko;
    return d;
}

DaneZlecenia KopiaZlecenia(const DaneZlecenia &zrodlo, const Sesja &sesja, const QDate &dzis)
{
    constexpr int DlugoscNazwy = 64; // ZLECENIA.NAZWA
    DaneZlecenia d = NoweZlecenie(sesja, dzis);
    // The cut comes after joining, so the prefix of 8 characters always stays. A 60-character name
    // gives 68 characters, and its last 4 are dropped.
    d.nazwa = (QStringLiteral("Kopia – ") + zrodlo.nazwa).left(DlugoscNazwy);
    d.klientId = zrodlo.klientId;
    d.klient = zrodlo.klient;
    d.kategoria = zrodlo.kategoria;
    // A source without a deadline leaves the copy with today's.
    if (zrodlo.termin.isValid())
        d.termin = zrodlo.termin;
    return d;
}

bool DaneKosztorysuKompletne(const QString &nazwa, int klientId, const QDate &termin)
{
    return !nazwa.trimmed().isEmpty() && klientId != 0 && termin.isValid();
}

SkutekZmianyStatusu ZmianaStatusu(const QString &stary, const QString &nowy, bool jestDataZakonczenia)
{
    if (nowy == stary)
        return SkutekZmianyStatusu::BezZmian;
    if (nowy == u"W")
        return jestDataZakonczenia ? SkutekZmianyStatusu::BezZmian : SkutekZmianyStatusu::DataDzisiejsza;
    // Moving to a status other than "W" with no completion date changes nothing.
    return jestDataZakonczenia ? SkutekZmianyStatusu::PytanieOWyzerowanie : SkutekZmianyStatusu::BezZmian;
}
