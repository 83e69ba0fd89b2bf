/*
 * Prepares SQL written with ":name" parameters on the Firebird connection of a Baza, binds values,
 * runs it and reads result rows as QVariants. ZamienParametry turns each name into "?" and keeps
 * the names in order. Zapytanie maps each "?" to a shared value per case-insensitive name.
 * Przygotowana holds the server's handles, which belong to the connection that prepared them, and
 * picks one conversion per column at prepare time. The expected order is ustawSql (or the
 * constructor), ustaw for each name, wykonaj, then nastepny for each row while wartosc reads the
 * current one. Amounts use Kwota units of four decimals with ties-to-even rounding.
 */
#include "zapytanie.h"

#include "firebird_wewn.h"
#include "util/kwota.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cstring>
#include <type_traits>

using namespace Firebird;

// Copies sql and replaces each ":name" outside quotes and comments with "?", appending the name to
// nazwy once per occurrence, repeats included. For example "A = :x and B = ':y' or C = :x" gives
// "A = ? and B = ':y' or C = ?" and nazwy ["x", "x"].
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
        // A quoted text runs to its closing quote, or to the end when unterminated. A doubled
        // quote ends one run and starts another at once, so "'it''s :x'" stays copied as is.
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n && sql[j] != c)
                ++j;
            wynik += sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // A line comment stops before its newline; the newline is copied as plain text on the
            // next pass.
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

// The low bit of an SQL type says that the column may hold NULL.
constexpr unsigned ZnacznikDopuszczaNull = 1;
unsigned typBezZnacznikaNull(unsigned typ)
{
    return typ & ~ZnacznikDopuszczaNull;
}

// The NULL indicator of a message field.
constexpr short WartoscNull = -1;
constexpr short WartoscObecna = 0;

// The largest segment Firebird moves at once.
constexpr unsigned RozmiarSegmentu = 32768;

// Upper bound on bytes per character, used to turn a text column's byte length into characters;
// for example a UTF8 column of 200 bytes gives a size of 50.
int bajtowNaZnak(unsigned zestaw)
{
    switch (fbw::zestawBezKolacji(zestaw)) {
    case fbw::ZestawUnicodeFss: return 3;
    case fbw::ZestawUtf8: return 4;
    default: return 1;
    }
}

// Returns 1 for n <= 0.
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
    // Truncating division, then rounding by the remainder. 25/10 gives 2 (even), 35/10 gives 4,
    // -25/10 gives -2, and -26/10 gives -3.
    std::int64_t q = n / d;
    const std::int64_t r = n % d;
    const std::int64_t dwaR = 2 * (r < 0 ? -r : r);
    if (dwaR > d || (dwaR == d && q % 2 != 0))
        q += n < 0 ? -1 : 1;
    return q;
}

// A scaled integer of the server as an amount of four decimals; a value beyond what an
// amount holds is out of range rather than wrapped.
Kwota naKwote(std::int64_t wartosc, int skala)
{
    // A scale below four decimals divides with rounding. For example 1234567 at scale -6 divides
    // by 100 to give 12346 units, which is 1.2346.
    if (skala < -4)
        return Kwota::zJednostek(dzielParzyscie(wartosc, potega10(-skala - 4)));
    std::int64_t jednostki;
    // At scale -2, 12345 times 100 gives 1234500 units (123.45). A product equal to the
    // out-of-range amount's units could not be told apart from it, so it is reported as out of
    // range.
    if (__builtin_mul_overflow(wartosc, potega10(4 + skala), &jednostki) || jednostki == Kwota::PozaZakresem().jednostki())
        return Kwota::PozaZakresem();
    return Kwota::zJednostek(jednostki);
}

// An amount as the server's scaled integer. An out-of-range amount, or one the column's
// scale cannot hold, is refused: storing it would store another number.
std::int64_t zKwoty(Kwota k, int skala)
{
    // At column scale -2 the amount 123.4567 (1234567 units) divides by 100 to give 12346, stored
    // as 123.46. Finer scales multiply instead, and an overflow there throws.
    if (k.pozaZakresem())
        throw BladBazy(QStringLiteral("Kwota poza zakresem nie może zostać zapisana w bazie danych."));
    if (skala >= -4)
        return dzielParzyscie(k.jednostki(), potega10(4 + skala));
    std::int64_t wynik;
    if (__builtin_mul_overflow(k.jednostki(), potega10(-skala - 4), &wynik))
        throw BladBazy(QStringLiteral("Kwota poza zakresem nie może zostać zapisana w bazie danych."));
    return wynik;
}

