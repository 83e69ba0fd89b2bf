/*
 * Keeps a select's rows in memory, with one vector of blob IDs per row beside them, and tracks a
 * current row and an edit buffer. otworz fills the rows through m_select. dolacz and edytuj fill
 * m_bufor, and zapisz posts it through wykonajZWiersza, then reads the row again through
 * czytajWiersz and the refresh text. Each change of the rows is bracketed by the model signals.
 * Each move of the current row goes through ustawBiezacy or przewinieto, which calls
 * poPrzewinieciu. m_wiersze and m_bloby must stay the same length.
 */
#include "dataset.h"

#include "util/formaty.h"
#include "util/kwota.h"

#include <QDate>
#include <QScopeGuard>

namespace {

// Prefix of a parameter that takes the row's value from before the edit; it is matched
// case-insensitively, so ":old_NAZWA" counts too.
const QString Stary = QStringLiteral("OLD_");

QString sqlZLinii(const QStringList &linie)
{
    return linie.join(u'\n');
}

// Two NULLs are equal, and a NULL never equals a value. Values of one type compare directly; other
// pairs compare by their user text, so an int 5 equals the string "5".
bool rowneWartosci(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.typeId() == b.typeId())
        return a == b;
    return WartoscNaTekst(a) == WartoscNaTekst(b);
}

BladBazy brakWiersza()
{
    return BladBazy(QStringLiteral("Wiersza nie ma już w bazie danych: usunął go inny użytkownik."));
}

} // namespace

QString WartoscNaTekst(const QVariant &wartosc)
{
    if (wartosc.isNull())
        return {};
    if (wartosc.typeId() == QMetaType::fromType<Kwota>().id())
        return KwotaNaKrotkiTekst(wartosc.value<Kwota>());
    if (wartosc.typeId() == QMetaType::QDate)
        return DataNaTekst(wartosc.toDate());
    return wartosc.toString();
}

Dataset::Dataset(Baza &baza) : m_baza(baza), m_select(baza) {}

void Dataset::ustawGenerator(const QString &nazwa, bool przyDolaczeniu)
{
    m_generator = nazwa;
    m_generatorPrzyDolaczeniu = przyDolaczeniu;
}

// Names match case-insensitively, so a repeated name replaces the earlier value in its old
// position instead of adding a second entry.
void Dataset::ustawParametr(const QString &nazwa, const QVariant &wartosc)
{
    for (auto &[n, w] : m_parametry)
        if (n.compare(nazwa, Qt::CaseInsensitive) == 0) {
            w = wartosc;
            return;
        }
    m_parametry.emplace_back(nazwa, wartosc);
}

QVariant Dataset::parametr(const QString &nazwa) const
{
    for (const auto &[n, w] : m_parametry)
        if (n.compare(nazwa, Qt::CaseInsensitive) == 0)
            return w;
    return {};
}

QStringList Dataset::nazwyParametrow() const
{
    QStringList wynik;
    // ZamienParametry collects the names into wynik from the joined select text; a name used twice
    // in the text is listed once.
    ZamienParametry(sqlZLinii(selectSql), wynik);
    wynik.removeDuplicates();
    return wynik;
}

// The inner braces end the scope guard, so poResecie is emitted before przewinieto runs, and a
// model has finished its reset before the callback reads the current row.
void Dataset::otworz()
{
    {
        emit przedResetem();
        // Also when the select fails: the rows are then closed.
        const auto poResecie = qScopeGuard([this] { emit this->poResecie(); });
        wyczysc();
        m_select.ustawSql(sqlZLinii(selectSql));
        for (const QString &nazwa : m_select.parametry())
            m_select.ustaw(nazwa, parametr(nazwa));
        m_select.wykonaj();
        m_pola = m_select.pola();
        // Rows are gathered in locals and moved in only after the whole fetch has succeeded. If
        // the fetch throws, wyczysc has already left the dataset closed and empty.
        std::vector<Wiersz> wiersze;
        std::vector<IdBlobow> bloby;
        while (m_select.nastepny()) {
            wiersze.push_back(m_select.wiersz());
            // Each row gets an entry even without blob fields, which keeps m_bloby aligned with
            // m_wiersze. The entry stays empty unless a blob field exists, and then it is sized to
            // all fields.
            IdBlobow &id = bloby.emplace_back();
            for (int p = 0; p < liczbaPol(); ++p)
                if (m_pola[size_t(p)].rodzaj == OpisPola::Blob) {
                    id.resize(m_pola.size());
                    id[size_t(p)] = m_select.idBloba(p);
                }
        }
        m_wiersze = std::move(wiersze);
        m_bloby = std::move(bloby);
        m_stan = Przegladanie;
        m_biezacy = m_wiersze.empty() ? -1 : 0;
    }
    przewinieto();
}

