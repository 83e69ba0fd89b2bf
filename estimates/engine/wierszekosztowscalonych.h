#pragma once

#include "wierszekatalogu.h"

#include <QList>
#include <QString>
#include <vector>

class Arkusz;
struct KolumnyKosztowScalonych;

// Building blocks of the rows of sheet 3, shared by its generation and by the additions
// of stages and groups.

// "%02d.  %s": a two-digit order number, a dot, two spaces and the name.
QString NazwaZNumerem(int numer, const QString &nazwa);

// Two decimals without grouping, as the catalogue queries display their numbers: "1234,50".
QString KwotaBezGrupowania(Kwota kwota);

// One record per position, the most expensive price-list entry of its service kept, and
// the records of one stage, and within it of one group, brought together in the order in
// which they first appear. Equal order numbers in the catalogue could otherwise interleave
// two stages and split them into several stage rows.
// The records answered point into `rekordy`.
std::vector<const WierszKosztuScalonego *> PozycjeWKolejnosci(const QList<WierszKosztuScalonego> &rekordy);

enum class FormatLiczb {
    BezGrupowania, // generation: as the query displays them
    ZGrupowaniem,  // additions: KwotaNaTekst
};

// The stage keys of the records as texts; consecutive records of one group share them.
class KluczeTekstem {
public:
    // For record r placed in stage eid.
    void ustaw(const WierszKosztuScalonego &r, int eid);

    QString eid;
    QString gid;
    QString nrEtapu;

private:
    int m_eid = 0;
    int m_gid = 0;
    int m_nrEtapu = 0;
};

// The stage row; additions also fill NrEtapu.
void WypelnijWierszEtapu(Arkusz &a3, const KolumnyKosztowScalonych &k, int wiersz, const WierszKosztuScalonego &r,
                         const KluczeTekstem &klucze, bool zNumeremEtapu);
void WypelnijWierszGrupy(Arkusz &a3, const KolumnyKosztowScalonych &k, int wiersz, const WierszKosztuScalonego &r,
                         const KluczeTekstem &klucze);
void WypelnijWierszPozycji(Arkusz &a3, const KolumnyKosztowScalonych &k, int wiersz, const WierszKosztuScalonego &r,
                           const KluczeTekstem &klucze, FormatLiczb format);