// Reads segments of up to 32768 bytes. RESULT_SEGMENT means only part of a segment fit, and the
// rest comes on the next call. The first other result ends the loop, after which the blob is
// closed.
QByteArray czytajBlob(Baza &baza, ThrowStatusWrapper *s, ISC_QUAD id)
{
    Uchwyt<IBlob> blob(baza.polaczenie()->openBlob(s, baza.transakcja(), &id, 0, nullptr));
    QByteArray dane;
    char kawalek[RozmiarSegmentu];
    for (;;) {
        unsigned dlugosc = 0;
        const int wynik = blob->getSegment(s, sizeof kawalek, kawalek, &dlugosc);
        if (wynik != IStatus::RESULT_OK && wynik != IStatus::RESULT_SEGMENT)
            break;
        dane.append(kawalek, qsizetype(dlugosc));
    }
    blob.zakoncz([&](IBlob *b) { b->close(s); });
    return dane;
}

// Writes the data in 32768-byte pieces. Empty data gives an empty blob. The blob is closed before
// its ID goes into a parameter message.
ISC_QUAD zapiszBlob(Baza &baza, ThrowStatusWrapper *s, const QByteArray &dane)
{
    ISC_QUAD id{};
    Uchwyt<IBlob> blob(baza.polaczenie()->createBlob(s, baza.transakcja(), &id, 0, nullptr));
    for (qsizetype od = 0; od < dane.size(); od += RozmiarSegmentu) {
        const qsizetype ile = std::min<qsizetype>(RozmiarSegmentu, dane.size() - od);
        blob->putSegment(s, unsigned(ile), dane.constData() + od);
    }
    blob.zakoncz([&](IBlob *b) { b->close(s); });
    return id;
}

// Both an invalid QVariant and a null one of some type are sent as SQL NULL.
bool jestNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Copies the bytes rather than casting, so offsets in a message buffer need not suit T's
// alignment.
template <typename T>
T czytajZ(const unsigned char *miejsce)
{
    T wartosc;
    std::memcpy(&wartosc, miejsce, sizeof wartosc);
    return wartosc;
}

QDate naDate(ISC_DATE data)
{
    unsigned r, m, d;
    Baza::narzedzia()->decodeDate(data, &r, &m, &d);
    return QDate(int(r), int(m), int(d));
}

// The server keeps times in ten-thousandths of a second; dividing by 10 gives milliseconds and
// drops the last digit.
QTime naCzas(ISC_TIME czas)
{
    unsigned g, m, s, u;
    Baza::narzedzia()->decodeTime(czas, &g, &m, &s, &u);
    return QTime(int(g), int(m), int(s), int(u / 10));
}

ISC_DATE zDaty(const QDate &d)
{
    return Baza::narzedzia()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

ISC_TIME zCzasu(const QTime &t)
{
    // Milliseconds times 10 back to the server's ten-thousandths.
    return Baza::narzedzia()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()), unsigned(t.msec() * 10));
}

// What reading a value may need beyond its bytes: blobs are fetched from the server.
struct Odczyt {
    Baza &baza;
    ThrowStatusWrapper *status;
};

struct Kolumna;
using Konwersja = QVariant (*)(const Kolumna &kolumna, const unsigned char *miejsce, const Odczyt &odczyt);

// Where one result column lies in the row buffer, and its one conversion, chosen when the
// statement is prepared.
struct Kolumna {
    // Byte offset of the value in the output buffer; przesuniecieNull is the offset of its short
    // NULL indicator.
    unsigned przesuniecie = 0;
    unsigned przesuniecieNull = 0;
    unsigned dlugosc = 0;
    int skala = 0;
    int podtyp = 0;
    Konwersja czytaj = nullptr;
};

