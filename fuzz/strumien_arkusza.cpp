// The grid stream reader, on any bytes of an ARKUSZE blob, and the derivation that opening
// an estimate runs on what it read. A stream that reads must write a stream that reads
// back to the same sheet.

#include "estimates/engine/skoroszyt.h"
#include "estimates/engine/strumien.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dane, size_t rozmiar)
{
    if (rozmiar == 0)
        return 0;
    // The first byte picks the sheet the stream stands for.
    const int nr = 1 + dane[0] % LiczbaArkuszy;
    const QByteArray strumien(reinterpret_cast<const char *>(dane + 1), qsizetype(rozmiar - 1));
    Skoroszyt s;
    DomyslneProcenty(s, Kwota::zCalkowitej(5), Kwota::zCalkowitej(23));
    if (!StrumienNaArkusz(strumien, s.arkusz(nr)))
        return 0;

    const QByteArray zapisany = ArkuszNaStrumien(s.arkusz(nr));
    Arkusz ponownie;
    if (!StrumienNaArkusz(zapisany, ponownie) || ArkuszNaStrumien(ponownie) != zapisany)
        std::abort();

    PrzygotujPoWczytaniu(s);
    for (int n = 1; n <= LiczbaArkuszy; ++n)
        ArkuszNaStrumien(s.arkusz(n));
    return 0;
}
