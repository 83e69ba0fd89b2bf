#pragma once

#include "db/baza.h"

#include <QString>

struct Administrator {
    QString login;
    QString haslo;
    QString nazwisko = QStringLiteral("Administrator");
};

// A new database file with the schema and the administrator as employee 1.
// Throws BladBazy.
void UtworzBazePoczatkowa(Baza &baza, const ParametryPolaczenia &parametry, const Administrator &administrator);

struct ZawartoscBazy {
    bool demo = false; // DodajDaneDemo
    int pozycji = 0;   // DodajKatalogSyntetyczny and DodajZleceniaSyntetyczne, when above 0
};

// The whole making of a database file on the embedded engine: schema, administrator, the
// asked contents, generators and index statistics. A half-made file is removed, since it
// is worse than none. Throws BladBazy.
void UtworzBaze(const QString &sciezka, const Administrator &administrator, const ZawartoscBazy &zawartosc);

// A realistic Polish catalogue and office: materials and works, wholesalers and
// contractors, price lists, the merged-cost tree, fixed costs, clients, one employee per
// role (with the administrator's password) and a few estimates.
void DodajDaneDemo(Baza &baza, const QString &hasloPracownikow);

// A synthetic catalogue of about `pozycji` merged-cost positions, for benchmarks.
void DodajKatalogSyntetyczny(Baza &baza, int pozycji);

// About `liczba` estimates of ten more (inactive) employees and those already there, for
// the estimate list's benchmarks.
void DodajZleceniaSyntetyczne(Baza &baza, int liczba);

// Every generator to at least its table's highest ID.
void WyrownajGeneratory(Baza &baza);

// Every index's selectivity measured on the rows now in its table. An index made on an empty
// table keeps the figure of an empty table, and the optimiser then chooses, for a catalogue
// loaded in bulk, an index that matches half the table (generating an estimate's merged
// costs took twice as long).
void OdswiezStatystykiIndeksow(Baza &baza);
