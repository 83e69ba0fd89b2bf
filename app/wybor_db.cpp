/*
 * Holds the database selection dialog's rules, without widgets. They keep the recent host and
 * database lists and lay the typed access fields over the stored account. They also decide when
 * the "restore defaults" and "test" buttons apply. ZapiszUstawienia then stores the options,
 * writes both lists in one ini batch and finally deletes or rewrites params.cd.
 */
#include "wybor_db.h"

#include "db/parametry_polaczenia.h"
#include "util/opcje.h"
#include "util/plik_ini.h"

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>

namespace {
// The limit counts only the recent entries; the fixed entries are appended after the cut and may
// make the list longer.
constexpr qsizetype OstatnichWpisow = 10;
const QString SekcjaAdresow = QStringLiteral("FBHosts");
const QString SekcjaBaz = QStringLiteral("FBDatabases");
} // namespace

QStringList UaktualnijListe(QStringList lista, const QString &tekst, const QStringList &stale)
{
    const QString wpis = tekst.trimmed();
    if (!wpis.isEmpty()) {
        qsizetype i = 0;
        // The search ignores case and an existing entry is moved, so typing "SERWER" over a stored
        // "serwer" keeps the stored spelling.
        while (i < lista.size() && lista[i].compare(wpis, Qt::CaseInsensitive) != 0)
            ++i;
        if (i < lista.size())
            lista.move(i, 0);
        else
            lista.prepend(wpis);
        // For example, ten entries plus a new text make eleven, and the oldest one is dropped.
        if (lista.size() > OstatnichWpisow)
            lista.resize(OstatnichWpisow);
    }
    // This test is case-sensitive, unlike the search above, and a fixed entry already on the list
    // is not moved.
    for (const QString &s : stale)
        if (!lista.contains(s))
            lista.append(s);
    return lista;
}

QStringList AdresyLokalne()
{
    QStringList adresy;
    // The local host name is resolved synchronously, IPv6 addresses are skipped and repeated
    // addresses are kept once.
    for (const QHostAddress &a : QHostInfo::fromName(QHostInfo::localHostName()).addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !adresy.contains(a.toString()))
            adresy << a.toString();
    return adresy;
}

ParametryPolaczenia ParametryDostepu(ParametryPolaczenia p, const PolaDostepu &pola)
{
    // The defaults replace only the user and password, and they are applied before the typed
    // fields, so a typed value wins over them.
    if (pola.przywrocDomyslne) {
        const ParametryPolaczenia domyslne = DomyslneParametryPolaczenia();
        p.uzytkownik = domyslne.uzytkownik;
        p.haslo = domyslne.haslo;
    }
    if (!pola.uzytkownik.trimmed().isEmpty())
        p.uzytkownik = pola.uzytkownik.trimmed();
    if (!pola.haslo.trimmed().isEmpty())
        p.haslo = pola.haslo.trimmed();
    return p;
}

bool MoznaPrzywrocicDomyslne(bool plikIstnieje, const PolaDostepu &pola)
{
    // True when a stored file exists and is not already marked for reset, or when either field
    // holds anything; spaces count here, untrimmed.
    return (plikIstnieje && !pola.przywrocDomyslne) || !pola.uzytkownik.isEmpty() || !pola.haslo.isEmpty();
}

bool MoznaTestowac(bool zdalny, const QString &adres, const QString &baza)
{
    // A local file needs only the database; a server also needs its address.
    return !baza.isEmpty() && (!zdalny || !adres.isEmpty());
}

bool ZapiszUstawienia(const WyborBazy &wybor, const QStringList &adresyLokalne, const QString &domyslnaBaza, OpcjeProgramu &opcje,
                      PlikIni &ini, TFunCData &kodek, const QString &katalogDanych, QString *blad)
{
    // The options are changed before any write, so they hold the new choice even when the function
    // then returns false.
    opcje.remote = wybor.zdalny;
    opcje.host = wybor.adres;
    opcje.dataBase = wybor.baza;

    // Both lists go through one batch, and zatwierdz decides success. On failure the ini's error
    // is returned before params.cd is touched.
    PlikIni::Partia partia(ini);
    ZapiszOstatnie(ini, SekcjaAdresow,
                   UaktualnijListe(wybor.adresy, wybor.adres, QStringList{QStringLiteral("localhost")} + adresyLokalne));
    ZapiszOstatnie(ini, SekcjaBaz, UaktualnijListe(wybor.bazy, wybor.baza, {domyslnaBaza}));
    if (!partia.zatwierdz()) {
        *blad = ini.blad();
        return false;
    }

    const QString plik = SciezkaParametrowCd(katalogDanych);
    // A missing file needs no removal; only a failed removal stops the save.
    if (wybor.dostep.przywrocDomyslne && QFile::exists(plik) && !QFile::remove(plik)) {
        *blad = QStringLiteral("Nie można usunąć pliku %1.").arg(plik);
        return false;
    }
    // Only a typed user or password is worth a file, and only then is the old one read.
    if (wybor.dostep.wypelnione())
        return ZapiszParametryPolaczenia(kodek, katalogDanych,
                                         ParametryDostepu(CzytajParametryPolaczenia(kodek, katalogDanych), wybor.dostep), blad);
    // With no typed user or password, params.cd stays as it was, or stays deleted when the
    // defaults were asked for.
    return true;
}
