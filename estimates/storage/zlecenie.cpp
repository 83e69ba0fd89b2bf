/*
 * Reads one estimate's header, decides who may edit it, takes and releases its lock, and writes
 * its cost total. The lock lives in the estimate's BLOKUSER column. Taking and releasing it are
 * single conditional updates, so the database itself settles races between workstations. Every
 * write goes through zatwierdzonaZmiana, which runs one statement inside Zatwierdzone, so each
 * change is its own transaction. Readers build their select from WyborZlecen and add their own
 * conditions.
 */
#include "zlecenie.h"

#include "db/straz_transakcji.h"
#include "db/zapytanie.h"

#include <QThread>

namespace {

// The value Wykonaj returns is what the lock functions compare with 1.
quint64 zatwierdzonaZmiana(Baza &baza, const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametry)
{
    return Zatwierdzone(baza, [&] { return Wykonaj(baza, sql, parametry); });
}

} // namespace

const QStringList &WyborZlecen()
{
    // Built once and shared by every caller. The left join keeps free estimates, where BLOKUSER is
    // 0 or NULL and no employee matches, with an empty BLOKUSER_NAZWISKO. The client and owner
    // joins in the where clause drop any estimate whose client or owner row is absent.
    static const QStringList wybor{"select",
                                   "  Z.*,",
                                   "  K.NAZWA as KLIENT_NAZWA,",
                                   "  P.NAZWISKO as PRACOWNIK_NAZWISKO,",
                                   "  P2.NAZWISKO as BLOKUSER_NAZWISKO",
                                   "from",
                                   "  ZLECENIA Z",
                                   "    left join PRACOWNICY P2 on P2.ID = Z.BLOKUSER,",
                                   "  KLIENCI K,",
                                   "  PRACOWNICY P",
                                   "where K.ID = Z.KLIENT_ID",
                                   "  and P.ID = Z.PRACOWNIK_ID"};
    return wybor;
}

DaneZlecenia CzytajDaneZlecenia(Baza &baza, int zlecId)
{
    // The ID condition follows the where clause of WyborZlecen. The leading SQL comment only
    // labels the statement.
    Zapytanie z(baza, (QStringList{"-- Dane zlecenia"} + WyborZlecen() + QStringList{"  and Z.ID = :ZlecID"}).join(u'\n'));
    z.ustaw(QStringLiteral("ZlecID"), zlecId);
    z.wykonaj();
    // Only the first row is read.
    if (!z.nastepny())
        throw BladBazy(QStringLiteral("Nie ma kosztorysu o numerze %1.").arg(zlecId));
    DaneZlecenia d;
    d.id = zlecId;
    d.nazwa = z.wartosc(QStringLiteral("NAZWA")).toString();
    d.klientId = z.wartosc(QStringLiteral("KLIENT_ID")).toInt();
    d.klient = z.wartosc(QStringLiteral("KLIENT_NAZWA")).toString();
    d.pracownikId = z.wartosc(QStringLiteral("PRACOWNIK_ID")).toInt();
    d.pracownik = z.wartosc(QStringLiteral("PRACOWNIK_NAZWISKO")).toString();
    d.dataU = z.wartosc(QStringLiteral("DATAU")).toDate();
    d.dataZ = z.wartosc(QStringLiteral("DATAZ")).toDate();
    d.termin = z.wartosc(QStringLiteral("TERMIN")).toDate();
    d.kategoria = z.wartosc(QStringLiteral("KATEGORIA")).toString();
    d.status = z.wartosc(QStringLiteral("STATUS")).toString();
    // A NULL total leaves koszt empty, so "no total yet" stays distinct from a total of zero.
    const QVariant koszt = z.wartosc(QStringLiteral("KOSZT"));
    if (!koszt.isNull())
        d.koszt = koszt.value<Kwota>();
    // A NULL column converts to 0, which matches the "free" convention of DaneZlecenia.
    d.blokuser = z.wartosc(QStringLiteral("BLOKUSER")).toInt();
    d.blokuserNazwisko = z.wartosc(QStringLiteral("BLOKUSER_NAZWISKO")).toString();
    return d;
}

bool MoznaEdytowacZlecenie(const DaneZlecenia &dane, int uzytkownik, bool rolaSzef, bool rolaManager)
{
    // Any holder blocks editing, even the owner himself. For example, an owner 5 with blokuser 5
    // gets false.
    return dane.blokuser == 0 && (uzytkownik == dane.pracownikId || rolaSzef || rolaManager);
}

bool ZablokujZlecenie(Baza &baza, int zlecId, int uzytkownik)
{
    try {
        // A result of 0 rows means the lock is already held or the estimate does not exist; both
        // give false.
        return zatwierdzonaZmiana(baza,
                              QStringList{"-- Zablokuj/Odblokuj zlecenie", "update ZLECENIA", "set BLOKUSER = :Uzytkownik",
                                          "where ID = :ZlecID", "  and (BLOKUSER is null or BLOKUSER = 0)"}
                                  .join(u'\n'),
                              {{QStringLiteral("Uzytkownik"), uzytkownik}, {QStringLiteral("ZlecID"), zlecId}}) == 1;
    } catch (const BladBazy &e) {
        // Another workstation is taking or releasing it right now: for this one it is held.
        if (e.konfliktZapisu())
            return false;
        // Errors other than a write conflict reach the caller.
        throw;
    }
}

bool OdblokujZlecenie(Baza &baza, int zlecId, int uzytkownik)
{
    // A change of the row by another workstation ends within moments; the lock must not be
    // left behind because of it.
    for (int proba = 1;; ++proba) {
        try {
            return zatwierdzonaZmiana(baza,
                              QStringList{"-- Zablokuj/Odblokuj zlecenie", "update ZLECENIA", "set BLOKUSER = 0", "where ID = :ZlecID",
                                          "  and BLOKUSER = :Uzytkownik"}
                                  .join(u'\n'),
                              {{QStringLiteral("ZlecID"), zlecId}, {QStringLiteral("Uzytkownik"), uzytkownik}}) == 1;
        } catch (const BladBazy &e) {
            // With 50 tries 20 ms apart, this waits at most 49 sleeps, about 980 ms, blocking the
            // calling thread before the last conflict is rethrown.
            if (!e.konfliktZapisu() || proba == ProbyZwolnienia)
                throw;
            QThread::msleep(PrzerwaZwolnienia);
        }
    }
}

void AktualizujKoszt(Baza &baza, int zlecId, Kwota koszt)
{
    // The last line is only an SQL comment carrying the amount as text with 2 decimals. An unknown
    // ID updates nothing and is not reported.
    zatwierdzonaZmiana(baza,
                       QStringList{"-- Aktualizuj ZLECENIA.KOSZT", "update ZLECENIA", "set KOSZT = :Koszt", "where ID = :ZlecID",
                                   "-- Parametr 'Koszt' = " + KwotaNaTekst(koszt, 2)}
                           .join(u'\n'),
                       {{QStringLiteral("Koszt"), QVariant::fromValue(koszt)}, {QStringLiteral("ZlecID"), zlecId}});
}
