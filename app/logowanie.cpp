/*
 * Reads the active accounts of PRACOWNICY once and then serves the login dialog from that list.
 * The dialog gets the logins sorted for display and the login of a given ID. It also gets the
 * login check, which compares the stored digest with the typed password's digest and builds a
 * session whose roles come from UPRAW.
 */
#include "logowanie.h"

#include "db/zapytanie.h"
#include "util/haslo.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

std::vector<KontoPracownika> CzytajAktywnychPracownikow(Baza &baza)
{
    // The leading "--" line is an SQL comment inside the statement text. The "order by LOGIN"
    // order is the database's, and LoginyAlfabetycznie sorts again for display.
    Zapytanie z(baza,
                QStringList{"-- Aktywni pracownicy", "select *", "from PRACOWNICY", "where AKTYW = 'T'", "order by LOGIN"}.join(u'\n'));
    z.wykonaj();
    std::vector<KontoPracownika> konta;
    while (z.nastepny()) {
        KontoPracownika k;
        k.ID = z.wartosc(QStringLiteral("ID")).toInt();
        k.NAZWISKO = z.wartosc(QStringLiteral("NAZWISKO")).toString();
        k.LOGIN = z.wartosc(QStringLiteral("LOGIN")).toString();
        k.HASLO = z.wartosc(QStringLiteral("HASLO")).toString();
        k.UPRAW = z.wartosc(QStringLiteral("UPRAW")).toString();
        konta.push_back(k);
    }
    return konta;
}

QStringList LoginyAlfabetycznie(const std::vector<KontoPracownika> &konta)
{
    QStringList loginy;
    for (const KontoPracownika &k : konta)
        loginy << k.LOGIN;
    // Polish collation puts letters such as "ł" next to "l" rather than after "z", and the
    // comparison ignores case. stable_sort keeps logins that compare equal, such as "Jan" and
    // "jan", in the query's order.
    QCollator porownanie{QLocale(QLocale::Polish, QLocale::Poland)};
    porownanie.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(loginy.begin(), loginy.end(), [&](const QString &a, const QString &b) { return porownanie.compare(a, b) < 0; });
    return loginy;
}

QString LoginPracownika(const std::vector<KontoPracownika> &konta, int id)
{
    // When IDs repeat, the first account wins; an empty QString means no account has that ID.
    auto it = std::find_if(konta.begin(), konta.end(), [&](const KontoPracownika &k) { return k.ID == id; });
    return it != konta.end() ? it->LOGIN : QString();
}

std::optional<Sesja> SprawdzLogowanie(const std::vector<KontoPracownika> &konta, const QString &login, const QString &haslo)
{
    // The login must match exactly, letter case included, and only the first account with that
    // login is checked. The typed password is never compared directly, only through its digest.
    auto it = std::find_if(konta.begin(), konta.end(), [&](const KontoPracownika &k) { return k.LOGIN == login; });
    if (it == konta.end() || it->HASLO != SkrotHasla(haslo))
        return std::nullopt;
    Sesja s;
    s.ZalogowanyID = it->ID;
    s.ZalogowanyNazwisko = it->NAZWISKO;
    // The role flags are filled from the account's UPRAW text by UstawRole.
    UstawRole(s, it->UPRAW);
    return s;
}