// CHAR values come padded with spaces to the byte length. All trailing spaces are stripped,
// including ones that were stored.
QVariant tekstStaly(const Kolumna &k, const unsigned char *miejsce, const Odczyt &)
{
    const char *t = reinterpret_cast<const char *>(miejsce);
    unsigned dlugosc = k.dlugosc;
    while (dlugosc > 0 && t[dlugosc - 1] == ' ')
        --dlugosc;
    return QString::fromUtf8(t, qsizetype(dlugosc));
}

// A VARCHAR in the buffer is a two-byte length followed by that many bytes.
QVariant tekstZmienny(const Kolumna &, const unsigned char *miejsce, const Odczyt &)
{
    const auto dlugosc = czytajZ<ISC_USHORT>(miejsce);
    return QString::fromUtf8(reinterpret_cast<const char *>(miejsce + sizeof dlugosc), dlugosc);
}

// SHORT and LONG come back as int, INT64 as qint64.
template <typename T>
QVariant calkowita(const Kolumna &, const unsigned char *miejsce, const Odczyt &)
{
    using Wynik = std::conditional_t<sizeof(T) <= sizeof(int), int, qint64>;
    return QVariant::fromValue(Wynik(czytajZ<T>(miejsce)));
}

template <typename T>
QVariant kwotowa(const Kolumna &k, const unsigned char *miejsce, const Odczyt &)
{
    return QVariant::fromValue(naKwote(czytajZ<T>(miejsce), k.skala));
}

template <typename T>
QVariant zmiennoprzecinkowa(const Kolumna &, const unsigned char *miejsce, const Odczyt &)
{
    return double(czytajZ<T>(miejsce));
}

QVariant data(const Kolumna &, const unsigned char *miejsce, const Odczyt &)
{
    return naDate(czytajZ<ISC_DATE>(miejsce));
}

QVariant czas(const Kolumna &, const unsigned char *miejsce, const Odczyt &)
{
    return naCzas(czytajZ<ISC_TIME>(miejsce));
}

QVariant znacznikCzasu(const Kolumna &, const unsigned char *miejsce, const Odczyt &)
{
    const auto ts = czytajZ<ISC_TIMESTAMP>(miejsce);
    return QDateTime(naDate(ts.timestamp_date), naCzas(ts.timestamp_time));
}

// Any non-zero byte reads as true.
QVariant logiczna(const Kolumna &, const unsigned char *miejsce, const Odczyt &)
{
    return *miejsce != 0;
}

// The blob's contents are fetched from the server while the row is read. A text subtype becomes a
// QString decoded as UTF-8, and any other subtype stays a QByteArray.
QVariant blob(const Kolumna &k, const unsigned char *miejsce, const Odczyt &o)
{
    const QByteArray dane = czytajBlob(o.baza, o.status, czytajZ<ISC_QUAD>(miejsce));
    return k.podtyp == fbw::PodtypBlobuTekst ? QVariant(QString::fromUtf8(dane)) : QVariant(dane);
}

// An unsupported type reads as an invalid QVariant, just like NULL.
QVariant nieobslugiwana(const Kolumna &, const unsigned char *, const Odczyt &)
{
    return {};
}

struct RodzajKolumny {
    OpisPola::Rodzaj rodzaj;
    Konwersja czytaj;
};

// An integer column with a scale holds an amount.
template <typename T>
RodzajKolumny liczbowa(int skala)
{
    // For example a NUMERIC(15,2) column arrives as INT64 with scale -2 and reads as a Kwota;
    // scale 0 gives a plain integer.
    return skala < 0 ? RodzajKolumny{OpisPola::Kwotowe, kwotowa<T>} : RodzajKolumny{OpisPola::Calkowite, calkowita<T>};
}

