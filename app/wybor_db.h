#pragma once

#include "db/baza.h"

#include <QString>
#include <QStringList>

class PlikIni;
class TFunCData;
struct OpcjeProgramu;

// The rules of the database selection dialog, without widgets.

// The field's text (trimmed, when not empty) at the top of the list: an entry equal to
// it regardless of case moves there, otherwise the text is put there; then only the ten
// most recent entries stay, and each of `stale` that is missing is appended (those have
// no limit).
QStringList UaktualnijListe(QStringList lista, const QString &tekst, const QStringList &stale);

// This computer's IPv4 addresses, dotted: its host name resolved.
QStringList AdresyLokalne();

// The access panel's fields over the account a connection would use.
struct PolaDostepu {
    bool przywrocDomyslne = false; // "Przywróć domyślne" was pressed
    QString uzytkownik;
    QString haslo;

    bool wypelnione() const { return !uzytkownik.trimmed().isEmpty() || !haslo.trimmed().isEmpty(); }
};

// `zPliku` (the account of params.cd) with the defaults when asked for, then a non-empty
// trimmed user or password field in place of its value.
ParametryPolaczenia ParametryDostepu(ParametryPolaczenia zPliku, const PolaDostepu &pola);

bool MoznaPrzywrocicDomyslne(bool plikIstnieje, const PolaDostepu &pola);
bool MoznaTestowac(bool zdalny, const QString &adres, const QString &baza);

// What the dialog hands back on "OK".
struct WyborBazy {
    bool zdalny = false;
    QString adres;
    QString baza;
    QStringList adresy; // the lists as shown
    QStringList bazy;
    PolaDostepu dostep;
};

// Stores the choice: the connection options, both lists brought up to date ("FBHosts",
// "FBDatabases"), params.cd deleted when the defaults were asked for and written (with the
// codec's current key) when a user or password was typed. False with the reason when a
// file could not be written.
bool ZapiszUstawienia(const WyborBazy &wybor, const QStringList &adresyLokalne, const QString &domyslnaBaza, OpcjeProgramu &opcje,
                      PlikIni &ini, TFunCData &kodek, const QString &katalogDanych, QString *blad);
