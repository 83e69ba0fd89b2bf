/*
 * Keeps one log file open for the run in a file-level pointer and writes each reported failure to
 * it as a timestamped block, then optionally shows a dialog. OtworzDziennik sets or clears that
 * pointer, and RaportBledu checks it, so reporting also works with no log open. A BladOperacji
 * carries several entries, and its overload reports them one by one in order.
 */
#include "raport_bledu.h"

#include "komunikat.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <memory>

namespace {

std::unique_ptr<QFile> dziennik;

// White space and control characters off both ends; inner line breaks stay.
QString przytnij(const QString &tekst)
{
    qsizetype poczatek = 0;
    qsizetype koniec = tekst.size();
    // Anything at or below U+0020 counts, so control characters are trimmed along with Unicode
    // spaces.
    auto zbedny = [](QChar c) { return c.unicode() <= 0x20 || c.isSpace(); };
    while (poczatek < koniec && zbedny(tekst[poczatek]))
        ++poczatek;
    while (koniec > poczatek && zbedny(tekst[koniec - 1]))
        --koniec;
    return tekst.mid(poczatek, koniec - poczatek);
}

void zapiszWiersz(const QString &tekst)
{
    QString t = tekst;
    // CR LF and lone CR are first turned into LF, so every line ends up written with CR LF
    // whatever its source used.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString &wiersz : t.split(u'\n')) {
        dziennik->write(wiersz.toUtf8());
        dziennik->write("\r\n");
    }
    // Together with the Unbuffered open, each report reaches disk before the call returns.
    dziennik->flush();
}

} // namespace

bool OtworzDziennik(const QString &sciezka, QString *blad)
{
    auto plik = std::make_unique<QFile>(sciezka);
    if (!plik->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        if (blad)
            *blad = QStringLiteral("Nie można utworzyć pliku dziennika '%1': %2").arg(sciezka, plik->errorString());
        // A failed open also closes any earlier log, so reports then only show their dialogs.
        dziennik.reset();
        return false;
    }
    dziennik = std::move(plik);
    return true;
}

void ZamknijDziennik()
{
    dziennik.reset();
}

bool DziennikOtwarty()
{
    return dziennik != nullptr;
}

void RaportBledu(const QString &tag, const QString &komunikat, const QString &kontekst, bool pokaz)
{
    if (dziennik) {
        const QString czas = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy  HH:mm:ss"));
        zapiszWiersz(QStringLiteral("-- %1  [%2]").arg(czas, tag));
        zapiszWiersz(przytnij(komunikat));
        const QString opis = przytnij(kontekst);
        if (!opis.isEmpty()) {
            zapiszWiersz(QStringLiteral("----  desc  ----"));
            zapiszWiersz(opis);
        }
        // An empty line separates one report's block from the next.
        zapiszWiersz(QString());
    }
    if (pokaz)
        Komunikat(komunikat, IkonaBledu, PrzyciskOK, QStringLiteral("Błąd: ") + tag);
}

BladOperacji::BladOperacji(std::vector<Wpis> wpisy)
    : std::runtime_error(wpisy.empty() ? std::string() : wpisy.front().tekst.toStdString()), m_wpisy(std::move(wpisy))
{}

BladOperacji::BladOperacji(const QString &tag, const QString &tekst, const QString &kontekst)
    : BladOperacji(std::vector<Wpis>{{tag, tekst, kontekst}})
{}

void RaportBledu(const BladOperacji &blad, bool pokaz)
{
    for (const BladOperacji::Wpis &w : blad.wpisy())
        RaportBledu(w.tag, w.tekst, w.kontekst, pokaz);
}
