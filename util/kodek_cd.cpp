#include "kodek_cd.h"

#include "cp1250.h"

#include <algorithm>

namespace {

const QByteArray Naglowek = QByteArrayLiteral("CDF");
constexpr char KoniecKlucza = 0x03;

// The position mask of the outer layer: (i mod OkresMaski) + PrzesuniecieMaski.
constexpr int OkresMaski = 19;
constexpr int PrzesuniecieMaski = 7;

// Key derivation: c XOR (((c + j) mod ModulKlucza) + PrzesuniecieKlucza). For every Base64
// character these keep the result within 8..127: never 0x03, which would make the key
// block look like the end of a key, and plain ASCII, the same byte in Windows-1250.
constexpr int ModulKlucza = 23;
constexpr int PrzesuniecieKlucza = 17;

QByteArray maska(QByteArray dane)
{
    for (qsizetype i = 0; i < dane.size(); ++i)
        dane[i] = char(uchar(dane[i]) ^ uchar(i % OkresMaski + PrzesuniecieMaski));
    return dane;
}

QByteArray xorZKluczem(QByteArray dane, const QString &klucz)
{
    const QByteArray bajty = NaCp1250(klucz);
    if (bajty.isEmpty())
        return dane;
    for (qsizetype i = 0; i < dane.size(); ++i)
        dane[i] = char(dane[i] ^ bajty[i % bajty.size()]);
    return dane;
}

QByteArray utf16le(const QString &tekst)
{
    QByteArray wynik;
    wynik.reserve(tekst.size() * 2);
    for (QChar z : tekst) {
        wynik.append(char(z.unicode() & 0xFF));
        wynik.append(char(z.unicode() >> 8));
    }
    return wynik;
}

} // namespace

TFunCData::TFunCData(PodajHaslo podajHaslo) : m_podajHaslo(std::move(podajHaslo)) {}

QByteArray TFunCData::Koduj(const QByteArray &tresc) const
{
    const QByteArray dane = Naglowek + utf16le(Klucz) + KoniecKlucza + xorZKluczem(tresc, Klucz);
    return maska(dane.toBase64());
}

std::optional<QByteArray> TFunCData::Dekoduj(const QByteArray &plik)
{
    // Anything that is not Base64 decodes to bytes that fail the header test.
    const QByteArray dane = QByteArray::fromBase64(maska(plik));
    if (dane.size() <= 4 || !dane.startsWith(Naglowek)) {
        m_blad = Blad::BlednyFormat;
        return std::nullopt;
    }
    qsizetype poczatekTresci = Naglowek.size() + 1;
    if (dane[Naglowek.size()] == KoniecKlucza) {
        Klucz.clear();
    } else {
        const QString klucz = WyprowadzKlucz(m_podajHaslo ? m_podajHaslo() : QString());
        if (klucz.isEmpty()) {
            m_blad = Blad::BezHasla;
            return std::nullopt;
        }
        const QByteArray blokKlucza = utf16le(klucz);
        const qsizetype koniec = Naglowek.size() + blokKlucza.size();
        if (dane.mid(Naglowek.size(), blokKlucza.size()) != blokKlucza || koniec >= dane.size() || dane[koniec] != KoniecKlucza) {
            Klucz.clear();
            m_blad = Blad::BledneHaslo;
            return std::nullopt;
        }
        Klucz = klucz;
        poczatekTresci = koniec + 1;
    }
    m_blad = Blad::Brak;
    return xorZKluczem(dane.mid(poczatekTresci), Klucz);
}

QString TFunCData::WyprowadzKlucz(const QString &haslo)
{
    if (haslo.isEmpty())
        return {};
    QString odwrocone = haslo;
    std::reverse(odwrocone.begin(), odwrocone.end());
    // One byte per character; toLatin1 turns a character above U+00FF into "?".
    const QByteArray t = (odwrocone + haslo).toLatin1().toBase64();
    QString klucz;
    klucz.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const int c = uchar(t[i]);
        const int j = int(i) + 1;
        klucz.append(QChar(c ^ ((c + j) % ModulKlucza + PrzesuniecieKlucza)));
    }
    return klucz;
}

QString TekstBledu(TFunCData::Blad blad)
{
    switch (blad) {
    case TFunCData::Blad::BlednyFormat: return QStringLiteral("Błędny format pliku.");
    case TFunCData::Blad::BledneHaslo: return QStringLiteral("Błędne hasło.");
    default: return {};
    }
}
