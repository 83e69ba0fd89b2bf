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

// The catalogue windows in pick mode, each opened with the caller's current ID
// preselected: the record editor's reference rows, the estimate list's filters and the
// header dialog choose through them.
class DostawcaWyboru {
public:
    virtual ~DostawcaWyboru() = default;
    virtual WynikWyboru wybierzKlienta(int id) = 0;
    virtual WynikWyboru wybierzPracownika(int id) = 0;
    virtual WynikWyboru wybierzUsluge(const QString &kod, int id) = 0;
    virtual WynikWyboru wybierzDostawce(const QString &kod, int id) = 0;
    // The client's ID, name, address and description, without showing the window (ID 0
    // when there is no such client).
    virtual WynikWyboru czytajKlienta(int id) = 0;
};