// The kind of a column and its conversion, from its SQL type and scale.
RodzajKolumny rodzajKolumny(unsigned typ, int skala)
{
    // The NULL bit is cleared first, so nullable and required columns of one type map alike.
    switch (typBezZnacznikaNull(typ)) {
    case SQL_SHORT: return liczbowa<ISC_SHORT>(skala);
    case SQL_LONG: return liczbowa<ISC_LONG>(skala);
    case SQL_INT64: return liczbowa<ISC_INT64>(skala);
    case SQL_TEXT: return {OpisPola::Tekst, tekstStaly};
    case SQL_VARYING: return {OpisPola::Tekst, tekstZmienny};
    case SQL_TYPE_DATE: return {OpisPola::Data, data};
    case SQL_TIMESTAMP: return {OpisPola::ZnacznikCzasu, znacznikCzasu};
    case SQL_TYPE_TIME: return {OpisPola::Czas, czas};
    case SQL_FLOAT: return {OpisPola::Zmiennoprzecinkowe, zmiennoprzecinkowa<float>};
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return {OpisPola::Zmiennoprzecinkowe, zmiennoprzecinkowa<double>};
    case SQL_BOOLEAN: return {OpisPola::Logiczne, logiczna};
    case SQL_BLOB: return {OpisPola::Blob, blob};
    default: return {OpisPola::Inne, nieobslugiwana};
    }
}

// What the statement expects for one "?".
struct Parametr {
    unsigned typ = 0; // without the NULL bit
    int skala = 0;
};

// One bound value as it travels: the SQL type it is sent in and its bytes in the message
// (a text without its length prefix). A value without a type of its own keeps the
// parameter's.
struct Wysylana {
    // When false, the message keeps the parameter's own type from the prepared metadata; this is
    // used for blob IDs.
    bool wlasnyTyp = false;
    unsigned typ = 0;
    int skala = 0;
    unsigned zestaw = 0;
    QByteArray dane;
};

// UNICODE_FSS holds the characters of the Basic Multilingual Plane only: the server turns
// any other (an emoji) into a different character without a word. A statement that writes
// refuses such a text rather than store another one; a search with it just finds nothing.
void sprawdzZnakiDoZapisu(const QVariant &v, const Baza &baza)
{
    // The check applies only to strings on a UNICODE_FSS connection.
    if (baza.zestawZnakowId() != fbw::ZestawUnicodeFss || v.typeId() != QMetaType::QString)
        return;
    const QString tekst = v.toString();
    if (std::none_of(tekst.begin(), tekst.end(), [](QChar z) { return z.isSurrogate(); }))
        return;
    // The message quotes at most 40 UTF-16 units. A cut right after a high surrogate drops that
    // unit too, so the quote never holds half a pair; 50 units with a high surrogate at unit 40
    // show 39 and "…".
    qsizetype dlugosc = std::min<qsizetype>(tekst.size(), 40);
    if (dlugosc < tekst.size() && tekst[dlugosc - 1].isHighSurrogate())
        --dlugosc;
    const QString poczatek = tekst.left(dlugosc) + (dlugosc < tekst.size() ? QStringLiteral("…") : QString());
    throw BladBazy(QStringLiteral("Tekst „%1” zawiera znak, którego baza danych nie przechowuje (np. emoji). Usuń go i zapisz ponownie.")
                       .arg(poczatek));
}

template <typename T>
QByteArray bajty(const T &wartosc)
{
    return QByteArray(reinterpret_cast<const char *>(&wartosc), sizeof wartosc);
}

