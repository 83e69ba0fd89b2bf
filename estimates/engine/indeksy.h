#pragma once

#include <QHash>
#include <QStringView>
#include <initializer_list>

class Arkusz;

// Rows of other sheets are found by the texts of their hidden key cells, through these
// hashes. A key views the text of its cell: an index stays valid while the key cells of its
// sheet are not rewritten and its rows are not removed.

struct KluczEG {
    QStringView eid;
    QStringView gid;
    bool operator==(const KluczEG &) const = default;
};

struct KluczEGP {
    QStringView eid;
    QStringView gid;
    QStringView pid;
    bool operator==(const KluczEGP &) const = default;
};

// Keys are short decimal texts: a plain FNV-1a over their code units hashes them several
// times faster than the general string hash, and an index is rebuilt on every recalculation.
inline size_t HashKlucza(std::initializer_list<QStringView> czesci, size_t seed)
{
    size_t h = 14695981039346656037ULL ^ seed;
    for (QStringView c : czesci) {
        for (QChar z : c)
            h = (h ^ z.unicode()) * 1099511628211ULL;
        h = (h ^ 0xFFFF) * 1099511628211ULL;
    }
    return h;
}

inline size_t qHash(const KluczEG &k, size_t seed = 0)
{
    return HashKlucza({k.eid, k.gid}, seed);
}

inline size_t qHash(const KluczEGP &k, size_t seed = 0)
{
    return HashKlucza({k.eid, k.gid, k.pid}, seed);
}

// The group rows ("G": EID, GID) and position rows ("P": EID, GID, PID) of sheet 3; the
// first of equal rows wins.
class IndeksKosztowScalonych {
public:
    explicit IndeksKosztowScalonych(const Arkusz &a3);
    // The row, or -1.
    int grupa(QStringView eid, QStringView gid) const { return m_grupy.value({eid, gid}, -1); }
    int pozycja(QStringView eid, QStringView gid, QStringView pid) const { return m_pozycje.value({eid, gid, pid}, -1); }

private:
    QHash<KluczEG, int> m_grupy;
    QHash<KluczEGP, int> m_pozycje;
};

// The stage and group rows of sheet 5 above its totals row, by EID and GID (empty for a
// stage); the first of equal rows wins.
class IndeksKosztorysu {
public:
    explicit IndeksKosztorysu(const Arkusz &a5);
    // The row, or -1.
    int wiersz(QStringView eid, QStringView gid) const { return m_wiersze.value({eid, gid}, -1); }
    int etap(QStringView eid) const { return wiersz(eid, {}); }

private:
    QHash<KluczEG, int> m_wiersze;
};
