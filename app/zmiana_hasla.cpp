#include "zmiana_hasla.h"

#include "db/dataset.h"
#include "util/haslo.h"
#include "util/raport_bledu.h"

ZmianaHasla::ZmianaHasla(Baza &baza) : m_baza(baza), m_dane(std::make_unique<Dataset>(baza))
{
    m_dane->selectSql = {"select ID, HASLO", "from PRACOWNICY", "where ID = :UserID"};
    m_dane->updateSql = {"update PRACOWNICY", "set", "  ID = :ID,", "  HASLO = :HASLO", "where", "  ID = :OLD_ID"};
}

ZmianaHasla::~ZmianaHasla() = default;

void ZmianaHasla::otworz(int userID)
{
    try {
        m_dane->zamknij();
        m_dane->ustawParametr(QStringLiteral("UserID"), userID);
        m_dane->otworz();
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("UZH.FS.37"), e.tekst());
    }
}

void ZmianaHasla::zamknij()
{
    m_dane->zamknij();
}

ZmianaHasla::Wynik ZmianaHasla::zmien(const QString &stare, const QString &nowe)
{
    // A row that could not be read matches no password.
    if (m_dane->pusty() || m_dane->wartosc(QStringLiteral("HASLO")).toString() != SkrotHasla(stare))
        return BledneStare;
    try {
        m_dane->edytuj();
        m_dane->ustawWartosc(QStringLiteral("HASLO"), SkrotHasla(nowe));
        m_dane->zapisz();
        m_baza.zatwierdzZachowujac();
        return Zmienione;
    } catch (const BladBazy &e) {
        if (m_dane->stan() == Dataset::Edycja)
            m_dane->anuluj();
        m_baza.wycofajPoBledzie();
        RaportBledu(QStringLiteral("UZH.ZH.107"), e.tekst());
        return Blad;
    }
}
