/*
 * Keeps the logged-in user's PRACOWNICY row open in a Dataset while the password dialog runs.
 * otworz must be called first. zmien checks the old password's digest against the row and writes
 * the new digest in a committed transaction, and zamknij releases the row.
 */
#include "zmiana_hasla.h"

#include "db/dataset.h"
#include "db/straz_transakcji.h"
#include "util/haslo.h"

ZmianaHasla::ZmianaHasla(Baza &baza) : m_baza(baza), m_dane(std::make_unique<Dataset>(baza))
{
    m_dane->selectSql = {"select ID, HASLO", "from PRACOWNICY", "where ID = :UserID"};
    // The update finds the row by OLD_ID, the ID that was read, and writes the ID back unchanged.
    m_dane->updateSql = {"update PRACOWNICY", "set", "  ID = :ID,", "  HASLO = :HASLO", "where", "  ID = :OLD_ID"};
}

ZmianaHasla::~ZmianaHasla() = default;

void ZmianaHasla::otworz(int userID)
{
    // Closing first makes a reopen, also for another ID, run the select again with the new
    // parameter.
    m_dane->zamknij();
    m_dane->ustawParametr(QStringLiteral("UserID"), userID);
    m_dane->otworz();
}

void ZmianaHasla::zamknij()
{
    m_dane->zamknij();
}

ZmianaHasla::Wynik ZmianaHasla::zmien(const QString &stare, const QString &nowe)
{
    // Without an open, non-empty row, nothing is compared or written.
    if (!m_dane->otwarty() || m_dane->pusty())
        return NieSprawdzone;
    if (m_dane->wartosc(QStringLiteral("HASLO")).toString() != SkrotHasla(stare))
        return BledneStare;
    try {
        StrazTransakcji transakcja(m_baza);
        m_dane->edytuj();
        m_dane->ustawWartosc(QStringLiteral("HASLO"), SkrotHasla(nowe));
        m_dane->zapisz();
        transakcja.zatwierdz();
        return Zmienione;
    } catch (const BladBazy &) {
        m_dane->anuluj();
        throw;
    }
}
