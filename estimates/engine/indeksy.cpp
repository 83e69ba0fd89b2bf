/*
 * Builds the hash indexes of sheets 3 and 5 bottom up. QHash::insert replaces the value of an
 * equal key, so the topmost of equal rows is the one left.
 */
#include "indeksy.h"

#include "arkusz.h"
#include "uklad.h"

IndeksKosztowScalonych::IndeksKosztowScalonych(const Arkusz &a3)
{
    const KolumnyKosztowScalonych k(a3);
    m_pozycje.reserve(a3.wiersze());
    // Bottom up, so that the first of equal rows is the one kept.
    for (int w = a3.ostatniWiersz(); w >= 1; --w) {
        const QString &rodzaj = a3.tekst(k.rodzaj, w);
        if (rodzaj == Rodzaj::Grupa)
            m_grupy.insert(KluczEG{a3.tekst(k.eid, w), a3.tekst(k.gid, w)}, w);
        else if (rodzaj == Rodzaj::Pozycja)
            m_pozycje.insert(KluczEGP{a3.tekst(k.eid, w), a3.tekst(k.gid, w), a3.tekst(k.pid, w)}, w);
    }
}

IndeksKosztorysu::IndeksKosztorysu(const Arkusz &a5)
{
    const KolumnyKosztorysu k(a5);
    m_wiersze.reserve(a5.wiersze());
    // Starts above the totals row, so that row is never indexed.
    for (int w = a5.ostatniWiersz() - 1; w >= 1; --w)
        m_wiersze.insert(KluczEG{a5.tekst(k.eid, w), a5.tekst(k.gid, w)}, w);
}
