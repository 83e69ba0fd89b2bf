/*
 * Builds the rows of the merged-cost sheet (3) from catalogue records. PozycjeWKolejnosci first
 * cuts the records down to one per position and brings each stage's and group's records together.
 * A caller then walks them in that order, updating one KluczeTekstem per record. It uses the three
 * fill functions to write a stage, group or position row into a row it has already inserted. The
 * fill functions only set cells: where a row goes, and whether a stage or group row is needed at
 * all, is left to the caller.
 */
#include "wierszekosztowscalonych.h"

#include "arkusz.h"
#include "uklad.h"
#include "util/kody.h"

#include <QHash>
#include <algorithm>
#include <vector>

QString NazwaZNumerem(int numer, const QString &nazwa)
{
    // The width 2 is a minimum with zero padding: 3 gives "03.  name", 12 gives "12.  name", and
    // 123 keeps all three digits.
    return QStringLiteral("%1.  %2").arg(numer, 2, 10, QChar(u'0')).arg(nazwa);
}

QString KwotaBezGrupowania(Kwota kwota)
{
    // Strips every no-break space from KwotaNaTekst's two-decimal text, so any grouping it adds
    // disappears and only the digits and the comma stay.
    return KwotaNaTekst(kwota, 2).remove(QChar(0x00A0));
}

std::vector<const WierszKosztuScalonego *> PozycjeWKolejnosci(const QList<WierszKosztuScalonego> &rekordy)
{
    // Pointers into `rekordy`, so the list must outlive the returned vector; miejscePozycji maps a
    // PID to its slot in `jedne`.
    std::vector<const WierszKosztuScalonego *> jedne;
    jedne.reserve(rekordy.size());
    QHash<int, size_t> miejscePozycji;
    miejscePozycji.reserve(rekordy.size());
    for (const WierszKosztuScalonego &r : rekordy) {
        const auto it = miejscePozycji.constFind(r.pid);
        if (it == miejscePozycji.cend()) {
            miejscePozycji.insert(r.pid, jedne.size());
            jedne.push_back(&r);
        } else if (r.cena > jedne[*it]->cena) {
            jedne[*it] = &r;
        }
    }

    // Each record's place: where its stage first appears, then where its group does.
    QHash<int, size_t> pierwszyEtap;
    QHash<int, size_t> pierwszaGrupa;
    // Answers the index where `id` was first seen, recording `i` as that index when it is new.
    const auto pierwszy = [](QHash<int, size_t> &pierwsze, int id, size_t i) {
        auto it = pierwsze.find(id);
        return it != pierwsze.end() ? *it : *pierwsze.insert(id, i);
    };
    // Example: records of stages A, B, A with groups g1, g2, g3 get places (0,0), (1,1), (0,2).
    // That is not sorted, and the sort below yields records 0, 2, 1.
    std::vector<std::pair<size_t, size_t>> miejsca(jedne.size());
    for (size_t i = 0; i < jedne.size(); ++i)
        miejsca[i] = {pierwszy(pierwszyEtap, jedne[i]->eid, i), pierwszy(pierwszaGrupa, jedne[i]->gid, i)};
    // When every stage and group is already contiguous, the deduplicated list is answered without
    // reordering.
    if (std::is_sorted(miejsca.begin(), miejsca.end()))
        return jedne;

    std::vector<size_t> kolejnosc(jedne.size());
    for (size_t i = 0; i < kolejnosc.size(); ++i)
        kolejnosc[i] = i;
    // A stable sort keeps the positions of one group in their catalogue order.
    std::stable_sort(kolejnosc.begin(), kolejnosc.end(), [&](size_t a, size_t b) { return miejsca[a] < miejsca[b]; });
    std::vector<const WierszKosztuScalonego *> wynik;
    wynik.reserve(jedne.size());
    for (size_t i : kolejnosc)
        wynik.push_back(jedne[i]);
    return wynik;
}

void KluczeTekstem::ustaw(const WierszKosztuScalonego &r, int eid)
{
    const auto tekst = [](QString &t, int &bylo, int jest) {
        // The text is rebuilt only when the key changes, or on the first call while it is still
        // empty (which covers a key of 0). Consecutive records of one group reuse the same
        // strings.
        if (t.isEmpty() || bylo != jest) {
            t = QString::number(jest);
            bylo = jest;
        }
    };
    tekst(this->eid, m_eid, eid);
    tekst(gid, m_gid, r.gid);
    tekst(nrEtapu, m_nrEtapu, r.nrEtapu);
}

void WypelnijWierszEtapu(Arkusz &a3, const KolumnyKosztowScalonych &k, int wiersz, const WierszKosztuScalonego &r,
                         const KluczeTekstem &klucze, bool zNumeremEtapu)
{
    a3.ustaw(k.Etap, wiersz, NazwaZNumerem(r.nrEtapu, r.etap));
    a3.ustaw(k.rodzaj, wiersz, Rodzaj::Etap);
    // Generation leaves NrEtapu of the stage row unset; additions pass true.
    if (zNumeremEtapu)
        a3.ustaw(k.nrEtapu, wiersz, klucze.nrEtapu);
    a3.ustaw(k.eid, wiersz, klucze.eid);
}

void WypelnijWierszGrupy(Arkusz &a3, const KolumnyKosztowScalonych &k, int wiersz, const WierszKosztuScalonego &r,
                         const KluczeTekstem &klucze)
{
    a3.ustaw(k.Grupa, wiersz, r.grupa);
    a3.ustaw(k.rodzaj, wiersz, Rodzaj::Grupa);
    a3.ustaw(k.gjm, wiersz, r.gjm);
    a3.ustaw(k.eid, wiersz, klucze.eid);
    a3.ustaw(k.gid, wiersz, klucze.gid);
}

void WypelnijWierszPozycji(Arkusz &a3, const KolumnyKosztowScalonych &k, int wiersz, const WierszKosztuScalonego &r,
                           const KluczeTekstem &klucze, FormatLiczb format)
{
    // Chosen once per row, so price and multiplier are always written in the same style.
    const auto liczba = [format](Kwota kwota) {
        return format == FormatLiczb::BezGrupowania ? KwotaBezGrupowania(kwota) : KwotaNaTekst(kwota, 2);
    };
    a3.ustaw(k.Pozycja, wiersz, r.pozycja);
    a3.ustaw(k.cena, wiersz, liczba(r.cena));
    a3.ustaw(k.jm, wiersz, r.jm);
    a3.ustaw(k.mnoznik, wiersz, liczba(r.mnoznik));
    a3.ustaw(k.usluga, wiersz, r.usluga);
    a3.ustaw(k.typ, wiersz, TypMRNaTekst(r.typMR));
    a3.ustaw(k.dostawca, wiersz, r.dostawca);
    a3.ustaw(k.rodzaj, wiersz, Rodzaj::Pozycja);
    a3.ustaw(k.nrEtapu, wiersz, klucze.nrEtapu);
    a3.ustaw(k.gjm, wiersz, r.gjm);
    a3.ustaw(k.eid, wiersz, klucze.eid);
    a3.ustaw(k.gid, wiersz, klucze.gid);
    // The position's own IDs are formatted anew for each row, since they differ from row to row.
    a3.ustaw(k.pid, wiersz, QString::number(r.pid));
    a3.ustaw(k.uid, wiersz, QString::number(r.uid));
    a3.ustaw(k.cid, wiersz, QString::number(r.cid));
    a3.ustaw(k.did, wiersz, QString::number(r.did));
}
