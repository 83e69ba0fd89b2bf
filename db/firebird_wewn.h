#pragma once

// Shared by the db layer's sources only: the Firebird API and the conversion of its
// exceptions into BladBazy.

#include "baza.h"

#include <firebird/Interface.h>

namespace fbw {

Firebird::IMaster *master();

BladBazy bladZeStatusu(const Firebird::IStatus *status);

// Runs f with a throwing status wrapper; a Firebird failure becomes BladBazy.
template <typename F>
auto wywolaj(F &&f)
{
    Firebird::ThrowStatusWrapper status(master()->getStatus());
    struct Zwolnij {
        Firebird::ThrowStatusWrapper &s;
        ~Zwolnij() { s.dispose(); }
    } zwolnij{status};
    try {
        return f(&status);
    } catch (const Firebird::FbException &e) {
        throw bladZeStatusu(e.getStatus());
    }
}

} // namespace fbw
