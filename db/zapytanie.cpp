#include "zapytanie.h"

#include "firebird_wewn.h"
#include "util/kwota.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cstring>

using namespace Firebird;

QString ZamienParametry(const QString &sql, QStringList &nazwy)
{
    nazwy.clear();
    QString wynik;
    wynik.reserve(sql.size());
    auto poczatekNazwy = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto czescNazwy = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n && sql[j] != c)
                ++j;
            wynik += sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            wynik += sql.mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            wynik += sql.mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && poczatekNazwy(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && czescNazwy(sql[j]))
                ++j;
            nazwy << sql.mid(i + 1, j - i - 1);
            wynik += u'?';
            i = j;
        } else {
            wynik += c;
            ++i;
        }
    }
    return wynik;
}

namespace {

int bajtowNaZnak(unsigned zestaw)
{
    switch (zestaw & 0xFF) {
    case 3: return 3; // UNICODE_FSS
    case 4: return 4; // UTF8
    default: return 1;
    }
}

std::int64_t potega10(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// n / d rounded to nearest, ties to even; d > 0.
std::int64_t dzielParzyscie(std::int64_t n, std::int64_t d)
{
    std::int64_t q = n / d;
    const std::int64_t r = n % d;
    const std::int64_t dwaR = 2 * (r < 0 ? -r : r);
    if (dwaR > d || (dwaR == d && q % 2 != 0))
        q += n < 0 ? -1 : 1;
    return q;
}

// A scaled integer of the server as an amount of four decimals.
Kwota naKwote(std::int64_t wartosc, int skala)
{
    return Kwota::zJednostek(skala >= -4 ? wartosc * potega10(4 + skala) : dzielParzyscie(wartosc, potega10(-skala - 4)));
}

// An amount as the server's scaled integer.
std::int64_t zKwoty(Kwota k, int skala)
{
    return skala >= -4 ? dzielParzyscie(k.jednostki(), potega10(4 + skala)) : k.jednostki() * potega10(-skala - 4);
}

QByteArray czytajBlob(Baza &baza, ThrowStatusWrapper *s, const ISC_QUAD *id)
{
    IBlob *blob = baza.polaczenie()->openBlob(s, baza.transakcja(), const_cast<ISC_QUAD *>(id), 0, nullptr);
    QByteArray dane;
    char kawalek[32768];
    for (;;) {
        unsigned dlugosc = 0;
        const int wynik = blob->getSegment(s, sizeof kawalek, kawalek, &dlugosc);
        if (wynik == IStatus::RESULT_OK || wynik == IStatus::RESULT_SEGMENT)
            dane.append(kawalek, int(dlugosc));
        else
            break;
    }
    blob->close(s);
    return dane;
}

ISC_QUAD zapiszBlob(Baza &baza, ThrowStatusWrapper *s, const QByteArray &dane)
{
    ISC_QUAD id{};
    IBlob *blob = baza.polaczenie()->createBlob(s, baza.transakcja(), &id, 0, nullptr);
    for (qsizetype od = 0; od < dane.size(); od += 32768) {
        const qsizetype ile = std::min<qsizetype>(32768, dane.size() - od);
        blob->putSegment(s, unsigned(ile), dane.constData() + od);
    }
    blob->close(s);
    return id;
}

bool jestNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

} // namespace

Zapytanie::Zapytanie(Baza &baza, const QString &sql) : m_baza(&baza)
{
    m_baza->m_zapytania.push_back(this);
    if (!sql.isEmpty())
        ustawSql(sql);
}

Zapytanie::~Zapytanie()
{
    porzucUchwyty();
    if (m_baza)
        std::erase(m_baza->m_zapytania, this);
}

void Zapytanie::odlaczOdBazy()
{
    porzucUchwyty();
    m_baza = nullptr;
}

Baza &Zapytanie::baza() const
{
    if (!m_baza)
        throw BladBazy(QStringLiteral("Brak połączenia z bazą danych."));
    return *m_baza;
}

void Zapytanie::porzucUchwyty()
{
    // Freeing may fail on a dead connection; the handles are gone either way.
    if (m_kursor) {
        try {
            fbw::wywolaj([&](ThrowStatusWrapper *s) { m_kursor->close(s); });
        } catch (const BladBazy &) {
            m_kursor->release();
        }
        m_kursor = nullptr;
    }
    if (m_wyjscie) {
        m_wyjscie->release();
        m_wyjscie = nullptr;
    }
    if (m_instrukcja) {
        try {
            fbw::wywolaj([&](ThrowStatusWrapper *s) { m_instrukcja->free(s); });
        } catch (const BladBazy &) {
            m_instrukcja->release();
        }
        m_instrukcja = nullptr;
    }
    m_zaleglyWiersz = false;
}

void Zapytanie::ustawSql(const QString &sql)
{
    if (sql == m_sql && !m_sqlPozycyjny.isEmpty())
        return;
    porzucUchwyty();
    m_sql = sql;
    QStringList kolejne;
    m_sqlPozycyjny = ZamienParametry(sql, kolejne);
    QStringList nazwy;
    m_pozycje.clear();
    for (const QString &nazwa : kolejne) {
        qsizetype i = 0;
        while (i < nazwy.size() && nazwy[i].compare(nazwa, Qt::CaseInsensitive) != 0)
            ++i;
        if (i == nazwy.size())
            nazwy << nazwa;
        m_pozycje.push_back(int(i));
    }
    // Values of names the new text still has are kept.
    std::vector<QVariant> wartosci(size_t(nazwy.size()));
    for (qsizetype i = 0; i < nazwy.size(); ++i)
        for (qsizetype j = 0; j < m_nazwy.size(); ++j)
            if (m_nazwy[j].compare(nazwy[i], Qt::CaseInsensitive) == 0)
                wartosci[size_t(i)] = m_wartosci[size_t(j)];
    m_nazwy = nazwy;
    m_wartosci = std::move(wartosci);
    m_pola.clear();
    m_wiersz.clear();
}

bool Zapytanie::maParametr(const QString &nazwa) const
{
    return m_nazwy.contains(nazwa, Qt::CaseInsensitive);
}

void Zapytanie::ustaw(const QString &nazwa, const QVariant &wartosc)
{
    for (qsizetype i = 0; i < m_nazwy.size(); ++i)
        if (m_nazwy[i].compare(nazwa, Qt::CaseInsensitive) == 0) {
            m_wartosci[size_t(i)] = wartosc;
            return;
        }
    throw BladBazy(QStringLiteral("Nieznany parametr zapytania: %1").arg(nazwa));
}

QVariant Zapytanie::parametr(const QString &nazwa) const
{
    for (qsizetype i = 0; i < m_nazwy.size(); ++i)
        if (m_nazwy[i].compare(nazwa, Qt::CaseInsensitive) == 0)
            return m_wartosci[size_t(i)];
    return {};
}

bool Zapytanie::otwarte() const
{
    return m_kursor != nullptr || m_zaleglyWiersz;
}

void Zapytanie::przygotuj()
{
    if (m_instrukcja)
        return;
    if (!baza().polaczona())
        throw BladBazy(QStringLiteral("Brak połączenia z bazą danych."));
    const QByteArray tekst = m_sqlPozycyjny.toUtf8();
    fbw::wywolaj([&](ThrowStatusWrapper *s) {
        m_instrukcja = baza().polaczenie()->prepare(s, baza().transakcja(), 0, tekst.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        m_wyjscie = m_instrukcja->getOutputMetadata(s);
        const unsigned ile = m_wyjscie->getCount(s);
        m_pola.assign(ile, {});
        for (unsigned i = 0; i < ile; ++i) {
            OpisPola &p = m_pola[i];
            p.nazwa = QString::fromUtf8(m_wyjscie->getAlias(s, i));
            p.tabela = QString::fromUtf8(m_wyjscie->getRelation(s, i));
            p.skala = m_wyjscie->getScale(s, i);
            p.wymagane = !m_wyjscie->isNullable(s, i);
            switch (m_wyjscie->getType(s, i) & ~1u) {
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64: p.rodzaj = p.skala < 0 ? OpisPola::Kwotowe : OpisPola::Calkowite; break;
            case SQL_TEXT:
            case SQL_VARYING:
                p.rodzaj = OpisPola::Tekst;
                p.rozmiar = int(m_wyjscie->getLength(s, i)) / bajtowNaZnak(m_wyjscie->getCharSet(s, i));
                break;
            case SQL_TYPE_DATE: p.rodzaj = OpisPola::Data; break;
            case SQL_TIMESTAMP: p.rodzaj = OpisPola::ZnacznikCzasu; break;
            case SQL_TYPE_TIME: p.rodzaj = OpisPola::Czas; break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT: p.rodzaj = OpisPola::Zmiennoprzecinkowe; break;
            case SQL_BOOLEAN: p.rodzaj = OpisPola::Logiczne; break;
            case SQL_BLOB: p.rodzaj = OpisPola::Blob; break;
            default: p.rodzaj = OpisPola::Inne; break;
            }
        }
        m_buforWyjscia.assign(m_wyjscie->getMessageLength(s), 0);
    });
    m_wiersz.assign(m_pola.size(), QVariant());
}

void Zapytanie::wykonaj()
{
    zamknij();
    przygotuj();
    m_zmienione = 0;
    fbw::wywolaj([&](ThrowStatusWrapper *s) {
        // The parameters are sent in the types of the values we have; the server converts.
        IMessageMetadata *wejscie = m_instrukcja->getInputMetadata(s);
        struct Zwolnij {
            IMessageMetadata *&m;
            ~Zwolnij()
            {
                if (m)
                    m->release();
            }
        } zwolnijWejscie{wejscie};
        const unsigned ile = wejscie->getCount(s);
        if (ile != m_pozycje.size())
            throw BladBazy(QStringLiteral("Liczba parametrów zapytania nie zgadza się z jego treścią."));

        std::vector<QByteArray> teksty(ile);
        IMetadataBuilder *budowa = wejscie->getBuilder(s);
        struct ZwolnijBudowe {
            IMetadataBuilder *b;
            ~ZwolnijBudowe() { b->release(); }
        } zwolnijBudowe{budowa};
        for (unsigned i = 0; i < ile; ++i) {
            const QVariant &v = m_wartosci[size_t(m_pozycje[i])];
            const unsigned typ = wejscie->getType(s, i) & ~1u;
            if (jestNull(v))
                continue;
            switch (v.typeId()) {
            case QMetaType::QString:
            case QMetaType::QChar:
                teksty[i] = v.toString().toUtf8();
                budowa->setType(s, i, SQL_VARYING);
                budowa->setCharSet(s, i, baza().zestawZnakowId());
                budowa->setLength(s, i, unsigned(std::max<qsizetype>(1, teksty[i].size())));
                break;
            case QMetaType::QByteArray:
                if (typ != SQL_BLOB) {
                    teksty[i] = v.toByteArray();
                    budowa->setType(s, i, SQL_VARYING);
                    budowa->setCharSet(s, i, 1); // OCTETS
                    budowa->setLength(s, i, unsigned(std::max<qsizetype>(1, teksty[i].size())));
                }
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                budowa->setType(s, i, SQL_DOUBLE);
                budowa->setLength(s, i, sizeof(double));
                budowa->setScale(s, i, 0);
                break;
            case QMetaType::QDate:
                budowa->setType(s, i, SQL_TYPE_DATE);
                budowa->setLength(s, i, sizeof(ISC_DATE));
                break;
            case QMetaType::QDateTime:
                budowa->setType(s, i, SQL_TIMESTAMP);
                budowa->setLength(s, i, sizeof(ISC_TIMESTAMP));
                break;
            case QMetaType::QTime:
                budowa->setType(s, i, SQL_TYPE_TIME);
                budowa->setLength(s, i, sizeof(ISC_TIME));
                break;
            case QMetaType::Bool:
                budowa->setType(s, i, SQL_BOOLEAN);
                budowa->setLength(s, i, 1);
                break;
            default:
                if (v.typeId() == QMetaType::fromType<Kwota>().id()) {
                    const bool skalowany = (typ == SQL_SHORT || typ == SQL_LONG || typ == SQL_INT64) && wejscie->getScale(s, i) < 0;
                    budowa->setType(s, i, SQL_INT64);
                    budowa->setLength(s, i, sizeof(ISC_INT64));
                    budowa->setScale(s, i, skalowany ? wejscie->getScale(s, i) : -4);
                } else {
                    budowa->setType(s, i, SQL_INT64);
                    budowa->setLength(s, i, sizeof(ISC_INT64));
                    budowa->setScale(s, i, 0);
                }
                break;
            }
        }
        IMessageMetadata *wysylane = budowa->getMetadata(s);
        struct ZwolnijWysylane {
            IMessageMetadata *m;
            ~ZwolnijWysylane() { m->release(); }
        } zwolnijWysylane{wysylane};

        std::vector<unsigned char> bufor(wysylane->getMessageLength(s), 0);
        IUtil *narzedzia = Baza::narzedzia();
        for (unsigned i = 0; i < ile; ++i) {
            const QVariant &v = m_wartosci[size_t(m_pozycje[i])];
            unsigned char *miejsce = bufor.data() + wysylane->getOffset(s, i);
            auto *znacznikNull = reinterpret_cast<short *>(bufor.data() + wysylane->getNullOffset(s, i));
            if (jestNull(v)) {
                *znacznikNull = -1;
                continue;
            }
            *znacznikNull = 0;
            switch (wysylane->getType(s, i) & ~1u) {
            case SQL_VARYING: {
                const QByteArray &t = teksty[i];
                const auto dlugosc = static_cast<ISC_USHORT>(t.size());
                std::memcpy(miejsce, &dlugosc, sizeof dlugosc);
                std::memcpy(miejsce + sizeof dlugosc, t.constData(), size_t(t.size()));
                break;
            }
            case SQL_BLOB: {
                const ISC_QUAD id = zapiszBlob(baza(), s, v.toByteArray());
                std::memcpy(miejsce, &id, sizeof id);
                break;
            }
            case SQL_DOUBLE: {
                const double d = v.toDouble();
                std::memcpy(miejsce, &d, sizeof d);
                break;
            }
            case SQL_TYPE_DATE: {
                const QDate d = v.toDate();
                const ISC_DATE data = narzedzia->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
                std::memcpy(miejsce, &data, sizeof data);
                break;
            }
            case SQL_TIMESTAMP: {
                const QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP ts;
                ts.timestamp_date =
                    narzedzia->encodeDate(unsigned(dt.date().year()), unsigned(dt.date().month()), unsigned(dt.date().day()));
                ts.timestamp_time = narzedzia->encodeTime(unsigned(dt.time().hour()), unsigned(dt.time().minute()),
                                                          unsigned(dt.time().second()), unsigned(dt.time().msec() * 10));
                std::memcpy(miejsce, &ts, sizeof ts);
                break;
            }
            case SQL_TYPE_TIME: {
                const QTime t = v.toTime();
                const ISC_TIME czas =
                    narzedzia->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()), unsigned(t.msec() * 10));
                std::memcpy(miejsce, &czas, sizeof czas);
                break;
            }
            case SQL_BOOLEAN: {
                const unsigned char b = v.toBool() ? 1 : 0;
                std::memcpy(miejsce, &b, sizeof b);
                break;
            }
            default: {
                const std::int64_t n =
                    v.typeId() == QMetaType::fromType<Kwota>().id() ? zKwoty(v.value<Kwota>(), wysylane->getScale(s, i)) : v.toLongLong();
                std::memcpy(miejsce, &n, sizeof n);
                break;
            }
            }
        }

        const unsigned rodzaj = m_instrukcja->getType(s);
        if (rodzaj == isc_info_sql_stmt_select || rodzaj == isc_info_sql_stmt_select_for_upd) {
            m_kursor = m_instrukcja->openCursor(s, baza().transakcja(), wysylane, bufor.data(), m_wyjscie, 0);
        } else {
            m_instrukcja->execute(s, baza().transakcja(), wysylane, bufor.data(), m_wyjscie,
                                  m_pola.empty() ? nullptr : m_buforWyjscia.data());
            m_zmienione = m_instrukcja->getAffectedRecords(s);
            m_zaleglyWiersz = !m_pola.empty();
        }
    });
}

