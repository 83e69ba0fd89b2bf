#include "strumien.h"

#include "arkusz.h"

#include <QSysInfo>
#include <QtEndian>
#include <array>
#include <optional>

namespace {

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';
// Line breaks inside a cell are stored as these, so that a cell stays on one line.
constexpr char16_t ZastepczyCR = u'\t';
constexpr char16_t ZastepczyLF = u'\b';
constexpr char16_t ZastepczyNUL = u'\x01';

void dopiszLinie(QString &wynik, const QString &linia)
{
    wynik += linia;
    wynik += CR;
    wynik += LF;
}

QString zakodowanyTekst(const QString &tekst)
{
    if (!tekst.contains(QChar(CR)))
        return tekst;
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

QString odkodowanyTekst(QStringView zapisany)
{
    if (!zapisany.contains(QChar(ZastepczyLF)))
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
        qsizetype cr = m_tekst.indexOf(CR, start);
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
    QString wynik;
    dopiszLinie(wynik, QStringLiteral("%1,%2").arg(arkusz.kolumny()).arg(arkusz.wiersze()));
    for (int k = 0; k < arkusz.kolumny(); ++k)
        dopiszLinie(wynik, QStringLiteral("cw %1,%2").arg(k).arg(arkusz.szerokosc(k)));
    for (int w = 0; w < arkusz.wiersze(); ++w) {
        for (int k = 0; k < arkusz.kolumny(); ++k) {
            const QString &tekst = arkusz.tekst(k, w);
            if (tekst.isEmpty())
                continue;
            wynik += QString::number(k);
            wynik += u',';
            wynik += QString::number(w);
            wynik += u',';
            dopiszLinie(wynik, zakodowanyTekst(tekst));
        }
    }
    QByteArray bajty(wynik.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(wynik.utf16(), wynik.size(), bajty.data());
    return bajty;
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
    const qsizetype przecinek = liczniki.indexOf(u',');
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
            const qsizetype p = reszta.indexOf(u',');
            if (p < 0)
                return false;
            const auto kolumna = liczba(reszta.first(p));
            const auto szerokosc = liczba(reszta.sliced(p + 1));
            if (!kolumna || !szerokosc || *kolumna >= *kolumny)
                return false;
            arkusz.ustawSzerokosc(*kolumna, *szerokosc);
            continue;
        }
        const qsizetype p1 = linia.indexOf(u',');
        const qsizetype p2 = p1 < 0 ? -1 : linia.indexOf(u',', p1 + 1);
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
