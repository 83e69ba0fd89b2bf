#pragma once

#include "estimates/storage/zlecenie.h"
#include "util/sesja.h"

#include <QDate>
#include <QString>

// The header dialog's values for a new estimate: today's creation date and deadline,
// status "N", the logged-in user, no client, no completion date.
DaneZlecenia NoweZlecenie(const Sesja &sesja, const QDate &dzis);

// The header dialog's values for a copy of `zrodlo`: a new estimate of the logged-in user
// ("Kopia – " and the name, cut to the 64 characters a name holds) for the same client,
// with the same category and deadline.
DaneZlecenia KopiaZlecenia(const DaneZlecenia &zrodlo, const Sesja &sesja, const QDate &dzis);

// "OK" of the header dialog: a name that is not blank, a chosen client and a deadline
// (an estimate stored without one shows an empty deadline to be filled).
bool DaneKosztorysuKompletne(const QString &nazwa, int klientId, const QDate &termin);

// What choosing another status does with the completion date.
enum class SkutekZmianyStatusu {
    BezZmian,
    DataDzisiejsza,      // "W" without a completion date gets today
    PytanieOWyzerowanie, // leaving "W" (or any status) with a date asks whether to clear it
};
SkutekZmianyStatusu ZmianaStatusu(const QString &stary, const QString &nowy, bool jestDataZakonczenia);