// Picks the message type from the QVariant's type. Strings go as VARCHAR in the connection's
// character set. A QByteArray bound to a BLOB parameter is first written as a new blob and its ID
// sent. Any other QByteArray goes as an OCTETS VARCHAR. Types not listed fall to toLongLong as
// INT64.
Wysylana wartoscDoWyslania(const QVariant &v, const Parametr &p, Baza &baza, ThrowStatusWrapper *s)
{
    // The values go in the types we have; the server converts them to the parameter's.
    auto wlasny = [](unsigned typ, QByteArray dane, int skala = 0, unsigned zestaw = 0) {
        return Wysylana{true, typ, skala, zestaw, std::move(dane)};
    };
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QChar: return wlasny(SQL_VARYING, v.toString().toUtf8(), 0, baza.zestawZnakowId());
    case QMetaType::QByteArray:
        if (p.typ == SQL_BLOB)
            return Wysylana{false, SQL_BLOB, 0, 0, bajty(zapiszBlob(baza, s, v.toByteArray()))};
        return wlasny(SQL_VARYING, v.toByteArray(), 0, fbw::ZestawOctets);
    case QMetaType::Double:
    case QMetaType::Float: return wlasny(SQL_DOUBLE, bajty(v.toDouble()));
    case QMetaType::QDate: return wlasny(SQL_TYPE_DATE, bajty(zDaty(v.toDate())));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return wlasny(SQL_TIMESTAMP, bajty(ISC_TIMESTAMP{zDaty(dt.date()), zCzasu(dt.time())}));
    }
    case QMetaType::QTime: return wlasny(SQL_TYPE_TIME, bajty(zCzasu(v.toTime())));
    case QMetaType::Bool: return wlasny(SQL_BOOLEAN, bajty(static_cast<unsigned char>(v.toBool() ? 1 : 0)));
    default:
        // An existing blob's ID is sent unchanged under the parameter's type, so a blob read
        // earlier can be stored again without copying its contents.
        if (v.typeId() == QMetaType::fromType<IdBloba>().id()) {
            const auto id = v.value<IdBloba>();
            return Wysylana{false, SQL_BLOB, 0, 0, bajty(ISC_QUAD{ISC_LONG(id.wysokie), ISC_ULONG(id.niskie)})};
        }
        if (v.typeId() == QMetaType::fromType<Kwota>().id()) {
            // A Kwota bound to a scaled-integer parameter uses that scale; any other parameter
            // gets four decimals. For NUMERIC(9,2), 123.4567 is sent as INT64 12346 at scale -2.
            const bool skalowany = (p.typ == SQL_SHORT || p.typ == SQL_LONG || p.typ == SQL_INT64) && p.skala < 0;
            const int skala = skalowany ? p.skala : -4;
            return wlasny(SQL_INT64, bajty(ISC_INT64(zKwoty(v.value<Kwota>(), skala))), skala);
        }
        return wlasny(SQL_INT64, bajty(ISC_INT64(v.toLongLong())));
    }
}

// The length a field of this type takes in the message.
unsigned dlugoscPola(const Wysylana &w)
{
    // An empty text still declares a field length of 1; its length prefix later says 0.
    return w.typ == SQL_VARYING ? unsigned(std::max<qsizetype>(1, w.dane.size())) : unsigned(w.dane.size());
}

} // namespace

// The server's side of a prepared statement and what it said about its columns and
// parameters.
struct Zapytanie::Przygotowana {
    // The connection number at prepare time; polaczenieZywe compares it with the current one.
    quint64 numerPolaczenia = 0;
    Uchwyt<IStatement> instrukcja;
    Uchwyt<IMessageMetadata> wejscie;
    Uchwyt<IMessageMetadata> wyjscie;
    Uchwyt<IResultSet> kursor;
    unsigned rodzajInstrukcji = 0;
    std::vector<Parametr> parametry;
    std::vector<Kolumna> kolumny;
    std::vector<unsigned char> buforWyjscia;

    // Reads the row in the output buffer.
    void czytajWiersz(std::vector<QVariant> &wiersz, const Odczyt &odczyt) const
    {
        for (size_t i = 0; i < kolumny.size(); ++i) {
            const Kolumna &k = kolumny[i];
            // A non-zero indicator means NULL and gives an invalid QVariant; the conversion runs
            // only for present values.
            const bool pusta = czytajZ<short>(buforWyjscia.data() + k.przesuniecieNull) != WartoscObecna;
            wiersz[i] = pusta ? QVariant() : k.czytaj(k, buforWyjscia.data() + k.przesuniecie, odczyt);
        }
    }
};

// m_zycieBazy watches the Baza's lifetime, and baza() checks it before m_baza is used. An empty
// text leaves the query unparsed until ustawSql.
Zapytanie::Zapytanie(Baza &baza, const QString &sql) : m_baza(&baza), m_zycieBazy(baza.zycie())
{
    if (!sql.isEmpty())
        ustawSql(sql);
}

Zapytanie::~Zapytanie()
{
    porzucUchwyty();
}

Baza &Zapytanie::baza() const
{
    if (m_zycieBazy.expired())
        throw BladBazy(QStringLiteral("Brak połączenia z bazą danych."));
    return *m_baza;
}

// Handles are usable only while the Baza exists, is connected and still has the connection number
// seen at prepare time. Any other number means the handles belong to an earlier connection.
bool Zapytanie::polaczenieZywe() const
{
    return m_przygotowana && !m_zycieBazy.expired() && m_baza->polaczona() && m_baza->numerPolaczenia() == m_przygotowana->numerPolaczenia;
}

