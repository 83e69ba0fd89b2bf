/*
 * Reads one client's address from KLIENCI by bound ID, answering an empty text when no row comes
 * back.
 */
#include "klient_zlecenia.h"

#include "db/zapytanie.h"

QString CzytajAdresKlienta(Baza &baza, int klientId)
{
    Zapytanie z(baza, QStringList{"-- Adres klienta", "select ADRES", "from KLIENCI", "where ID = :KlientID"}.join(u'\n'));
    z.ustaw(QStringLiteral("KlientID"), klientId);
    z.wykonaj();
    return z.nastepny() ? z.wartosc(QStringLiteral("ADRES")).toString() : QString();
}
