/*
 * Wraps a single Firebird attachment and its transaction behind Baza, and turns Firebird status
 * vectors into BladBazy exceptions that carry the engine's full message, primary error code and
 * SQLSTATE. otworz drops any previous connection, attaches or creates through the embedded engine
 * or the network client depending on the path, then starts a read-committed, no-wait transaction.
 * zatwierdz ends that transaction and starts the next, while the retaining commit and rollback
 * keep the same one.
 */
#include "baza.h"

#include "firebird_wewn.h"
#include "zapytanie.h"

#include <ibase.h>

#include <QRegularExpression>

#include <cstring>
#include <string>

using namespace Firebird;

BladBazy::BladBazy(const QString &tekst, long kod, const QString &sqlstate)
    : std::runtime_error(tekst.toStdString()), m_tekst(tekst), m_kod(kod), m_sqlstate(sqlstate)
{}

// The codes Firebird reports when another transaction holds or has changed the same record; with
// no-wait transactions these arrive at once.
bool BladBazy::konfliktZapisu() const
{
    return m_kod == isc_deadlock || m_kod == isc_lock_conflict || m_kod == isc_update_conflict;
}

namespace fbw {

IMaster *master()
{
    // The master interface is fetched once, on first use.
    static IMaster *m = fb_get_master_interface();
    return m;
}

namespace {

// formatStatus leaves out the messages that do not fit its buffer, so the buffer grows
// until a larger one gives no more text.
std::string formatujStatus(IStatus *status)
{
    IUtil *narzedzia = master()->getUtilInterface();
    auto formatuj = [&](size_t rozmiar) {
        std::string bufor(rozmiar, '\0');
        bufor.resize(narzedzia->formatStatus(bufor.data(), unsigned(rozmiar), status));
        return bufor;
    };
    constexpr size_t Pierwszy = 4096;
    constexpr size_t Najwiekszy = size_t(1) << 24;
    std::string tekst = formatuj(Pierwszy);
    // The size doubles from 8 KiB up to 16 MiB and stops when a larger buffer yields text of the
    // same length. E.g. 4096 gives 4000 characters, 8192 gives 5000, 16384 gives 5000 again, and
    // the 5000 text is kept.
    for (size_t rozmiar = 2 * Pierwszy; rozmiar <= Najwiekszy; rozmiar *= 2) {
        std::string pelniejszy = formatuj(rozmiar);
        if (pelniejszy.size() == tekst.size())
            break;
        tekst = std::move(pelniejszy);
    }
    return tekst;
}

} // namespace

BladBazy bladZeStatusu(const IStatus *status)
{
    auto *s = const_cast<IStatus *>(status);
    const intptr_t *bledy = s->getErrors();
    long kod = 0;
    // The primary code is taken only when the vector opens with an isc_arg_gds entry; otherwise it
    // stays 0.
    if (bledy && bledy[0] == isc_arg_gds)
        kod = long(bledy[1]);
    // Zero-filled and read up to 5 characters, so a status with no SQLSTATE gives an empty string.
    char sqlstate[6] = {};
    if (bledy)
        fb_sqlstate(sqlstate, bledy);
    return BladBazy(QString::fromStdString(formatujStatus(s)).trimmed(), kod,
                    QString::fromLatin1(sqlstate, qsizetype(strnlen(sqlstate, 5))));
}

} // namespace fbw

namespace {
// The page size of the databases the program creates.
constexpr int RozmiarStronyNowejBazy = 8192;
} // namespace

bool SciezkaZdalna(const QString &sciezka)
{
    // "C:\..." is a Windows drive, not a host; a host may carry a port ("host/3050:").
    static const QRegularExpression host(QStringLiteral("^[^:/\\\\]{2,}(/[^:/\\\\]+)?:"));
    return host.match(sciezka).hasMatch();
}

struct Baza::Uchwyty {
    Uchwyt<ITransaction> transakcja;
    Uchwyt<IAttachment> polaczenie;
};

Baza::Baza() : m_uchwyty(std::make_unique<Uchwyty>()), m_zycie(std::make_shared<int>(0)) {}

Baza::~Baza()
{
    rozlacz();
}

IAttachment *Baza::polaczenie() const
{
    return m_uchwyty->polaczenie.get();
}

ITransaction *Baza::transakcja() const
{
    return m_uchwyty->transakcja.get();
}

IUtil *Baza::narzedzia()
{
    return fbw::master()->getUtilInterface();
}

void Baza::polacz(const ParametryPolaczenia &parametry)
{
    otworz(parametry, false);
}

void Baza::utworz(const ParametryPolaczenia &parametry)
{
    otworz(parametry, true);
}