void Zapytanie::porzucUchwyty()
{
    // Ending may fail on a dead connection; the handles are gone either way. A cursor
    // whose attachment is already detached must not be closed, only let go.
    if (m_przygotowana && !polaczenieZywe())
        m_przygotowana->kursor.porzucPoRozlaczeniu();
    m_przygotowana.reset();
    m_zaleglyWiersz = false;
}

// Unchanged text that is already parsed keeps its prepared statement. Otherwise m_pozycje maps
// each "?" to a slot in m_nazwy, with names compared case-insensitively. ":A, :b, :a" gives names
// [A, b] and positions [0, 1, 0].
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
    // Field descriptions and the row are rebuilt by przygotuj.
    m_pola.clear();
    m_wiersz.clear();
}

bool Zapytanie::maParametr(const QString &nazwa) const
{
    return m_nazwy.contains(nazwa, Qt::CaseInsensitive);
}

// An unknown name throws, so a misspelt parameter fails at once. The value is only stored here and
// converted in wykonaj.
void Zapytanie::ustaw(const QString &nazwa, const QVariant &wartosc)
{
    for (qsizetype i = 0; i < m_nazwy.size(); ++i)
        if (m_nazwy[i].compare(nazwa, Qt::CaseInsensitive) == 0) {
            m_wartosci[size_t(i)] = wartosc;
            return;
        }
    throw BladBazy(QStringLiteral("Nieznany parametr zapytania: %1").arg(nazwa));
}

// An unknown name gives an invalid QVariant rather than throwing.
QVariant Zapytanie::parametr(const QString &nazwa) const
{
    for (qsizetype i = 0; i < m_nazwy.size(); ++i)
        if (m_nazwy[i].compare(nazwa, Qt::CaseInsensitive) == 0)
            return m_wartosci[size_t(i)];
    return {};
}

// Also true when a writing statement returned a row that nastepny has not yet handed out.
bool Zapytanie::otwarte() const
{
    return (m_przygotowana && m_przygotowana->kursor) || m_zaleglyWiersz;
}

// Reuses the statement while the connection is the same one. New handles and descriptions stay in
// the local p until every step succeeds, so a throw leaves no half-prepared state.
void Zapytanie::przygotuj()
{
    Baza &b = baza();
    if (!b.polaczona())
        throw BladBazy(QStringLiteral("Brak połączenia z bazą danych."));
    // Prepared under a connection since closed: the handles died with it.
    if (polaczenieZywe())
        return;
    porzucUchwyty();
    const QByteArray tekst = m_sqlPozycyjny.toUtf8();
    auto p = std::make_unique<Przygotowana>();
    p->numerPolaczenia = b.numerPolaczenia();
    std::vector<OpisPola> pola;
    fbw::wywolaj([&](ThrowStatusWrapper *s) {
        p->instrukcja =
            Uchwyt(b.polaczenie()->prepare(s, b.transakcja(), 0, tekst.constData(), fbw::Dialekt, IStatement::PREPARE_PREFETCH_METADATA));
        p->rodzajInstrukcji = p->instrukcja->getType(s);

        p->wejscie = Uchwyt(p->instrukcja->getInputMetadata(s));
        const unsigned parametrow = p->wejscie->getCount(s);
        for (unsigned i = 0; i < parametrow; ++i)
            p->parametry.push_back({typBezZnacznikaNull(p->wejscie->getType(s, i)), p->wejscie->getScale(s, i)});

        p->wyjscie = Uchwyt(p->instrukcja->getOutputMetadata(s));
        IMessageMetadata *wyjscie = p->wyjscie.get();
        const unsigned kolumn = wyjscie->getCount(s);
        pola.assign(kolumn, {});
        p->kolumny.assign(kolumn, {});
        for (unsigned i = 0; i < kolumn; ++i) {
            OpisPola &opis = pola[i];
            Kolumna &k = p->kolumny[i];
            opis.nazwa = QString::fromUtf8(wyjscie->getAlias(s, i));
            opis.tabela = QString::fromUtf8(wyjscie->getRelation(s, i));
            opis.skala = wyjscie->getScale(s, i);
            opis.wymagane = !wyjscie->isNullable(s, i);
            k.przesuniecie = wyjscie->getOffset(s, i);
            k.przesuniecieNull = wyjscie->getNullOffset(s, i);
            k.dlugosc = wyjscie->getLength(s, i);
            k.skala = opis.skala;
            k.podtyp = wyjscie->getSubType(s, i);
            const RodzajKolumny rodzaj = rodzajKolumny(wyjscie->getType(s, i), opis.skala);
            opis.rodzaj = rodzaj.rodzaj;
            k.czytaj = rodzaj.czytaj;
            // Text size in characters: byte length divided by the character set's bytes per
            // character.
            if (opis.rodzaj == OpisPola::Tekst)
                opis.rozmiar = int(k.dlugosc) / bajtowNaZnak(wyjscie->getCharSet(s, i));
        }
        // Sized to the whole output message; fetchNext and execute fill it in place.
        p->buforWyjscia.assign(wyjscie->getMessageLength(s), 0);
    });
    // The scanner's count of names must match the server's count of "?". A "?" written directly in
    // the text, for example, gives the server one more and is refused.
    if (p->parametry.size() != m_pozycje.size())
        throw BladBazy(QStringLiteral("Liczba parametrów zapytania nie zgadza się z jego treścią."));
    m_przygotowana = std::move(p);
    m_pola = std::move(pola);
    m_wiersz.assign(m_pola.size(), QVariant());
}