bool Zapytanie::nastepny()
{
    if (m_zaleglyWiersz) {
        m_zaleglyWiersz = false;
        czytajWiersz();
        return true;
    }
    if (!m_kursor)
        return false;
    const bool jest =
        fbw::wywolaj([&](ThrowStatusWrapper *s) { return m_kursor->fetchNext(s, m_buforWyjscia.data()) == IStatus::RESULT_OK; });
    if (!jest) {
        zamknij();
        return false;
    }
    czytajWiersz();
    return true;
}

void Zapytanie::czytajWiersz()
{
    fbw::wywolaj([&](ThrowStatusWrapper *s) {
        IUtil *narzedzia = Baza::narzedzia();
        for (unsigned i = 0; i < m_pola.size(); ++i) {
            const unsigned char *miejsce = m_buforWyjscia.data() + m_wyjscie->getOffset(s, i);
            short znacznikNull;
            std::memcpy(&znacznikNull, m_buforWyjscia.data() + m_wyjscie->getNullOffset(s, i), sizeof znacznikNull);
            QVariant &v = m_wiersz[i];
            if (znacznikNull) {
                v = QVariant();
                continue;
            }
            const int skala = m_wyjscie->getScale(s, i);
            switch (m_wyjscie->getType(s, i) & ~1u) {
            case SQL_TEXT: {
                const char *t = reinterpret_cast<const char *>(miejsce);
                unsigned dlugosc = m_wyjscie->getLength(s, i);
                while (dlugosc > 0 && t[dlugosc - 1] == ' ')
                    --dlugosc;
                v = QString::fromUtf8(t, qsizetype(dlugosc));
                break;
            }
            case SQL_VARYING: {
                ISC_USHORT dlugosc;
                std::memcpy(&dlugosc, miejsce, sizeof dlugosc);
                v = QString::fromUtf8(reinterpret_cast<const char *>(miejsce + sizeof dlugosc), dlugosc);
                break;
            }
            case SQL_SHORT: {
                ISC_SHORT n;
                std::memcpy(&n, miejsce, sizeof n);
                v = skala < 0 ? QVariant::fromValue(naKwote(n, skala)) : QVariant(int(n));
                break;
            }
            case SQL_LONG: {
                ISC_LONG n;
                std::memcpy(&n, miejsce, sizeof n);
                v = skala < 0 ? QVariant::fromValue(naKwote(n, skala)) : QVariant(int(n));
                break;
            }
            case SQL_INT64: {
                ISC_INT64 n;
                std::memcpy(&n, miejsce, sizeof n);
                v = skala < 0 ? QVariant::fromValue(naKwote(n, skala)) : QVariant(qint64(n));
                break;
            }
            case SQL_FLOAT: {
                float f;
                std::memcpy(&f, miejsce, sizeof f);
                v = double(f);
                break;
            }
            case SQL_DOUBLE:
            case SQL_D_FLOAT: {
                double d;
                std::memcpy(&d, miejsce, sizeof d);
                v = d;
                break;
            }
            case SQL_TYPE_DATE: {
                ISC_DATE data;
                std::memcpy(&data, miejsce, sizeof data);
                unsigned r, m, d;
                narzedzia->decodeDate(data, &r, &m, &d);
                v = QDate(int(r), int(m), int(d));
                break;
            }
            case SQL_TYPE_TIME: {
                ISC_TIME czas;
                std::memcpy(&czas, miejsce, sizeof czas);
                unsigned g, m, sek, u;
                narzedzia->decodeTime(czas, &g, &m, &sek, &u);
                v = QTime(int(g), int(m), int(sek), int(u / 10));
                break;
            }
            case SQL_TIMESTAMP: {
                ISC_TIMESTAMP ts;
                std::memcpy(&ts, miejsce, sizeof ts);
                unsigned r, m, d, g, mi, sek, u;
                narzedzia->decodeDate(ts.timestamp_date, &r, &m, &d);
                narzedzia->decodeTime(ts.timestamp_time, &g, &mi, &sek, &u);
                v = QDateTime(QDate(int(r), int(m), int(d)), QTime(int(g), int(mi), int(sek), int(u / 10)));
                break;
            }
            case SQL_BOOLEAN: v = *miejsce != 0; break;
            case SQL_BLOB: {
                ISC_QUAD id;
                std::memcpy(&id, miejsce, sizeof id);
                const QByteArray dane = czytajBlob(baza(), s, &id);
                v = m_wyjscie->getSubType(s, i) == 1 ? QVariant(QString::fromUtf8(dane)) : QVariant(dane);
                break;
            }
            default: v = QVariant(); break;
            }
        }
    });
}

