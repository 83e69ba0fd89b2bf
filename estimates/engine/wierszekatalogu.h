#pragma once

#include "util/kwota.h"

#include <QList>
#include <QString>

// The records of the catalogue queries that sheets are built from, one struct per query,
// with the columns that query returns. A NULL text is an empty text, a NULL number 0.

// "-- DB.Uslugi (Materialy/Roboty)", run with TypMR "M" for sheet 1 and "R" for sheet 2.
struct WierszCennika {
    QString usluga;   // USLUGA_NAZWA
    QString dostawca; // DOSTAWCA_NAZWA
    Kwota cena;       // CENA
    QString jm;       // JM
};

// "-- Dane do arkusza 'Koszty scalone'": the generation query (automatic groups) and the
// additions query (chosen groups) return the same columns.
struct WierszKosztuScalonego {
    int eid = 0;      // EID
    QString etap;     // ETAP
    int nrEtapu = 0;  // NRETAPU
    int gid = 0;      // GID
    QString grupa;    // GRUPA
    QString gjm;      // GJM
    int pid = 0;      // PID
    QString pozycja;  // POZYCJA
    Kwota mnoznik;    // MNOZNIK
    int uid = 0;      // UID
    QString usluga;   // USLUGA
    QString jm;       // JM
    QString typMR;    // TYPMR
    int cid = 0;      // CID
    Kwota cena;       // CENA
    int did = 0;      // DID
    QString dostawca; // DOSTAWCA
};

// "-- Dane do arkusza 'Koszty stale'".
struct WierszKosztuStalego {
    QString nazwa; // NAZWA
    Kwota stawka;  // STAWKA
    QString jm;    // JM
    int id = 0;    // ID
    int kolej = 0; // KOLEJ
};

// What one generation needs; only the lists of the sheets being built are read.
struct DaneKatalogu {
    QList<WierszCennika> materialy;
    QList<WierszCennika> roboty;
    QList<WierszKosztuScalonego> kosztyScalone;
    QList<WierszKosztuStalego> kosztyStale;
};
