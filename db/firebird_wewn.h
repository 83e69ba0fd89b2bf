#pragma once

// Shared by the db layer's sources only: the Firebird API, the constants the layer names,
// and the conversion of Firebird's exceptions into BladBazy.

#include "baza.h"
#include "uchwyt.h"

#include <firebird/Interface.h>

namespace fbw {

// Firebird's ids of the character sets the program meets (RDB$CHARACTER_SETS); a
// column's id carries its collation in the high byte.
inline constexpr unsigned ZestawOctets = 1;
inline constexpr unsigned ZestawUnicodeFss = 3;
inline constexpr unsigned ZestawUtf8 = 4;
inline unsigned zestawBezKolacji(unsigned zestaw)
{
    return zestaw & 0xFF;
}

// Blob subtype of text, as against binary data (0).
inline constexpr int PodtypBlobuTekst = 1;

// SQL dialect 3: quoted names, 64-bit integers, dates without time.
inline constexpr unsigned Dialekt = 3;

Firebird::IMaster *master();

BladBazy bladZeStatusu(const Firebird::IStatus *status);

// Runs f with a throwing status wrapper; a Firebird failure becomes BladBazy.
template <typename F>
auto wywolaj(F &&f)
{
    const Uchwyt<Firebird::IStatus> status(master()->getStatus());
    Firebird::ThrowStatusWrapper opakowanie(status.get());
    try {
        return f(&opakowanie);
    } catch (const Firebird::FbException &e) {
        throw bladZeStatusu(e.getStatus());
    }
}

} // namespace fbw
