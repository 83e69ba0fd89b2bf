#include "strumien.h"

#include "arkusz.h"

#include <QSysInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';
// Line breaks inside a cell are stored as these, so that a cell stays on one line.
constexpr char16_t ZastepczyCR = u'\t';
constexpr char16_t ZastepczyLF = u'\b';
constexpr char16_t ZastepczyNUL = u'\x01';

// The stream is assembled as UTF-16 code units: a sheet of 10 000 positions writes some
// 200 000 cells, so each piece goes straight into one buffer, numbers without a QString.
class Pisarz {
public:
    explicit Pisarz(qsizetype jednostek) { m_tekst.reserve(jednostek); }

    void liczba(int n)
    {
        char16_t cyfry[10];
        int i = 10;
        do {
            cyfry[--i] = char16_t(u'0' + n % 10);
            n /= 10;
        } while (n > 0);
        m_tekst.append(reinterpret_cast<const QChar *>(cyfry + i), 10 - i);
    }
    void znak(char16_t z) { m_tekst.append(QChar(z)); }
    void tekst(QStringView t) { m_tekst.append(t.data(), t.size()); }
    void koniecLinii()
    {
        znak(CR);
        znak(LF);
    }

    QByteArray bajty() const
    {
        QByteArray wynik(m_tekst.size() * 2, Qt::Uninitialized);
        qToLittleEndian<quint16>(m_tekst.utf16(), m_tekst.size(), wynik.data());
        return wynik;
    }

private:
    QString m_tekst;
};

QString zakodowanyTekst(const QString &tekst)
{
    QString t = tekst;
    t.replace(CR, ZastepczyCR).replace(LF, ZastepczyLF).replace(QChar(u'\0'), QChar(ZastepczyNUL));
    return t;
}

// One-character texts (row kinds, small numbers) share one copy each: fewer allocations,
// and the row kinds that every recalculation reads stay together in memory.
QString wspolnyTekst(QStringView tekst)
{
    static const auto Znaki = [] {
        std::array<QString, 128> znaki;
        for (char16_t z = 0; z < 128; ++z)
            znaki[z] = QString(QChar(z));
        return znaki;
    }();
    if (tekst.size() == 1 && tekst.front().unicode() < 128)
        return Znaki[tekst.front().unicode()];
    return tekst.toString();
}

// Where the character stands in the text, from `od`, or -1. The lines and cells of a
// stream are short: a plain scan beats the general text search that QStringView's own
// indexOf runs for a single character.
qsizetype pozycja(QStringView tekst, char16_t znak, qsizetype od = 0)
{
    const char16_t *poczatek = tekst.utf16();
    const char16_t *koniec = poczatek + tekst.size();
    const char16_t *z = std::find(poczatek + od, koniec, znak);
    return z == koniec ? -1 : z - poczatek;
}

QString odkodowanyTekst(QStringView zapisany)
{
    if (pozycja(zapisany, ZastepczyLF) < 0)
        return wspolnyTekst(zapisany);
    QString t = zapisany.toString();
    t.replace(ZastepczyCR, CR).replace(ZastepczyLF, LF).replace(QChar(ZastepczyNUL), QChar(u'\0'));
    // The sheets hold single-line cells.
    const qsizetype cr = t.indexOf(CR);
    if (cr >= 0)
        t.truncate(cr);
    return t;
}

// A non-negative decimal number of at most nine digits.
std::optional<int> liczba(QStringView tekst)
{
    if (tekst.isEmpty() || tekst.size() > 9)
        return std::nullopt;
    int wartosc = 0;
    for (QChar c : tekst) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        wartosc = wartosc * 10 + (c.unicode() - u'0');
    }
    return wartosc;
}

class Czytnik {
public:
    explicit Czytnik(QStringView tekst) : m_tekst(tekst) {}

    bool koniec() const { return m_pozycja >= m_tekst.size(); }

    QStringView nastepnaLinia()
    {
        const qsizetype start = m_pozycja;
        qsizetype cr = pozycja(m_tekst, CR, start);
        if (cr < 0)
            cr = m_tekst.size();
        m_pozycja = cr + 1;
        if (m_pozycja < m_tekst.size() && m_tekst[m_pozycja] == LF)
            ++m_pozycja;
        return m_tekst.sliced(start, cr - start);
    }

private:
    QStringView m_tekst;
    qsizetype m_pozycja = 0;
};

} // namespace