void Baza::otworz(const ParametryPolaczenia &parametry, bool nowa)
{
    // Any open database is released first, also when the new open then fails.
    rozlacz();
    const QByteArray sciezka = parametry.sciezka.toUtf8();
    const QByteArray uzytkownik = parametry.uzytkownik.toUtf8();
    const QByteArray haslo = parametry.haslo.toUtf8();
    const QByteArray zestaw = parametry.zestawZnakow.toUtf8();
    // A local path always goes to the embedded engine, a "host:path" always to the
    // network client, whatever servers run on this machine.
    const QByteArray dostawcy = SciezkaZdalna(parametry.sciezka) ? "Providers=Remote" : "Providers=Engine12";

    Uchwyt<IAttachment> polaczenie = fbw::wywolaj([&](ThrowStatusWrapper *s) {
        const Uchwyt<IXpbBuilder> dpb(narzedzia()->getXpbBuilder(s, IXpbBuilder::DPB, nullptr, 0));
        dpb->insertString(s, isc_dpb_user_name, uzytkownik.constData());
        dpb->insertString(s, isc_dpb_password, haslo.constData());
        dpb->insertString(s, isc_dpb_lc_ctype, zestaw.constData());
        dpb->insertString(s, isc_dpb_config, dostawcy.constData());
        const Uchwyt<IProvider> dyspozytor(fbw::master()->getDispatcher());
        // A new database gets the program's dialect, UTF8 as its default character set and the
        // page size above; an attach passes only the user, password, connection charset and
        // provider.
        if (nowa) {
            dpb->insertInt(s, isc_dpb_sql_dialect, fbw::Dialekt);
            dpb->insertString(s, isc_dpb_set_db_charset, "UTF8");
            dpb->insertInt(s, isc_dpb_page_size, RozmiarStronyNowejBazy);
            return Uchwyt(dyspozytor->createDatabase(s, sciezka.constData(), dpb->getBufferLength(s), dpb->getBuffer(s)));
        }
        return Uchwyt(dyspozytor->attachDatabase(s, sciezka.constData(), dpb->getBufferLength(s), dpb->getBuffer(s)));
    });
    m_uchwyty->polaczenie = std::move(polaczenie);
    m_sciezka = parametry.sciezka;
    const QString nazwaZestawu = parametry.zestawZnakow.toUpper();
    // Matched case-insensitively; any charset other than UTF8 and UNICODE_FSS gives 0.
    m_zestawId = nazwaZestawu == u"UTF8" ? fbw::ZestawUtf8 : nazwaZestawu == u"UNICODE_FSS" ? fbw::ZestawUnicodeFss : 0;
    // Counts every successful attach or create.
    ++m_numerPolaczenia;
    try {
        // If no transaction can be started the attachment is released too, so a failed open never
        // leaves a half-open connection.
        rozpocznijTransakcje();
    } catch (...) {
        rozlacz();
        throw;
    }
}

void Baza::rozpocznijTransakcje()
{
    m_uchwyty->transakcja = fbw::wywolaj([&](ThrowStatusWrapper *s) {
        const Uchwyt<IXpbBuilder> tpb(narzedzia()->getXpbBuilder(s, IXpbBuilder::TPB, nullptr, 0));
        // Read committed with record versions, no-wait on lock conflicts, and writes allowed.
        tpb->insertTag(s, isc_tpb_read_committed);
        tpb->insertTag(s, isc_tpb_rec_version);
        tpb->insertTag(s, isc_tpb_nowait);
        tpb->insertTag(s, isc_tpb_write);
        return Uchwyt(polaczenie()->startTransaction(s, tpb->getBufferLength(s), tpb->getBuffer(s)));
    });
}

void Baza::rozlacz()
{
    // Failures here (a lost network, a dead server) leave nothing to undo: the handles end
    // either way, what is uncommitted rolled back.
    m_uchwyty->transakcja.porzuc();
    m_uchwyty->polaczenie.porzuc();
    m_sciezka.clear();
}

void Baza::usun()
{
    // Nothing is attempted without an attachment.
    if (!polaczona())
        throw BladBazy(QStringLiteral("Brak połączenia z bazą danych."));
    try {
        fbw::wywolaj([&](ThrowStatusWrapper *s) {
            // The transaction is rolled back before the database is dropped. On failure everything
            // is released and the error rethrown.
            m_uchwyty->transakcja.zakoncz([&](ITransaction *t) { t->rollback(s); });
            m_uchwyty->polaczenie.zakoncz([&](IAttachment *p) { p->dropDatabase(s); });
        });
    } catch (const BladBazy &) {
        rozlacz();
        throw;
    }
    m_sciezka.clear();
}

bool Baza::polaczona() const
{
    return bool(m_uchwyty->polaczenie);
}

namespace {
void wymagajPolaczenia(const Baza &baza)
{
    // Commit and rollback need both the attachment and its transaction.
    if (!baza.polaczona() || !baza.transakcja())
        throw BladBazy(QStringLiteral("Brak połączenia z bazą danych."));
}
} // namespace

void Baza::zatwierdz()
{
    wymagajPolaczenia(*this);
    // After the commit a new transaction is started at once, so work can continue without another
    // call.
    m_uchwyty->transakcja.zakoncz([](ITransaction *t) { fbw::wywolaj([&](ThrowStatusWrapper *s) { t->commit(s); }); });
    rozpocznijTransakcje();
}

void Baza::zatwierdzZachowujac()
{
    wymagajPolaczenia(*this);
    // Commits while keeping the transaction, and what it has open, in place.
    fbw::wywolaj([&](ThrowStatusWrapper *s) { transakcja()->commitRetaining(s); });
}

void Baza::wycofajZachowujac()
{
    wymagajPolaczenia(*this);
    fbw::wywolaj([&](ThrowStatusWrapper *s) { transakcja()->rollbackRetaining(s); });
}

// Swallows only BladBazy, for use while another failure is being reported.
void Baza::wycofajPoBledzie() noexcept
{
    try {
        wycofajZachowujac();
    } catch (const BladBazy &) {
        // The failure being handled is what the user needs to hear about.
    }
}

int Baza::nastepnyId(const QString &generator)
{
    // The generator's name comes from the program, never from input.
    const QVariant id = JednaWartosc(*this, QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(generator));
    return id.toInt();
}
