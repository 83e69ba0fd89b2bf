// The settings file reader: any bytes, with and without an answered password prompt.
// A file that reads must read again, unchanged, after being written back.

#include "util/kodek_cd.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dane, size_t rozmiar)
{
    const QByteArray plik(reinterpret_cast<const char *>(dane), qsizetype(rozmiar));
    for (const QString haslo : {QString(), QStringLiteral("x")}) {
        TFunCData kodek([haslo] { return haslo; });
        const std::optional<QByteArray> tresc = kodek.Dekoduj(plik);
        if (!tresc)
            continue;
        if (kodek.Dekoduj(kodek.Koduj(*tresc)) != tresc)
            std::abort();
    }
    return 0;
}