QByteArray ArkuszNaStrumien(const Arkusz &arkusz)
{
    // Room for every text and, per cell, its two numbers, two commas and the line end.
    qsizetype jednostek = 32 * (arkusz.kolumny() + 1);
    for (int w = 0; w < arkusz.wiersze(); ++w)
        for (int k = 0; k < arkusz.kolumny(); ++k)
            if (const qsizetype n = arkusz.tekst(k, w).size())
                jednostek += n + 16;
    Pisarz p(jednostek);
    p.liczba(arkusz.kolumny());
    p.znak(u',');
    p.liczba(arkusz.wiersze());
    p.koniecLinii();
    for (int k = 0; k < arkusz.kolumny(); ++k) {
        p.tekst(u"cw ");
        p.liczba(k);
        p.znak(u',');
        p.liczba(arkusz.szerokosc(k));
        p.koniecLinii();
    }
    for (int w = 0; w < arkusz.wiersze(); ++w) {
        for (int k = 0; k < arkusz.kolumny(); ++k) {
            const QString &tekst = arkusz.tekst(k, w);
            if (tekst.isEmpty())
                continue;
            p.liczba(k);
            p.znak(u',');
            p.liczba(w);
            p.znak(u',');
            if (pozycja(tekst, CR) >= 0)
                p.tekst(zakodowanyTekst(tekst));
            else
                p.tekst(tekst);
            p.koniecLinii();
        }
    }
    return p.bajty();
}

bool StrumienOdtwarzaArkusz(const Arkusz &arkusz)
{
    for (int w = 0; w < arkusz.wiersze(); ++w)
        for (int k = 0; k < arkusz.kolumny(); ++k) {
            const QString &tekst = arkusz.tekst(k, w);
            if (pozycja(tekst, CR) >= 0 || pozycja(tekst, ZastepczyLF) >= 0)
                return false;
        }
    return true;
}

bool StrumienNaArkusz(const QByteArray &strumien, Arkusz &arkusz)
{
    arkusz.wyczysc();
    if (strumien.isEmpty())
        return true;
    if (strumien.size() % 2 != 0)
        return false;

    // On a little-endian machine the bytes already are the text.
    const bool wyrownane = reinterpret_cast<quintptr>(strumien.constData()) % alignof(char16_t) == 0;
    QString kopia;
    QStringView tekst;
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian && wyrownane) {
        tekst = QStringView(reinterpret_cast<const char16_t *>(strumien.constData()), strumien.size() / 2);
    } else {
        kopia.resize(strumien.size() / 2);
        qFromLittleEndian<quint16>(strumien.constData(), kopia.size(), kopia.data());
        tekst = kopia;
    }
    Czytnik czytnik(tekst);

    const QStringView liczniki = czytnik.nastepnaLinia();
    const qsizetype przecinek = pozycja(liczniki, u',');
    if (przecinek < 0)
        return false;
    const auto kolumny = liczba(liczniki.first(przecinek));
    const auto wiersze = liczba(liczniki.sliced(przecinek + 1));
    if (!kolumny || !wiersze || *kolumny < 2 || *wiersze < 2 || *kolumny > MaksKolumnStrumienia || *wiersze > MaksWierszyStrumienia)
        return false;
    arkusz.ustawKolumny(*kolumny);
    arkusz.ustawWiersze(*wiersze);

    while (!czytnik.koniec()) {
        const QStringView linia = czytnik.nastepnaLinia();
        if (linia.size() >= 2 && linia[0] == u'c' && linia[1] == u'w') {
            const QStringView reszta = linia.sliced(std::min<qsizetype>(3, linia.size()));
            const qsizetype p = pozycja(reszta, u',');
            if (p < 0)
                return false;
            const auto kolumna = liczba(reszta.first(p));
            const auto szerokosc = liczba(reszta.sliced(p + 1));
            if (!kolumna || !szerokosc || *kolumna >= *kolumny)
                return false;
            arkusz.ustawSzerokosc(*kolumna, *szerokosc);
            continue;
        }
        const qsizetype p1 = pozycja(linia, u',');
        const qsizetype p2 = p1 < 0 ? -1 : pozycja(linia, u',', p1 + 1);
        if (p2 < 0)
            break;
        const auto kolumna = liczba(linia.first(p1));
        const auto wiersz = liczba(linia.sliced(p1 + 1, p2 - p1 - 1));
        if (!kolumna || !wiersz || *kolumna >= *kolumny || *wiersz >= *wiersze)
            return false;
        arkusz.ustaw(*kolumna, *wiersz, odkodowanyTekst(linia.sliced(p2 + 1)));
    }
    return true;
}