void Dataset::zamknij()
{
    emit przedResetem();
    wyczysc();
    emit poResecie();
}

// Emits nothing: its callers bracket it with the reset signals.
void Dataset::wyczysc()
{
    m_select.zamknij();
    m_wiersze.clear();
    m_bloby.clear();
    m_bufor.clear();
    m_biezacy = -1;
    m_stan = Zamkniety;
}

int Dataset::indeksPola(const QString &nazwa) const
{
    for (size_t i = 0; i < m_pola.size(); ++i)
        if (m_pola[i].nazwa.compare(nazwa, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const OpisPola *Dataset::pole(const QString &nazwa) const
{
    const int i = indeksPola(nazwa);
    return i < 0 ? nullptr : &m_pola[size_t(i)];
}

QVariant Dataset::wartosc(const QString &nazwa) const
{
    const int i = indeksPola(nazwa);
    if (i < 0)
        return {};
    if (m_stan == Wstawianie || m_stan == Edycja)
        return m_bufor[size_t(i)];
    return m_biezacy < 0 ? QVariant() : m_wiersze[size_t(m_biezacy)][size_t(i)];
}

// Reads stored rows only, never the edit buffer.
QVariant Dataset::wartosc(int wiersz, int pole) const
{
    if (wiersz < 0 || wiersz >= liczbaWierszy() || pole < 0 || pole >= liczbaPol())
        return {};
    return m_wiersze[size_t(wiersz)][size_t(pole)];
}

void Dataset::ustawWartosc(const QString &nazwa, const QVariant &wartosc)
{
    if (m_stan != Wstawianie && m_stan != Edycja)
        throw BladBazy(QStringLiteral("Zbiór danych nie jest w trybie edycji."));
    const int i = indeksPola(nazwa);
    if (i < 0)
        throw BladBazy(QStringLiteral("Nieznane pole: %1").arg(nazwa));
    m_bufor[size_t(i)] = wartosc;
}

void Dataset::ustawBiezacy(int wiersz)
{
    // Clamps into the rows; with 3 rows, 7 becomes 2 and -4 becomes 0. The callback runs only when
    // the index really changes.
    const int nowy = m_wiersze.empty() ? -1 : std::clamp(wiersz, 0, liczbaWierszy() - 1);
    if (nowy == m_biezacy)
        return;
    m_biezacy = nowy;
    przewinieto();
}

void Dataset::przewinieto()
{
    if (poPrzewinieciu)
        poPrzewinieciu();
}

void Dataset::przejdz(int wiersz)
{
    ustawBiezacy(wiersz);
}

void Dataset::pierwszy()
{
    ustawBiezacy(0);
}

void Dataset::ostatni()
{
    ustawBiezacy(liczbaWierszy() - 1);
}

// From row 1 of 3 with krok 5, the clamp stops at row 2, and the call returns 1.
int Dataset::przesun(int krok)
{
    const int przed = m_biezacy;
    ustawBiezacy(m_biezacy + krok);
    return m_biezacy - przed;
}

bool Dataset::znajdz(const QString &pole, const QVariant &wartosc)
{
    const int p = indeksPola(pole);
    if (p < 0)
        return false;
    for (int w = 0; w < liczbaWierszy(); ++w)
        if (rowneWartosci(m_wiersze[size_t(w)][size_t(p)], wartosc)) {
            ustawBiezacy(w);
            return true;
        }
    return false;
}

void Dataset::dolacz()
{
    if (m_stan == Zamkniety)
        throw BladBazy(QStringLiteral("Zbiór danych jest zamknięty."));
    // One invalid QVariant per field, so every unset field posts as empty.
    m_bufor.assign(m_pola.size(), QVariant());
    // The state is set before ID is filled, because ustawWartosc throws outside insert or edit.
    m_stan = Wstawianie;
    if (!m_generator.isEmpty() && m_generatorPrzyDolaczeniu && indeksPola(QStringLiteral("ID")) >= 0)
        ustawWartosc(QStringLiteral("ID"), m_baza.nastepnyId(m_generator));
}

void Dataset::edytuj()
{
    if (m_stan == Zamkniety || m_biezacy < 0)
        throw BladBazy(QStringLiteral("Brak wiersza do edycji."));
    // The buffer starts as a copy of the current row, so untouched fields post their old values.
    m_bufor = m_wiersze[size_t(m_biezacy)];
    m_stan = Edycja;
}

// Each parameter of the text is bound from przed when it has the OLD_ prefix, from wiersz when it
// names a field, and otherwise from the dataset's parameters. The call returns the number of rows
// the statement changed.
quint64 Dataset::wykonajZWiersza(const QStringList &sql, const Wiersz &wiersz, const Wiersz &przed, const IdBlobow *bloby)
{
    // The same bytes as read: mostly the very same array, else compared.
    const auto bezZmian = [](const QVariant &a, const QVariant &b) {
        const QByteArray x = a.toByteArray(), y = b.toByteArray();
        return x.size() == y.size() && (x.constData() == y.constData() || x == y);
    };
    Zapytanie z(m_baza, sqlZLinii(sql));
    for (const QString &nazwa : z.parametry()) {
        const bool stary = nazwa.startsWith(Stary, Qt::CaseInsensitive);
        const int p = indeksPola(stary ? nazwa.mid(Stary.size()) : nazwa);
        if (p < 0) {
            z.ustaw(nazwa, parametr(nazwa));
            continue;
        }
        const size_t i = size_t(p);
        const QVariant &wartosc = (stary ? przed : wiersz)[i];
        // Only a new value (not OLD_) of a field whose blob ID was read is bound by ID, and only
        // when its bytes are still the ones read.
        if (!stary && bloby && i < bloby->size() && !(*bloby)[i].pusty() && bezZmian(wartosc, przed[i]))
            z.ustaw(nazwa, QVariant::fromValue((*bloby)[i]));
        else
            z.ustaw(nazwa, wartosc);
    }
    z.wykonaj();
    return z.zmienioneWiersze();
}

void Dataset::zapisz()
{
    if (m_stan == Wstawianie) {
        const int id = indeksPola(QStringLiteral("ID"));
        // The generator's value is used up even when the insert then fails.
        if (!m_generator.isEmpty() && id >= 0 && m_bufor[size_t(id)].isNull())
            m_bufor[size_t(id)] = m_baza.nastepnyId(m_generator);
        // The buffer serves as both the new and the old row, so :OLD_ names in an insert text get
        // the new values.
        wykonajZWiersza(insertSql, m_bufor, m_bufor);
        // Nothing in the dataset changes until the insert has succeeded, so a throw leaves the
        // state and the buffer as they were. When the refresh finds no row, nowy keeps the
        // buffered values; without an ID field it is appended as buffered, with no blob IDs.
        Wiersz nowy = m_bufor;
        IdBlobow bloby;
        if (id >= 0)
            czytajWiersz(refreshSql, nowy[size_t(id)], nowy, bloby);
        // The index the new row will take is the current count.
        emit przedWstawieniem(liczbaWierszy());
        m_wiersze.push_back(std::move(nowy));
        m_bloby.push_back(std::move(bloby));
        m_stan = Przegladanie;
        m_bufor.clear();
        m_biezacy = liczbaWierszy() - 1;
        emit poWstawieniu();
        przewinieto();
    } else if (m_stan == Edycja) {
        Wiersz &wiersz = m_wiersze[size_t(m_biezacy)];
        IdBlobow &bloby = m_bloby[size_t(m_biezacy)];
        // Zero changed rows means the old values in the where clause matched nothing.
        if (wykonajZWiersza(updateSql, m_bufor, wiersz, &bloby) == 0)
            throw brakWiersza();
        // The row takes the buffer before the refresh, so the refresh parameters bind the new
        // values.
        wiersz = m_bufor;
        // The blobs the update stored are known by the IDs the refresh reads.
        bloby.clear();
        const int id = indeksPola(QStringLiteral("ID"));
        if (id >= 0)
            czytajWiersz(refreshSql, wiersz[size_t(id)], wiersz, bloby);
        m_stan = Przegladanie;
        m_bufor.clear();
        emit wierszZmieniony(m_biezacy);
    }
}

// An insert adds no row until it is posted, so cancelling only drops the buffer. When the dataset
// is browsing or closed, this does nothing.
void Dataset::anuluj()
{
    if (m_stan == Wstawianie || m_stan == Edycja) {
        m_stan = Przegladanie;
        m_bufor.clear();
    }
}

void Dataset::usun()
{
    // A pending edit is dropped first, so deleting while editing loses the typed changes and
    // deletes the stored row.
    anuluj();
    if (m_stan == Zamkniety || m_biezacy < 0)
        throw BladBazy(QStringLiteral("Brak wiersza do usunięcia."));
    const Wiersz &wiersz = m_wiersze[size_t(m_biezacy)];
    if (wykonajZWiersza(deleteSql, wiersz, wiersz) == 0)
        throw brakWiersza();
    usunWiersz(m_biezacy);
    // usunWiersz skips the callback when no row is left, so the emptied dataset is announced here.
    if (m_biezacy == -1)
        przewinieto();
}

void Dataset::usunWiersz(int wiersz)
{
    emit przedUsunieciem(wiersz);
    m_wiersze.erase(m_wiersze.begin() + wiersz);
    m_bloby.erase(m_bloby.begin() + wiersz);
    // The row that took its place is current, or the new last one.
    const int poprzedni = m_biezacy;
    m_biezacy = m_wiersze.empty() ? -1 : std::min(poprzedni, liczbaWierszy() - 1);
    emit poUsunieciu();
    if (m_biezacy != -1)
        przewinieto();
}

// Returns true without reading when there is no text. ID is bound from id, other field names from
// wiersz, and the rest from the dataset's parameters. Only result columns named like a field are
// copied. When the query finds no row, the call returns false and leaves wiersz unchanged.
bool Dataset::czytajWiersz(const QStringList &sql, const QVariant &id, Wiersz &wiersz, IdBlobow &bloby)
{
    if (sql.isEmpty())
        return true;
    Zapytanie z(m_baza, sqlZLinii(sql));
    for (const QString &nazwa : z.parametry()) {
        const int p = indeksPola(nazwa);
        z.ustaw(nazwa, nazwa.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0 ? id : p >= 0 ? wiersz[size_t(p)] : parametr(nazwa));
    }
    z.wykonaj();
    if (!z.nastepny())
        return false;
    for (int k = 0; k < z.liczbaPol(); ++k) {
        const int p = indeksPola(z.pola()[size_t(k)].nazwa);
        if (p < 0)
            continue;
        wiersz[size_t(p)] = z.wartosc(k);
        if (z.pola()[size_t(k)].rodzaj == OpisPola::Blob) {
            // The vector is sized to all fields only when the result has a blob column; earlier
            // entries are kept.
            bloby.resize(m_pola.size());
            bloby[size_t(p)] = z.idBloba(k);
        }
    }
    return true;
}

void Dataset::odswiezWiersz()
{
    if (m_stan != Przegladanie || m_biezacy < 0)
        return;
    Wiersz &wiersz = m_wiersze[size_t(m_biezacy)];
    const int id = indeksPola(QStringLiteral("ID"));
    // Without an ID field, the refresh gets an invalid id.
    if (czytajWiersz(refreshSql, id >= 0 ? wiersz[size_t(id)] : QVariant(), wiersz, m_bloby[size_t(m_biezacy)]))
        emit wierszZmieniony(m_biezacy);
    else
        // Gone from the database: drop it here too.
        usunWiersz(m_biezacy);
}
