#pragma once

#include <QByteArray>

class Arkusz;

// The grid stream: the stored form of one sheet (UTF-16 LE lines ended by CR LF: the
// counts, one width line per column, one line per non-empty cell).

// The largest grid a stream may describe; a bigger one is not a grid stream.
constexpr int MaksKolumnStrumienia = 256;
constexpr int MaksWierszyStrumienia = 1 << 20;

QByteArray ArkuszNaStrumien(const Arkusz &arkusz);

// Whether reading the sheet's stream gives the sheet back as it is: no cell holds a
// carriage return (stored escaped and read back as the first line only) or U+0008 (read
// back as an escaped line break).
bool StrumienOdtwarzaArkusz(const Arkusz &arkusz);

// Clears the sheet (keeping its fixed cells, Arkusz::wyczysc) and reads the stream into it.
// An empty stream leaves it cleared. False when the bytes are not a grid stream: then the
// sheet holds what was read before the fault.
bool StrumienNaArkusz(const QByteArray &strumien, Arkusz &arkusz);
