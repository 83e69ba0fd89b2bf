#pragma once

#include "db/baza.h"
#include "util/kwota.h"

#include <QString>
#include <QStringList>

#include <vector>

class Dataset;

// The three levels of the merged-cost tree and their tables.
enum class RodzajWezla { Etap, Grupa, Pozycja };

// The rows the tree is built from, one struct per level. A NULL text is an empty text,
// a NULL number 0.
struct WierszEtapu {
    int id = 0;
    QString nazwa;
    int kolej = 0;
};

struct WierszGrupy {
    int id = 0;
    int etapId = 0;
    QString nazwa;
    QString jm;
    bool autoDodawanie = false; // AUTO = 'T'
    int kolej = 0;
};

// A position with the material or work it names.
struct WierszPozycji {
    int id = 0;
    int grupaId = 0;
    int uslugaId = 0;
    QString nazwa;
    Kwota mnoznik;
    int kolej = 0;
    QString usluga;   // USLUGA_NAZWA
    QString uslugaJm; // USLUGA_JM
    QString typMR;    // USLUGA_TYPMR
};

// The tree's three queries, each in its order: stages and groups by KOLEJ, positions by
// group and KOLEJ. A position whose material or work no longer exists is not returned.
// Each throws BladBazy; the text of the failed query is SqlWszystkich(rodzaj).
std::vector<WierszEtapu> CzytajEtapy(Baza &baza);
std::vector<WierszGrupy> CzytajGrupy(Baza &baza);
std::vector<WierszPozycji> CzytajPozycje(Baza &baza);
QStringList SqlWszystkich(RodzajWezla rodzaj);

// The dataset's current row (or the row it holds while editing).
WierszEtapu BiezacyEtap(const Dataset &zbior);
WierszGrupy BiezacaGrupa(const Dataset &zbior);
WierszPozycji BiezacaPozycja(const Dataset &zbior);

// A select text of one level's dataset with the location tag of its failure.
struct ZapytanieDrzewa {
    QStringList linie;
    QString tag;
};

// The one row with this ID; 0 gives an empty dataset to append a new row to.
ZapytanieDrzewa ZapytanieWezla(RodzajWezla rodzaj, int id);
// The rows sharing a parent, in KOLEJ order: all stages (the parent is ignored), the
// groups of a stage, the positions of a group.
ZapytanieDrzewa ZapytanieRodzenstwa(RodzajWezla rodzaj, int idRodzica);

// Insert, update, delete and refresh texts and the generator of a level's dataset.
void InstrukcjeWezlow(RodzajWezla rodzaj, Dataset &zbior);

// The delete of one row; its children go with it by the foreign keys' cascade.
QStringList SqlUsunieciaWezla(RodzajWezla rodzaj, int id);
QStringList SqlAutoDodawania(int idGrupy, bool wlaczone);

// The fixed-cost list in KOLEJ order, and its dataset's statements.
QStringList SqlKosztowStalych();
void InstrukcjeKosztowStalych(Dataset &zbior);