void Zapytanie::wykonaj()
{
    zamknij();
    przygotuj();
    m_zmienione = 0;
    Przygotowana &p = *m_przygotowana;
    Baza &b = baza();
    // Every statement that is not a select counts as writing, including one that returns a single
    // row through execute.
    const bool zapisuje = p.rodzajInstrukcji != isc_info_sql_stmt_select && p.rodzajInstrukcji != isc_info_sql_stmt_select_for_upd;
    // Runs before any server call, so a refused text sends nothing.
    if (zapisuje)
        for (int pozycja : m_pozycje)
            sprawdzZnakiDoZapisu(m_wartosci[size_t(pozycja)], b);
    fbw::wywolaj([&](ThrowStatusWrapper *s) {
        const unsigned ile = unsigned(p.parametry.size());
        std::vector<Wysylana> wysylane(ile);
        // The builder starts from the prepared parameter types. Fields with a type of their own
        // are retyped, and the server converts them to the column's type.
        const Uchwyt<IMetadataBuilder> budowa(p.wejscie->getBuilder(s));
        for (unsigned i = 0; i < ile; ++i) {
            const QVariant &v = m_wartosci[size_t(m_pozycje[i])];
            // A NULL keeps the prepared type and gets only its indicator in the second loop.
            if (jestNull(v))
                continue;
            Wysylana &w = wysylane[i];
            w = wartoscDoWyslania(v, p.parametry[i], b, s);
            if (!w.wlasnyTyp)
                continue;
            budowa->setType(s, i, w.typ);
            budowa->setLength(s, i, dlugoscPola(w));
            // Texts carry a character set, and the others a scale, such as -4 for an amount sent
            // without a scaled parameter.
            if (w.typ == SQL_VARYING)
                budowa->setCharSet(s, i, w.zestaw);
            else
                budowa->setScale(s, i, w.skala);
        }
        const Uchwyt<IMessageMetadata> wiadomosc(budowa->getMetadata(s));

        std::vector<unsigned char> bufor(wiadomosc->getMessageLength(s), 0);
        for (unsigned i = 0; i < ile; ++i) {
            const Wysylana &w = wysylane[i];
            const short znacznikNull = jestNull(m_wartosci[size_t(m_pozycje[i])]) ? WartoscNull : WartoscObecna;
            std::memcpy(bufor.data() + wiadomosc->getNullOffset(s, i), &znacznikNull, sizeof znacznikNull);
            if (znacznikNull == WartoscNull)
                continue;
            unsigned char *miejsce = bufor.data() + wiadomosc->getOffset(s, i);
            // A VARCHAR field is written as a two-byte length, then its bytes.
            if (w.typ == SQL_VARYING) {
                const auto dlugosc = static_cast<ISC_USHORT>(w.dane.size());
                std::memcpy(miejsce, &dlugosc, sizeof dlugosc);
                miejsce += sizeof dlugosc;
            }
            std::memcpy(miejsce, w.dane.constData(), size_t(w.dane.size()));
        }

        // A select opens a cursor, and its rows come through nastepny.
        if (!zapisuje) {
            p.kursor = Uchwyt(p.instrukcja->openCursor(s, b.transakcja(), wiadomosc.get(), bufor.data(), p.wyjscie.get(), 0));
        } else {
            // A writing statement with output columns returns one row at once. It is read now and
            // marked pending, so the first nastepny hands it out without fetching.
            p.instrukcja->execute(s, b.transakcja(), wiadomosc.get(), bufor.data(), p.wyjscie.get(),
                                  p.kolumny.empty() ? nullptr : p.buforWyjscia.data());
            m_zmienione = p.instrukcja->getAffectedRecords(s);
            if (!p.kolumny.empty()) {
                p.czytajWiersz(m_wiersz, {b, s});
                m_zaleglyWiersz = true;
            }
        }
    });
}

