#pragma once

#include "db/baza.h"
#include "util/kwota.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The header of one estimate as the workbook shows it.
struct DaneZlecenia {
    int id = 0;
    QString nazwa;
    int klientId = 0;
    QString klient;
    int pracownikId = 0;
    QString pracownik;
    QDate dataU, dataZ, termin;
    QString kategoria;
    QString status;
    std::optional<Kwota> koszt;
    int blokuser = 0; // 0 when free (also for NULL)
    QString blokuserNazwisko;
};

// The estimates with the names of their client, owner and lock holder, one clause a
// line; callers add their conditions ("  and ...") and the order.
const QStringList &WyborZlecen();

// Throws BladBazy, also when there is no such estimate.
DaneZlecenia CzytajDaneZlecenia(Baza &baza, int zlecId);

// How often a release that meets another workstation's change of the row is tried, and
// how many milliseconds apart.
constexpr int ProbyZwolnienia = 50;
constexpr int PrzerwaZwolnienia = 20;

// The owner, a boss or a manager may edit an estimate nobody holds.
bool MoznaEdytowacZlecenie(const DaneZlecenia &dane, int uzytkownik, bool rolaSzef, bool rolaManager);

// Takes the lock only where nobody holds it, in one statement, so two workstations can
// never both take it; true when this call took it. A take that meets another workstation's
// take or release of the same estimate finds it held. Commits; throws BladBazy after
// rolling back.
bool ZablokujZlecenie(Baza &baza, int zlecId, int uzytkownik);
// Frees the lock only where this user still holds it, so a lock taken since by another
// workstation stays; true when this call freed it. A release that meets another
// workstation's change of the row is tried again. Commits; throws BladBazy after rolling back.
bool OdblokujZlecenie(Baza &baza, int zlecId, int uzytkownik);
// Writes the estimate's cost total. Commits; throws BladBazy after rolling back.
void AktualizujKoszt(Baza &baza, int zlecId, Kwota koszt);