void Zapytanie::zamknij()
{
    m_zaleglyWiersz = false;
    if (!m_kursor)
        return;
    IResultSet *kursor = m_kursor;
    m_kursor = nullptr;
    try {
        fbw::wywolaj([&](ThrowStatusWrapper *s) { kursor->close(s); });
    } catch (const BladBazy &) {
        kursor->release();
    }
}

int Zapytanie::indeksPola(const QString &nazwa) const
{
    for (size_t i = 0; i < m_pola.size(); ++i)
        if (m_pola[i].nazwa.compare(nazwa, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant Zapytanie::wartosc(const QString &nazwa) const
{
    const int i = indeksPola(nazwa);
    return i < 0 ? QVariant() : m_wiersz[size_t(i)];
}

namespace {
void ustawWszystkie(Zapytanie &z, const std::vector<std::pair<QString, QVariant>> &parametry)
{
    for (const auto &[nazwa, wartosc] : parametry)
        z.ustaw(nazwa, wartosc);
}
} // namespace

QVariant JednaWartosc(Baza &baza, const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametry)
{
    Zapytanie z(baza, sql);
    ustawWszystkie(z, parametry);
    z.wykonaj();
    return z.nastepny() && z.liczbaPol() > 0 ? z.wartosc(0) : QVariant();
}

quint64 Wykonaj(Baza &baza, const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametry)
{
    Zapytanie z(baza, sql);
    ustawWszystkie(z, parametry);
    z.wykonaj();
    return z.zmienioneWiersze();
}