bool Zapytanie::nastepny()
{
    // A pending row counts as the first row.
    if (m_zaleglyWiersz) {
        m_zaleglyWiersz = false;
        return true;
    }
    if (!m_przygotowana || !m_przygotowana->kursor)
        return false;
    Przygotowana &p = *m_przygotowana;
    Baza &b = baza();
    const bool jest = fbw::wywolaj([&](ThrowStatusWrapper *s) {
        if (p.kursor->fetchNext(s, p.buforWyjscia.data()) != IStatus::RESULT_OK)
            return false;
        p.czytajWiersz(m_wiersz, {b, s});
        return true;
    });
    // Past the last row the cursor is released, so otwarte turns false; the prepared statement
    // stays.
    if (!jest)
        zamknij();
    return jest;
}

// Gives the blob ID of the current row from the output buffer without fetching the contents. A
// non-blob column, an index out of range or a NULL gives an empty ID.
IdBloba Zapytanie::idBloba(int indeks) const
{
    if (!m_przygotowana || indeks < 0 || indeks >= liczbaPol() || m_pola[size_t(indeks)].rodzaj != OpisPola::Blob)
        return {};
    const Przygotowana &p = *m_przygotowana;
    const Kolumna &k = p.kolumny[size_t(indeks)];
    if (czytajZ<short>(p.buforWyjscia.data() + k.przesuniecieNull) != WartoscObecna)
        return {};
    const auto id = czytajZ<ISC_QUAD>(p.buforWyjscia.data() + k.przesuniecie);
    return {quint32(id.gds_quad_high), quint32(id.gds_quad_low)};
}

void Zapytanie::zamknij()
{
    m_zaleglyWiersz = false;
    if (!m_przygotowana)
        return;
    // A live connection releases the cursor through the server; on a dead one the handle is only
    // let go.
    if (polaczenieZywe())
        m_przygotowana->kursor.porzuc();
    else
        m_przygotowana->kursor.porzucPoRozlaczeniu();
}

// Case-insensitive; with duplicate aliases the first column wins. -1 when the name is unknown.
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
    // An unknown field name reads like NULL, as an invalid QVariant.
    return i < 0 ? QVariant() : m_wiersz[size_t(i)];
}

namespace {
// An unknown name throws through ustaw before anything runs.
void ustawWszystkie(Zapytanie &z, const std::vector<std::pair<QString, QVariant>> &parametry)
{
    for (const auto &[nazwa, wartosc] : parametry)
        z.ustaw(nazwa, wartosc);
}
} // namespace

// The first column of the first row. No row or no column gives an invalid QVariant. The query's
// handles are released when z goes out of scope.
QVariant JednaWartosc(Baza &baza, const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametry)
{
    Zapytanie z(baza, sql);
    ustawWszystkie(z, parametry);
    z.wykonaj();
    return z.nastepny() && z.liczbaPol() > 0 ? z.wartosc(0) : QVariant();
}

// Returns the count of rows the statement changed, as reported by the server.
quint64 Wykonaj(Baza &baza, const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametry)
{
    Zapytanie z(baza, sql);
    ustawWszystkie(z, parametry);
    z.wykonaj();
    return z.zmienioneWiersze();
}
