#pragma once

#include "util/sesja.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Baza;

// One row of PRACOWNICY as the login dialog needs it.
struct KontoPracownika {
    int ID = 0;
    QString NAZWISKO;
    QString LOGIN;
    QString HASLO; // the stored digest
    QString UPRAW;
};

// The active users (AKTYW = 'T') in LOGIN order; throws BladBazy.
std::vector<KontoPracownika> CzytajAktywnychPracownikow(Baza &baza);

// Their logins sorted alphabetically without regard to case.
QStringList LoginyAlfabetycznie(const std::vector<KontoPracownika> &konta);

// The login of the user with this ID, empty when he is not among the accounts.
QString LoginPracownika(const std::vector<KontoPracownika> &konta, int id);

// The session of the account whose LOGIN equals `login` exactly (letter case counts)
// and whose digest matches the password; nothing otherwise.
std::optional<Sesja> SprawdzLogowanie(const std::vector<KontoPracownika> &konta, const QString &login, const QString &haslo);
