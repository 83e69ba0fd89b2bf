/*
 * Keeps the database account in params.cd. Reading starts from the defaults, decodes the whole
 * file through the codec and lays its name=value lines over them. Writing renders the lines in
 * Windows-1250, encodes them with the codec and replaces the file in one step. A missing or
 * undecodable file leaves the defaults in place. The lc_ctype line is written, but NalozParametry
 * does not read it, so the character set always comes from the defaults.
 */
#include "parametry_polaczenia.h"

#include "util/cp1250.h"
#include "util/kodek_cd.h"
#include "util/komunikat.h"

#include <QFile>
#include <QSaveFile>

namespace {
// The default password of Firebird installations made for this program.
constexpr char DomyslneHasloKontaBazy[] = "dovrapunk";

const QString NazwaUzytkownika = QStringLiteral("user_name");
const QString NazwaHasla = QStringLiteral("password");
const QString NazwaZestawu = QStringLiteral("lc_ctype");
} // namespace

QString SciezkaParametrowCd(const QString &katalogDanych)
{
    // The folder is prefixed as it stands, so it must end with a separator: "/dane/" gives
    // "/dane/params.cd".
    return katalogDanych + QStringLiteral("params.cd");
}

ParametryPolaczenia DomyslneParametryPolaczenia()
{
    ParametryPolaczenia p;
    p.uzytkownik = QStringLiteral("SYSDBA");
    // A variable that is set but empty still wins and yields an empty password.
    p.haslo = qEnvironmentVariableIsSet("TRAMBEL_DB_PASSWORD") ? qEnvironmentVariable("TRAMBEL_DB_PASSWORD")
                                                               : QString::fromLatin1(DomyslneHasloKontaBazy);
    p.zestawZnakow = QStringLiteral("UNICODE_FSS");
    return p;
}

ParametryPolaczenia CzytajParametryPolaczenia(TFunCData &kodek, const QString &katalogDanych)
{
    ParametryPolaczenia p = DomyslneParametryPolaczenia();
    QFile plik(SciezkaParametrowCd(katalogDanych));
    // A missing file is not an error: the defaults come back without a message.
    if (!plik.exists())
        return p;
    if (!plik.open(QIODevice::ReadOnly)) {
        Komunikat(QStringLiteral("Nie można odczytać pliku %1: %2").arg(plik.fileName(), plik.errorString()), IkonaBledu);
        return p;
    }
    // Dekoduj yields nothing on failure. The user is told only when the codec's error has a text.
    if (const std::optional<QByteArray> tresc = kodek.Dekoduj(plik.readAll()))
        NalozParametry(p, *tresc);
    else if (const QString tekst = TekstBledu(kodek.blad()); !tekst.isEmpty())
        Komunikat(tekst, IkonaBledu);
    return p;
}

QByteArray TrescParametrow(const ParametryPolaczenia &p)
{
    QString tekst;
    for (const auto &[nazwa, wartosc] : {std::pair{NazwaUzytkownika, p.uzytkownik}, {NazwaHasla, p.haslo}, {NazwaZestawu, p.zestawZnakow}})
        tekst += nazwa + u'=' + wartosc + QStringLiteral("\r\n");
    return NaCp1250(tekst);
}

void NalozParametry(ParametryPolaczenia &p, const QByteArray &tresc)
{
    // As a list of strings reads itself: CR LF or LF ends a line, the name is compared
    // without regard to case, the first occurrence counts.
    bool uzytkownik = false, haslo = false;
    // Splitting at LF and chopping one trailing CR accepts both line ends, so "password=x\r" reads
    // as "x".
    for (QString wiersz : ZCp1250(tresc).split(u'\n')) {
        if (wiersz.endsWith(u'\r'))
            wiersz.chop(1);
        // A line without '=' is skipped. The first '=' splits the line, so "password=a=b" gives
        // "a=b".
        const qsizetype rowna = wiersz.indexOf(u'=');
        if (rowna < 0)
            continue;
        const QString nazwa = wiersz.left(rowna);
        const QString wartosc = wiersz.mid(rowna + 1);
        // The flag is set even for an empty value, so "user_name=" followed by "user_name=ADMIN"
        // keeps the default user.
        if (!uzytkownik && nazwa.compare(NazwaUzytkownika, Qt::CaseInsensitive) == 0) {
            uzytkownik = true;
            if (!wartosc.isEmpty())
                p.uzytkownik = wartosc;
        } else if (!haslo && nazwa.compare(NazwaHasla, Qt::CaseInsensitive) == 0) {
            haslo = true;
            if (!wartosc.isEmpty())
                p.haslo = wartosc;
        }
    }
}

bool ZapiszParametryPolaczenia(const TFunCData &kodek, const QString &katalogDanych, const ParametryPolaczenia &parametry, QString *blad)
{
    // QSaveFile writes to a temporary file and replaces params.cd only on commit, so a failure at
    // any step leaves the old file as it was.
    QSaveFile plik(SciezkaParametrowCd(katalogDanych));
    // Owner-only before a byte is written: the scramble does not keep the account secret.
    const bool zapisany = plik.open(QIODevice::WriteOnly) && plik.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                          plik.write(kodek.Koduj(TrescParametrow(parametry))) >= 0 && plik.commit();
    if (!zapisany && blad)
        *blad = QStringLiteral("Nie można zapisać pliku %1: %2").arg(plik.fileName(), plik.errorString());
    return zapisany;
}
