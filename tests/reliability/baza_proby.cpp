#include "baza_proby.h"

#include "db/zapytanie.h"
#include "tools/baza_poczatkowa.h"

// TODO(i15) use the shared test server description once it lands
namespace {
QString adresSerwera()
{
    const QString port = qEnvironmentVariable("TRAMBEL_TEST_FB_PORT");
    if (port.isEmpty())
        return {};
    return qEnvironmentVariable("TRAMBEL_TEST_FB_HOST", QStringLiteral("127.0.0.1")) + u'/' + port;
}
} // namespace

bool JestSerwerTestowy()
{
    return !adresSerwera().isEmpty();
}

ParametryPolaczenia PolaczenieProby(const QString &sciezka)
{
    ParametryPolaczenia p;
    p.sciezka = sciezka;
    if (SciezkaZdalna(sciezka))
        p.haslo = qEnvironmentVariable("TRAMBEL_TEST_FB_PASSWORD");
    return p;
}

std::unique_ptr<BazaProby> UtworzBazeProby(bool naSerwerze, int pozycji, int zlecen)
{
    auto b = std::make_unique<BazaProby>();
    const QString plik = b->katalog.filePath(QStringLiteral("PROBA.FDB"));
    b->sciezka = naSerwerze ? adresSerwera() + u':' + plik : plik;
    Baza baza;
    UtworzBazePoczatkowa(baza, PolaczenieProby(b->sciezka), Administrator{QStringLiteral("admin"), QStringLiteral("x")});
    DodajKatalogSyntetyczny(baza, pozycji);
    DodajZleceniaSyntetyczne(baza, zlecen);
    // Every estimate starts free; the synthetic office leaves some locked.
    Wykonaj(baza, QStringLiteral("update ZLECENIA set BLOKUSER = null"));
    WyrownajGeneratory(baza);
    baza.rozlacz();
    return b;
}
