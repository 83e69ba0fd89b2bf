#pragma once

#include "util/kwota.h"

#include <QString>

// What a browser in pick mode hands back; id 0 when nothing was chosen.
struct WynikWyboru {
    int id = 0;
    QString nazwa;
    QString jm;
    QString adres;
    QString opis;
    Kwota cena;
};

// The pick windows the record editor's reference rows open, each with the row's
// current ID preselected.
class DostawcaWyboru {
public:
    virtual ~DostawcaWyboru() = default;
    virtual WynikWyboru wybierzKlienta(int id) = 0;
    virtual WynikWyboru wybierzPracownika(int id) = 0;
    virtual WynikWyboru wybierzUsluge(const QString &kod, int id) = 0;
    virtual WynikWyboru wybierzDostawce(const QString &kod, int id) = 0;
};
