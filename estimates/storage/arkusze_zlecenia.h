#pragma once

#include "db/dataset.h"
#include "estimates/engine/skoroszyt.h"
#include "util/raport_bledu.h"

#include <QString>

#include <vector>

// The estimate's seven sheets in its ARKUSZE row: opening the row (generating it when the
// estimate has none yet), loading, saving and regenerating. Each operation does all it
// can; then, when any step failed, it throws BladOperacji naming every failed step with the
// workbook's tag and, where the step has one, the estimate's number as context. The caller
// reports it (Zglaszajac) and sets the busy cursor.
class ArkuszeZlecenia {
public:
    ArkuszeZlecenia(Baza &baza, int zlecId);

    // Opens the row; a missing row is generated from the catalogues and stored at once.
    void OtworzArkusze();
    // Builds the sheets whose codes the text names and stores them in the row, appending it
    // when missing; a sheet that fails keeps what the row held.
    void GenerujArkusze(const QString &kody);
    // Reads the seven sheets and derives them (alignment, recalculation, the margin and VAT
    // of the first stage as defaults). A sheet that does not read stays cleared or partly
    // read; the others still load.
    void WczytajArkusze(Skoroszyt &skoroszyt);
    // Writes the seven sheets in one update and one commit, then reads them back. When the
    // write fails nothing is stored and the sheets in memory stay as they were, so the user
    // can try again.
    void ZapiszArkusze(Skoroszyt &skoroszyt);
    // Rebuilds all sheets from the catalogues with the given default margin and VAT; what
    // was typed is replaced.
    void GenerujWszystkie(Skoroszyt &skoroszyt, Kwota marza, Kwota vat);
    // Rebuilds one sheet and brings the ones after it into line; the other sheets keep what
    // is in memory.
    void GenerujArkusz(Skoroszyt &skoroszyt, int nr, Kwota marza, Kwota vat);

private:
    // Runs the steps of one operation, then throws what they recorded.
    template <typename F>
    void przebieg(F &&kroki);
    bool otworz();
    bool generuj(const QString &kody);
    void wczytaj(Skoroszyt &skoroszyt);
    bool wczytajArkusz(Skoroszyt &skoroszyt, int nr);
    void blad(const QString &tag, const QString &tekst, const QString &kontekst = {});
    QString kontekst() const;
    QString kontekst(int nr) const;

    Baza &m_baza;
    int m_zlecId;
    Dataset m_arkusze;
    std::vector<BladOperacji::Wpis> m_bledy;
};

// The ARKUSZE column of sheet nr (1 to 7).
QString KolumnaArkusza(int nr);
