#pragma once

#include "catalogues/core/zapytania_wykazow.h"
#include "util/sesja.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Baza;
class Dataset;
struct DaneZlecenia;

// Which date of an estimate the date filter compares.
enum class RodzajDaty { Utworzono, Zakonczono, Termin };
// The ZLECENIA column of the date kind.
QString KolumnaDaty(RodzajDaty rodzaj);

// The estimate list's filters as its tool bar holds them.
struct FiltryListy {
    int klientId = 0; // 0: any client
    QString klientNazwa;
    int pracownikId = 0; // 0: any employee
    QString pracownikNazwisko;
    QString nazwa;
    RodzajDaty rodzajDaty = RodzajDaty::Utworzono;
    bool dataOdWlaczona = false;
    QDate dataOd;
    bool dataDoWlaczona = false; // counts only while dataOdWlaczona
    QDate dataDo;
    QStringList kategorie; // the checked ones, each a whole value
    bool statusN = true;
    bool statusW = false;
    bool statusA = false;
};

// The filters at login: the user's own new estimates, both dates today and off, no client
// and no category. The name and the date kind keep what they had.
void DomyslneFiltry(FiltryListy &filtry, const Sesja &sesja, const QDate &dzis);

// The list's select text, one clause a line, every filter value bound. A sort text that
// is not a field name (with an optional " desc") sorts by ID.
ZapytanieWykazu ZbudujZapytanieListy(const FiltryListy &filtry, const QString &sortowanie);

// The insert, update and one-row refresh texts of the list's dataset and its generator.
void InstrukcjeListyZlecen(Dataset &lista);

// Appends the new estimate to the list's open dataset and stores it with the logged-in
// user as its owner and the status "N", whatever the header dialog showed. Commits and
// returns the new ID. Throws BladBazy after rolling back; the list is then as before.
int DodajZlecenie(Dataset &lista, const DaneZlecenia &dane, const Sesja &sesja);

// DodajZlecenie, and in the same commit the new estimate gets a copy of the seven sheets of
// estimate `zrodloId` as they are stored (none when it has none yet: they are generated
// when the copy opens). The copy is unlocked and shares nothing with its source.
int KopiujZlecenie(Dataset &lista, const DaneZlecenia &dane, const Sesja &sesja, int zrodloId);

// Writes what the header dialog edits; KOSZT and BLOKUSER stay as the database has them.
// Commits; throws BladBazy after rolling back.
void ZapiszZlecenie(Baza &baza, const DaneZlecenia &dane);

// Deletes the list's current estimate, with its sheets, unless some workstation holds
// it; the database decides in the delete itself. The row is then read again: a deleted
// or vanished one leaves the list, a held one shows its holder. Commits; throws BladBazy
// after rolling back. True when it was deleted.
bool UsunZlecenie(Dataset &lista);
