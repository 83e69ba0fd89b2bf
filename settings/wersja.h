#pragma once

#include <QString>

// A value of a program file's version information ("ProductName", "FileVersion"). Fixed
// at build time for the running program (an empty name, or its own path); any other file,
// or another key, gives an empty text.
QString CzytajWersje(const QString &plik, const QString &klucz);
