#pragma once

#include "baza.h"

// The writes of one operation in the program's one transaction. zatwierdz() commits them
// with commit-retaining; a guard that goes without that call (an exception left the block,
// or a return before the end) rolls them back with rollback-retaining. The commit is an
// explicit call because a failed commit must reach the caller as BladBazy, which a
// destructor cannot throw; the rollback never throws, the failure being handled is the one
// that matters.
//
//     StrazTransakcji transakcja(baza);
//     zbior.zapisz();
//     transakcja.zatwierdz();
class StrazTransakcji {
public:
    explicit StrazTransakcji(Baza &baza) : m_baza(baza) {}
    ~StrazTransakcji()
    {
        if (!m_zatwierdzona)
            m_baza.wycofajPoBledzie();
    }
    StrazTransakcji(const StrazTransakcji &) = delete;
    StrazTransakcji &operator=(const StrazTransakcji &) = delete;

    // Throws BladBazy when the commit fails; the guard then still rolls back.
    void zatwierdz()
    {
        m_baza.zatwierdzZachowujac();
        m_zatwierdzona = true;
    }

private:
    Baza &m_baza;
    bool m_zatwierdzona = false;
};

// Runs one change under a guard and commits it: a failure rolls back and passes on.
//
//     const quint64 zmienione = Zatwierdzone(baza, [&] { return Wykonaj(baza, sql, parametry); });
template <typename F>
auto Zatwierdzone(Baza &baza, F &&zmiana)
{
    StrazTransakcji transakcja(baza);
    auto wynik = zmiana();
    transakcja.zatwierdz();
    return wynik;
}
