// The options file reader and the frame's typed readers on any bytes. Whatever reads must
// be written back so that it reads the same again.

#include "util/opcje.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
const QTemporaryDir &katalog()
{
    static const QTemporaryDir k;
    return k;
}

// The section names as the reader sees them in the text.
QStringList sekcje(const QByteArray &dane)
{
    QStringList nazwy;
    for (QString wiersz : QString::fromUtf8(dane).split(u'\n')) {
        wiersz = wiersz.trimmed();
        if (wiersz.startsWith(u'[') && wiersz.endsWith(u']') && wiersz.size() >= 2)
            nazwy << wiersz.mid(1, wiersz.size() - 2).trimmed();
    }
    return nazwy;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dane, size_t rozmiar)
{
    const QByteArray tresc(reinterpret_cast<const char *>(dane), qsizetype(rozmiar));
    const QString sciezka = katalog().filePath(QStringLiteral("Trambel.ini"));
    {
        QFile plik(sciezka);
        if (!plik.open(QIODevice::WriteOnly | QIODevice::Truncate) || plik.write(tresc) != tresc.size())
            std::abort();
    }
    PlikIni ini(sciezka);
    ini.wczytaj();

    const Katalogi katalogi{katalog().path() + u'/', katalog().path() + u'/', katalog().filePath(QStringLiteral("TRAMBEL.FDB"))};
    const OpcjeProgramu opcje = CzytajOpcjeProgramu(ini, katalogi);
    CzytajOstatnie(ini, QStringLiteral("FBHosts"));
    CzytajOstatnie(ini, QStringLiteral("FBDatabases"));
    CzytajPolozenieOkna(ini, QStringLiteral("TForm_Trambel"), {}, true, true);

    // Written back (one write of everything read) and read again: the same entries.
    const QStringList nazwy = sekcje(tresc);
    {
        PlikIni::Partia partia(ini);
        ZapiszOpcjeProgramu(ini, opcje);
        if (!partia.zatwierdz())
            std::abort();
    }
    PlikIni drugi(sciezka);
    drugi.wczytaj();
    for (const QString &s : nazwy)
        if (ini.klucze(s) != drugi.klucze(s) || ini.wartosci(s) != drugi.wartosci(s))
            std::abort();
    return 0;
}
