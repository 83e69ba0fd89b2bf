/*
 * Collects the stage and group IDs of the merged-cost sheet's group rows, starting from row 1
 * because row 0 is the header.
 */
#include "grupy_arkusza.h"

#include "estimates/engine/arkusz.h"
#include "estimates/engine/uklad.h"

QList<TEleEG> GrupyArkusza(const Arkusz &a3, const QString &eid)
{
    const KolumnyKosztowScalonych k(a3);
    QList<TEleEG> grupy;
    for (int w = 1; w < a3.wiersze(); ++w) {
        if (a3.tekst(k.rodzaj, w) != Rodzaj::Grupa || (!eid.isEmpty() && a3.tekst(k.eid, w) != eid))
            continue;
        grupy.append({a3.tekst(k.eid, w).toInt(), a3.tekst(k.gid, w).toInt()});
    }
    return grupy;
}
