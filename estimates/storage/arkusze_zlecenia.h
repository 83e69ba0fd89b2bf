#pragma once

#include "db/dataset.h"
#include "estimates/engine/skoroszyt.h"

#include <QString>

// The estimate's seven sheets in its ARKUSZE row: opening the row (generating it when the
// estimate has none yet), loading, saving and regenerating. Every failure is reported with
// the workbook's tags and the estimate's number as context; the answers say whether the
// operation succeeded.
class ArkuszeZlecenia {
public:
    ArkuszeZlecenia(Baza &baza, int zlecId);

    // Opens the row; a missing row is generated from the catalogues and stored at once.
    bool OtworzArkusze();
    // Builds the sheets whose codes the text names and stores them in the row, appending it
    // when missing; a sheet that fails keeps what the row held.
    bool GenerujArkusze(const QString &kody);
    // Reads the seven sheets and derives them (alignment, recalculation, the margin and VAT
    // of the first stage as defaults). A sheet that does not read stays cleared or partly
    // read; the others still load.
    bool WczytajArkusze(Skoroszyt &skoroszyt);
    // Writes the seven sheets in one update and one commit, then reads them back. When the
    // write fails nothing is stored and the sheets in memory stay as they were, so the user
    // can try again.
    bool ZapiszArkusze(Skoroszyt &skoroszyt);
    // Rebuilds all sheets from the catalogues with the given default margin and VAT; what
    // was typed is replaced.
    bool GenerujWszystkie(Skoroszyt &skoroszyt, Kwota marza, Kwota vat);
    // Rebuilds one sheet and brings the ones after it into line; the other sheets keep what
    // is in memory.
    bool GenerujArkusz(Skoroszyt &skoroszyt, int nr, Kwota marza, Kwota vat);

private:
    bool wczytajArkusz(Skoroszyt &skoroszyt, int nr);
    QString kontekst() const;
    QString kontekst(int nr) const;

    Baza &m_baza;
    int m_zlecId;
    Dataset m_arkusze;
};

// The ARKUSZE column of sheet nr (1 to 7).
QString KolumnaArkusza(int nr);
