/*
 * Adds liczba synthetic estimates for benchmarking the estimate list. It first inserts ten
 * inactive employees, then reads back every employee ID, existing ones included, to use as owners.
 * It creates one client per fifty estimates, with at least one. Each estimate then takes its
 * owner, client, name and category from these lists in turn by its index, and its status from i %
 * 10. Everything is followed by a single zatwierdzZachowujac().
 */
#include "baza_poczatkowa.h"

#include "db/zapytanie.h"
#include "util/haslo.h"
#include "util/kwota.h"

#include <QDate>

#include <vector>

void DodajZleceniaSyntetyczne(Baza &baza, int liczba)
{
    // Ten employees beside those already there (inactive, so they stay off the login
    // list), fifty estimates a client, names and categories that the list's filters can
    // tell apart, six in ten estimates new, three completed, one cancelled.
    Zapytanie pracownik(baza, "insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, AKTYW) values (:ID, :NAZWISKO, :LOGIN, :HASLO, 'N')");
    for (int i = 1; i <= 10; ++i) {
        pracownik.ustaw("ID", baza.nastepnyId("GEN_PRACOWNICY_ID"));
        pracownik.ustaw("NAZWISKO", QStringLiteral("Pracownik testowy %1").arg(i));
        pracownik.ustaw("LOGIN", QStringLiteral("testowy%1").arg(i));
        pracownik.ustaw("HASLO", SkrotHasla({}));
        pracownik.wykonaj();
    }
    std::vector<int> pracownicy;
    // Read after the inserts and ordered by ID, so the owners always cycle in the same order.
    Zapytanie wszyscy(baza, "select ID from PRACOWNICY order by ID");
    wszyscy.wykonaj();
    while (wszyscy.nastepny())
        pracownicy.push_back(wszyscy.wartosc(0).toInt());

    Zapytanie klient(baza, "insert into KLIENCI (ID, NAZWA) values (:ID, :NAZWA)");
    std::vector<int> klienci;
    // For example, liczba 120 gives 2 clients, and any liczba below 100 gives 1.
    for (int i = 0; i < std::max(1, liczba / 50); ++i) {
        klienci.push_back(baza.nastepnyId("GEN_KLIENCI_ID"));
        klient.ustaw("ID", klienci.back());
        klient.ustaw("NAZWA", QStringLiteral("Klient testowy %1").arg(i + 1));
        klient.wykonaj();
    }

    static const char *const prace[] = {"Beton fundamentów",  "Dach",       "Elewacja",  "Łazienka",
                                        "BETONOWANIE stropu", "Ogrodzenie", "Instalacja"};
    // The final nullptr leaves every seventh estimate without a category.
    static const char *const kategorie[] = {"Dom", "Remont", "Docieplenie", "Hala", "Dom, garaż", "Instalacje", nullptr};
    Zapytanie zlecenie(baza, "insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, NAZWA, DATAU, DATAZ, TERMIN, KATEGORIA, STATUS, "
                             "KOSZT, BLOKUSER) values (:ID, :K, :P, :NAZWA, :DATAU, :DATAZ, :TERMIN, :KATEGORIA, :STATUS, :KOSZT, :B)");
    const QDate dzis = QDate::currentDate();
    for (int i = 0; i < liczba; ++i) {
        const int id = baza.nastepnyId("GEN_ZLECENIA_ID");
        const int wlasciciel = pracownicy[size_t(i) % pracownicy.size()];
        // Creation dates go back over a cycle of 1000 days.
        const QDate utworzono = dzis.addDays(-(i % 1000));
        // Statuses follow i % 10: 0 to 5 give N, 6 to 8 give W, and 9 gives A.
        const char *status = i % 10 < 6 ? "N" : i % 10 < 9 ? "W" : "A";
        const char *kategoria = kategorie[size_t(i) % std::size(kategorie)];
        zlecenie.ustaw("ID", id);
        zlecenie.ustaw("K", klienci[size_t(i) % klienci.size()]);
        zlecenie.ustaw("P", wlasciciel);
        zlecenie.ustaw("NAZWA", QStringLiteral("%1 nr %2").arg(QString::fromUtf8(prace[size_t(i) % std::size(prace)])).arg(i + 1));
        zlecenie.ustaw("DATAU", utworzono);
        zlecenie.ustaw("DATAZ", *status == 'W' ? QVariant(utworzono.addDays(30)) : QVariant());
        zlecenie.ustaw("TERMIN", utworzono.addDays(60));
        zlecenie.ustaw("KATEGORIA", kategoria ? QVariant(QString::fromUtf8(kategoria)) : QVariant());
        zlecenie.ustaw("STATUS", QString::fromLatin1(status));
        // Every third estimate has no cost. qint64 keeps i*1234567 from overflowing, and the
        // modulo keeps the cost under 10^10 units.
        zlecenie.ustaw("KOSZT", i % 3 == 0 ? QVariant() : QVariant::fromValue(Kwota::zJednostek(qint64(i) * 1234567 % 10000000000)));
        // Now and then a lock left behind by its owner.
        zlecenie.ustaw("B", i % 97 == 0 ? QVariant(wlasciciel) : QVariant());
        zlecenie.wykonaj();
    }
    baza.zatwierdzZachowujac();
}
