#pragma once

#include "plik_ini.h"

#include <QString>
#include <vector>

// The program's folders, fixed once at start before any file is read.
struct Katalogi {
    QString danych;     // options file, log, params.cd and by default the database
    QString dokumentow; // the user's Documents folder
    QString domyslnaBaza;
};

// The machine-wide data folder + "Velmora/Trambel/" (or $TRAMBEL_DATA_DIR), created when
// missing, and the Documents folder; all with one trailing separator.
Katalogi UstalKatalogi();
QString SciezkaPlikuOpcji(const Katalogi &katalogi);
QString SciezkaDziennika(const Katalogi &katalogi);

struct DaneFirmy {
    QString nazwa, adres, kodP, poczta, nip, email, telef;
};

// The frame's own keys of the options file.
struct OpcjeProgramu {
    bool remote = false;
    QString host = QStringLiteral("localhost");
    QString dataBase;
    QString backupDir;
    DaneFirmy firma;
    bool dwuKlikZamknij = false;
    int lastUserID = 0;
};

// Sections "FB", "Firma", "KartyKosztorysow" and "Inne", in this order.
OpcjeProgramu CzytajOpcjeProgramu(const PlikIni &ini, const Katalogi &katalogi);
void ZapiszOpcjeProgramu(PlikIni &ini, const OpcjeProgramu &opcje);

// Recently used servers ("FBHosts") or databases ("FBDatabases"), most recent first.
QStringList CzytajOstatnie(const PlikIni &ini, const QString &sekcja);
void ZapiszOstatnie(PlikIni &ini, const QString &sekcja, const QStringList &lista);

// A window's placement. stan: 0 normal, 1 minimised, 2 maximised.
struct PolozenieOkna {
    int left = 0, top = 0, width = 0, height = 0;
    int stan = 0;
};

// Missing keys keep the current values.
PolozenieOkna CzytajPolozenieOkna(const PlikIni &ini, const QString &sekcja, const PolozenieOkna &biezace, bool pozycja, bool stan);
// Coordinates are written only for a window in the normal state, so a maximised window
// keeps its last normal ones; a minimised window is stored as normal.
void ZapiszPolozenieOkna(PlikIni &ini, const QString &sekcja, const PolozenieOkna &biezace, bool pozycja, bool stan);

struct KolumnaSiatki {
    QString pole;
    int szerokosc = 0;
    bool ukryta = false;
};

struct UkladSiatki {
    std::vector<KolumnaSiatki> kolumny; // in display order
    int stalych = 0;                    // leading fixed columns, not stored
    int wysokoscWiersza = 0;
    int zoom = 0;
};

// Section name of a grid: owner window + "_" + grid.
QString SekcjaSiatki(const QString &okno, const QString &siatka);
// Column order from the key order, "ID" first, then the widths.
void CzytajUkladSiatki(const PlikIni &ini, const QString &sekcja, UkladSiatki &uklad);
void CzytajSzerokosciKolumn(const PlikIni &ini, const QString &sekcja, UkladSiatki &uklad);
void ZapiszUkladSiatki(PlikIni &ini, const QString &sekcja, const UkladSiatki &uklad);
