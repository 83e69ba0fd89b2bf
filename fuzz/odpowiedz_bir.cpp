// Registry answers of any shape: the envelope's result element, the search result and
// the client's fields. Every value read has a name, and the address keeps its two lines.

#include "catalogues/gus/protokol_bir.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Sprawdz(const OdpowiedzBIR &odpowiedz)
{
    for (const PoleBIR &pole : odpowiedz)
        if (pole.nazwa.isEmpty())
            std::abort();
    if (!BirPolaKlienta(odpowiedz).adres.contains(QStringLiteral("\r\n")))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dane, size_t rozmiar)
{
    const QByteArray odpowiedz(reinterpret_cast<const char *>(dane), qsizetype(rozmiar));
    Sprawdz(BirParsujDane(BirWartoscElementu(odpowiedz, QStringLiteral("DaneSzukajPodmiotyResult"))));
    // The search result's parser also sees the bytes as they came, not only what an
    // envelope let through.
    Sprawdz(BirParsujDane(QString::fromUtf8(odpowiedz)));
    return 0;
}
