/*
 * Reads and writes the program's options through a PlikIni: the folder layout, the frame's own
 * keys, recent-server lists, window placements and grid column layouts. UstalKatalogi has to run
 * first, because the options file, the log and the default database are all placed in its data
 * folder. Each writer opens a PlikIni::Partia, so all the keys of one call reach disk in a single
 * write. Grid layouts depend on PlikIni keeping key order: ZapiszUkladSiatki writes the columns in
 * display order, and CzytajUkladSiatki rebuilds that order from the keys.
 */
#include "opcje.h"

#include "formaty.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace {
// Section names as they stand in the options file; PlikIni matches them without regard to case.
const QString FB = QStringLiteral("FB");
const QString Firma = QStringLiteral("Firma");
const QString Karty = QStringLiteral("KartyKosztorysow");
const QString Inne = QStringLiteral("Inne");
} // namespace

Katalogi UstalKatalogi()
{
    Katalogi k;
    // The environment variable takes precedence over the standard location, and an empty value
    // counts as unset.
    QString dane = qEnvironmentVariable("TRAMBEL_DATA_DIR");
    if (dane.isEmpty()) {
        const QStringList wspolne = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        // When there is no standard location, the home folder is used instead.
        dane = (wspolne.isEmpty() ? QDir::homePath() : wspolne.first()) + QStringLiteral("/Velmora/Trambel");
    }
    // File names below are appended directly to this folder, so it must end with its separator.
    k.danych = NormalizujKatalog(dane);
    // Creates the folder, including any missing parents, before the options file or log is opened
    // in it.
    QDir().mkpath(k.danych);
    k.dokumentow = NormalizujKatalog(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    k.domyslnaBaza = k.danych + QStringLiteral("TRAMBEL.FDB");
    return k;
}

QString SciezkaPlikuOpcji(const Katalogi &katalogi)
{
    return katalogi.danych + QStringLiteral("Trambel.ini");
}

QString SciezkaDziennika(const Katalogi &katalogi)
{
    return katalogi.danych + QStringLiteral("Trambel.log");
}

// Each key falls back to its default when it is missing. For numbers and booleans, a value that is
// not an integer also gives the default. The database defaults to domyslnaBaza and the backup
// folder to Documents.
OpcjeProgramu CzytajOpcjeProgramu(const PlikIni &ini, const Katalogi &katalogi)
{
    OpcjeProgramu o;
    o.remote = ini.czytajBool(FB, QStringLiteral("Remote"), false);
    o.host = ini.czytajTekst(FB, QStringLiteral("Host"), QStringLiteral("localhost"));
    o.dataBase = ini.czytajTekst(FB, QStringLiteral("DataBase"), katalogi.domyslnaBaza);
    o.backupDir = ini.czytajTekst(FB, QStringLiteral("BackupDir"), katalogi.dokumentow);
    o.firma.nazwa = ini.czytajTekst(Firma, QStringLiteral("Nazwa"), {});
    o.firma.adres = ini.czytajTekst(Firma, QStringLiteral("Adres"), {});
    o.firma.kodP = ini.czytajTekst(Firma, QStringLiteral("KodP"), {});
    o.firma.poczta = ini.czytajTekst(Firma, QStringLiteral("Poczta"), {});
    o.firma.nip = ini.czytajTekst(Firma, QStringLiteral("NIP"), {});
    o.firma.email = ini.czytajTekst(Firma, QStringLiteral("Email"), {});
    o.firma.telef = ini.czytajTekst(Firma, QStringLiteral("Telef"), {});
    o.dwuKlikZamknij = ini.czytajBool(Karty, QStringLiteral("DwuKlikZamknij"), false);
    o.lastUserID = ini.czytajLiczbe(Inne, QStringLiteral("LastUserID"), 0);
    return o;
}

void ZapiszOpcjeProgramu(PlikIni &ini, const OpcjeProgramu &o)
{
    // The thirteen writes below go to disk as one write when the batch goes out of scope.
    PlikIni::Partia partia(ini);
    ini.zapiszBool(FB, QStringLiteral("Remote"), o.remote);
    ini.zapiszTekst(FB, QStringLiteral("Host"), o.host);
    ini.zapiszTekst(FB, QStringLiteral("DataBase"), o.dataBase);
    ini.zapiszTekst(FB, QStringLiteral("BackupDir"), o.backupDir);
    ini.zapiszTekst(Firma, QStringLiteral("Nazwa"), o.firma.nazwa);
    ini.zapiszTekst(Firma, QStringLiteral("Adres"), o.firma.adres);
    ini.zapiszTekst(Firma, QStringLiteral("KodP"), o.firma.kodP);
    ini.zapiszTekst(Firma, QStringLiteral("Poczta"), o.firma.poczta);
    ini.zapiszTekst(Firma, QStringLiteral("NIP"), o.firma.nip);
    ini.zapiszTekst(Firma, QStringLiteral("Email"), o.firma.email);
    ini.zapiszTekst(Firma, QStringLiteral("Telef"), o.firma.telef);
    ini.zapiszBool(Karty, QStringLiteral("DwuKlikZamknij"), o.dwuKlikZamknij);
    ini.zapiszLiczbe(Inne, QStringLiteral("LastUserID"), o.lastUserID);
}

// Only the values are returned, in file order, which is the list order ZapiszOstatnie wrote.
QStringList CzytajOstatnie(const PlikIni &ini, const QString &sekcja)
{
    return ini.wartosci(sekcja);
}

void ZapiszOstatnie(PlikIni &ini, const QString &sekcja, const QStringList &lista)
{
    PlikIni::Partia partia(ini);
    // Clearing the section first drops old entries beyond the new length; e.g. shrinking from 5 to
    // 3 entries would otherwise leave P04 and P05 behind.
    ini.usunSekcje(sekcja);
    for (qsizetype i = 0; i < lista.size(); ++i)
        ini.zapiszTekst(sekcja, QStringLiteral("P%1").arg(i + 1, 2, 10, QChar(u'0')), lista[i]);
}

// Width and Height are always read; Left/Top are read only with `pozycja` and State only with
// `stan`.
PolozenieOkna CzytajPolozenieOkna(const PlikIni &ini, const QString &sekcja, const PolozenieOkna &biezace, bool pozycja, bool stan)
{
    PolozenieOkna p = biezace;
    if (pozycja) {
        p.left = ini.czytajLiczbe(sekcja, QStringLiteral("Left"), biezace.left);
        p.top = ini.czytajLiczbe(sekcja, QStringLiteral("Top"), biezace.top);
    }
    p.width = ini.czytajLiczbe(sekcja, QStringLiteral("Width"), biezace.width);
    p.height = ini.czytajLiczbe(sekcja, QStringLiteral("Height"), biezace.height);
    if (stan)
        p.stan = ini.czytajLiczbe(sekcja, QStringLiteral("State"), biezace.stan);
    return p;
}

void ZapiszPolozenieOkna(PlikIni &ini, const QString &sekcja, const PolozenieOkna &biezace, bool pozycja, bool stan)
{
    PlikIni::Partia partia(ini);
    // Only a window in the normal state (0) writes its size and position.
    if (biezace.stan == 0) {
        if (pozycja) {
            ini.zapiszLiczbe(sekcja, QStringLiteral("Left"), biezace.left);
            ini.zapiszLiczbe(sekcja, QStringLiteral("Top"), biezace.top);
        }
        ini.zapiszLiczbe(sekcja, QStringLiteral("Width"), biezace.width);
        ini.zapiszLiczbe(sekcja, QStringLiteral("Height"), biezace.height);
    }
    if (stan)
        ini.zapiszLiczbe(sekcja, QStringLiteral("State"), biezace.stan == 1 ? 0 : biezace.stan);
}

QString SekcjaSiatki(const QString &okno, const QString &siatka)
{
    return okno + u'_' + siatka;
}

void CzytajUkladSiatki(const PlikIni &ini, const QString &sekcja, UkladSiatki &uklad)
{
    auto &k = uklad.kolumny;
    const QStringList klucze = ini.klucze(sekcja);
    // Key i names the column to put at position i, stopping at whichever list is shorter. E.g.
    // columns [ID, A, B] with keys [B, A]: i=0 gives [B, ID, A], i=1 gives [B, A, ID]. Keys that
    // match no column leave that position as it is.
    for (qsizetype i = 0; i < klucze.size() && i < qsizetype(k.size()); ++i) {
        auto it = std::find_if(k.begin(), k.end(), [&](const KolumnaSiatki &c) { return c.pole == klucze[i]; });
        if (it != k.end()) {
            const KolumnaSiatki kolumna = *it;
            k.erase(it);
            k.insert(k.begin() + i, kolumna);
        }
    }
    auto id = std::find_if(k.begin(), k.end(), [](const KolumnaSiatki &c) { return c.pole == u"ID"; });
    // rotate moves ID to the front and keeps the others in order: [B, A, ID] becomes [ID, B, A].
    if (id != k.end() && id != k.begin())
        std::rotate(k.begin(), id, id + 1);
    // Widths are looked up by column name, so reading them after the reorder gives the same
    // result.
    CzytajSzerokosciKolumn(ini, sekcja, uklad);
}

void CzytajSzerokosciKolumn(const PlikIni &ini, const QString &sekcja, UkladSiatki &uklad)
{
    for (KolumnaSiatki &k : uklad.kolumny) {
        const int szerokosc = ini.czytajLiczbe(sekcja, k.pole, k.szerokosc);
        // A stored 0 is how a hidden column is saved, so it keeps the current width instead of
        // zeroing it.
        if (szerokosc != 0)
            k.szerokosc = szerokosc;
    }
    uklad.wysokoscWiersza = ini.czytajLiczbe(sekcja, QStringLiteral("RowHeights"), uklad.wysokoscWiersza);
    // Unlike the row height, a missing ZoomFactor gives 0, not the current zoom.
    uklad.zoom = ini.czytajLiczbe(sekcja, QStringLiteral("ZoomFactor"), 0);
}

void ZapiszUkladSiatki(PlikIni &ini, const QString &sekcja, const UkladSiatki &uklad)
{
    PlikIni::Partia partia(ini);
    // Clearing the section first makes the key order on disk the current display order and removes
    // columns that no longer exist.
    ini.usunSekcje(sekcja);
    // The first `stalych` fixed columns are skipped, and a negative count is treated as 0. A
    // hidden column is saved with width 0.
    for (size_t i = size_t(std::max(uklad.stalych, 0)); i < uklad.kolumny.size(); ++i) {
        const KolumnaSiatki &k = uklad.kolumny[i];
        ini.zapiszLiczbe(sekcja, k.pole, k.ukryta ? 0 : k.szerokosc);
    }
    ini.zapiszLiczbe(sekcja, QStringLiteral("RowHeights"), uklad.wysokoscWiersza);
    ini.zapiszLiczbe(sekcja, QStringLiteral("ZoomFactor"), uklad.zoom);
}
