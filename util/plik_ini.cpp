/*
 * Holds the options file in memory as an ordered list of sections, each an ordered list of
 * key/value pairs, and rewrites the whole file after a change. wczytaj replaces the contents from
 * disk. Readers look up names case-insensitively through znajdz and wartosc. Every setter goes
 * through zmieniono, which writes at once, or only marks a pending write while a Partia is open.
 * Partia counts nesting in m_partie, so only the outermost batch writes.
 */
#include "plik_ini.h"

#include <QFile>
#include <QSaveFile>

namespace {
bool rowne(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

PlikIni::PlikIni(QString sciezka) : m_sciezka(std::move(sciezka)) {}

void PlikIni::wczytaj()
{
    m_sekcje.clear();
    QFile plik(m_sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        return;
    const QString tekst = QString::fromUtf8(plik.readAll());
    Sekcja *biezaca = nullptr;
    // Trimming removes a trailing CR, so CR LF files are read too. It also drops spaces at the end
    // of a value; spaces right after '=' are kept.
    for (QString wiersz : tekst.split(u'\n')) {
        wiersz = wiersz.trimmed();
        if (wiersz.isEmpty() || wiersz.startsWith(u';'))
            continue;
        // A repeated header, in any case, continues the earlier section with that name.
        if (wiersz.startsWith(u'[') && wiersz.endsWith(u']')) {
            const QString nazwa = wiersz.mid(1, wiersz.size() - 2).trimmed();
            biezaca = znajdz(nazwa);
            if (!biezaca) {
                m_sekcje.push_back({nazwa, {}});
                biezaca = &m_sekcje.back();
            }
            continue;
        }
        const qsizetype rownosc = wiersz.indexOf(u'=');
        // Lines before the first section, and lines with nothing before '=', are skipped.
        if (!biezaca || rownosc <= 0)
            continue;
        const QString klucz = wiersz.left(rownosc).trimmed();
        const QString wartosc = wiersz.mid(rownosc + 1);
        // A repeated key keeps its first position and takes the last value.
        auto it = std::find_if(biezaca->wpisy.begin(), biezaca->wpisy.end(), [&](const auto &w) { return rowne(w.first, klucz); });
        if (it == biezaca->wpisy.end())
            biezaca->wpisy.emplace_back(klucz, wartosc);
        else
            it->second = wartosc;
    }
}

const PlikIni::Sekcja *PlikIni::znajdz(const QString &sekcja) const
{
    for (const Sekcja &s : m_sekcje)
        if (rowne(s.nazwa, sekcja))
            return &s;
    return nullptr;
}

PlikIni::Sekcja *PlikIni::znajdz(const QString &sekcja)
{
    // Reuses the const lookup; the cast is valid because *this is non-const here.
    return const_cast<Sekcja *>(std::as_const(*this).znajdz(sekcja));
}

const QString *PlikIni::wartosc(const QString &sekcja, const QString &klucz) const
{
    const Sekcja *s = znajdz(sekcja);
    if (!s)
        return nullptr;
    for (const auto &[k, w] : s->wpisy)
        if (rowne(k, klucz))
            return &w;
    return nullptr;
}

QString PlikIni::czytajTekst(const QString &sekcja, const QString &klucz, const QString &domyslna) const
{
    const QString *w = wartosc(sekcja, klucz);
    return w ? *w : domyslna;
}

int PlikIni::czytajLiczbe(const QString &sekcja, const QString &klucz, int domyslna) const
{
    const QString *w = wartosc(sekcja, klucz);
    if (!w)
        return domyslna;
    bool ok = false;
    // Surrounding spaces are allowed, but "12abc" is not an integer and gives the default.
    const int liczba = w->trimmed().toInt(&ok);
    return ok ? liczba : domyslna;
}

bool PlikIni::czytajBool(const QString &sekcja, const QString &klucz, bool domyslna) const
{
    return czytajLiczbe(sekcja, klucz, domyslna ? 1 : 0) != 0;
}

bool PlikIni::jestKlucz(const QString &sekcja, const QString &klucz) const
{
    return wartosc(sekcja, klucz) != nullptr;
}

QStringList PlikIni::klucze(const QString &sekcja) const
{
    QStringList wynik;
    if (const Sekcja *s = znajdz(sekcja))
        for (const auto &wpis : s->wpisy)
            wynik << wpis.first;
    return wynik;
}

QStringList PlikIni::wartosci(const QString &sekcja) const
{
    QStringList wynik;
    if (const Sekcja *s = znajdz(sekcja))
        for (const auto &wpis : s->wpisy)
            wynik << wpis.second;
    return wynik;
}

bool PlikIni::zapiszTekst(const QString &sekcja, const QString &klucz, const QString &wartosc)
{
    // A line break would split the entry; values are single lines.
    QString jednaLinia = wartosc;
    jednaLinia.replace(u'\r', u' ').replace(u'\n', u' ');
    Sekcja *s = znajdz(sekcja);
    if (!s) {
        // A new section goes to the end of the file and a new key to the end of its section; an
        // existing key keeps its place.
        m_sekcje.push_back({sekcja, {}});
        s = &m_sekcje.back();
    }
    auto it = std::find_if(s->wpisy.begin(), s->wpisy.end(), [&](const auto &w) { return rowne(w.first, klucz); });
    if (it == s->wpisy.end())
        s->wpisy.emplace_back(klucz, jednaLinia);
    else
        it->second = jednaLinia;
    return zmieniono();
}

bool PlikIni::zapiszLiczbe(const QString &sekcja, const QString &klucz, int wartosc)
{
    return zapiszTekst(sekcja, klucz, QString::number(wartosc));
}

bool PlikIni::zapiszBool(const QString &sekcja, const QString &klucz, bool wartosc)
{
    return zapiszTekst(sekcja, klucz, wartosc ? QStringLiteral("1") : QStringLiteral("0"));
}

bool PlikIni::usunSekcje(const QString &sekcja)
{
    // Removing a section that does not exist still counts as a change and writes the file.
    std::erase_if(m_sekcje, [&](const Sekcja &s) { return rowne(s.nazwa, sekcja); });
    return zmieniono();
}

bool PlikIni::zmieniono()
{
    // Inside a batch the change is only marked as pending and reported as successful; the real
    // result comes from Partia::zatwierdz.
    if (m_partie > 0) {
        m_oczekujaca = true;
        return true;
    }
    return zapiszNaDysk();
}

bool PlikIni::zapiszNaDysk()
{
    // Cleared before writing, because the whole file is rewritten on the next change anyway.
    m_oczekujaca = false;
    QByteArray tekst;
    for (const Sekcja &s : m_sekcje) {
        tekst += '[' + s.nazwa.toUtf8() + "]\n";
        for (const auto &[klucz, wartosc] : s.wpisy)
            tekst += klucz.toUtf8() + '=' + wartosc.toUtf8() + '\n';
        tekst += '\n';
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file intact.
    QSaveFile plik(m_sciezka);
    if (!plik.open(QIODevice::WriteOnly) || plik.write(tekst) != tekst.size() || !plik.commit()) {
        m_blad = QStringLiteral("Nie można zapisać pliku '%1': %2").arg(m_sciezka, plik.errorString());
        return false;
    }
    // On success the last error is cleared, so blad() always describes the most recent write.
    m_blad.clear();
    return true;
}

PlikIni::Partia::Partia(PlikIni &plik) : m_plik(plik)
{
    ++m_plik.m_partie;
}

bool PlikIni::Partia::zatwierdz()
{
    // A second call, such as the destructor after an explicit zatwierdz, must not decrement the
    // nesting count again.
    if (m_zatwierdzona)
        return m_plik.m_blad.isEmpty();
    m_zatwierdzona = true;
    // An inner batch only decrements the count. Likewise, when nothing is pending, no write
    // happens and the previous write's result is reported.
    if (--m_plik.m_partie > 0 || !m_plik.m_oczekujaca)
        return m_plik.m_blad.isEmpty();
    return m_plik.zapiszNaDysk();
}

PlikIni::Partia::~Partia()
{
    // The destructor's result is discarded; call zatwierdz explicitly to learn whether the write
    // succeeded.
    zatwierdz();
}
