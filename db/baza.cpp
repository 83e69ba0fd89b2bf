#include "baza.h"

#include "firebird_wewn.h"
#include "zapytanie.h"

#include <QRegularExpression>

using namespace Firebird;

BladBazy::BladBazy(const QString &tekst, long kod) : std::runtime_error(tekst.toStdString()), m_tekst(tekst), m_kod(kod) {}

namespace fbw {

IMaster *master()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

BladBazy bladZeStatusu(const IStatus *status)
{
    char bufor[4096];
    master()->getUtilInterface()->formatStatus(bufor, sizeof bufor, const_cast<IStatus *>(status));
    const intptr_t *bledy = const_cast<IStatus *>(status)->getErrors();
    long kod = 0;
    if (bledy && bledy[0] == isc_arg_gds)
        kod = long(bledy[1]);
    return BladBazy(QString::fromUtf8(bufor).trimmed(), kod);
}

} // namespace fbw

bool SciezkaZdalna(const QString &sciezka)
{
    // "C:\..." is a Windows drive, not a host; a host may carry a port ("host/3050:").
    static const QRegularExpression host(QStringLiteral("^[^:/\\\\]{2,}(/[^:/\\\\]+)?:"));
    return host.match(sciezka).hasMatch();
}

Baza::Baza() = default;

Baza::~Baza()
{
    rozlacz();
    // Statements may outlive the connection (windows are freed after it at shutdown).
    for (Zapytanie *z : std::vector<Zapytanie *>(m_zapytania))
        z->odlaczOdBazy();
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
    rozlacz();
    const QByteArray sciezka = parametry.sciezka.toUtf8();
    const QByteArray uzytkownik = parametry.uzytkownik.toUtf8();
    const QByteArray haslo = parametry.haslo.toUtf8();
    const QByteArray zestaw = parametry.zestawZnakow.toUtf8();
    // A local path always goes to the embedded engine, a "host:path" always to the
    // network client, whatever servers run on this machine.
    const QByteArray dostawcy = SciezkaZdalna(parametry.sciezka) ? "Providers=Remote" : "Providers=Engine12";

    IAttachment *polaczenie = fbw::wywolaj([&](ThrowStatusWrapper *s) {
        IXpbBuilder *dpb = narzedzia()->getXpbBuilder(s, IXpbBuilder::DPB, nullptr, 0);
        struct Usun {
            IXpbBuilder *b;
            ~Usun() { b->dispose(); }
        } usun{dpb};
        dpb->insertString(s, isc_dpb_user_name, uzytkownik.constData());
        dpb->insertString(s, isc_dpb_password, haslo.constData());
        dpb->insertString(s, isc_dpb_lc_ctype, zestaw.constData());
        dpb->insertString(s, isc_dpb_config, dostawcy.constData());
        IProvider *dyspozytor = fbw::master()->getDispatcher();
        struct Zwolnij {
            IProvider *p;
            ~Zwolnij() { p->release(); }
        } zwolnij{dyspozytor};
        if (nowa) {
            dpb->insertInt(s, isc_dpb_sql_dialect, 3);
            dpb->insertString(s, isc_dpb_set_db_charset, "UTF8");
            dpb->insertInt(s, isc_dpb_page_size, 8192);
            return dyspozytor->createDatabase(s, sciezka.constData(), dpb->getBufferLength(s), dpb->getBuffer(s));
        }
        return dyspozytor->attachDatabase(s, sciezka.constData(), dpb->getBufferLength(s), dpb->getBuffer(s));
    });
    m_polaczenie = polaczenie;
    m_sciezka = parametry.sciezka;
    const QString nazwaZestawu = parametry.zestawZnakow.toUpper();
    m_zestawId = nazwaZestawu == u"UTF8" ? 4 : nazwaZestawu == u"UNICODE_FSS" ? 3 : 0;
    try {
        rozpocznijTransakcje();
    } catch (...) {
        rozlacz();
        throw;
    }
}

void Baza::rozpocznijTransakcje()
{
    m_transakcja = fbw::wywolaj([&](ThrowStatusWrapper *s) {
        IXpbBuilder *tpb = narzedzia()->getXpbBuilder(s, IXpbBuilder::TPB, nullptr, 0);
        struct Usun {
            IXpbBuilder *b;
            ~Usun() { b->dispose(); }
        } usun{tpb};
        tpb->insertTag(s, isc_tpb_read_committed);
        tpb->insertTag(s, isc_tpb_rec_version);
        tpb->insertTag(s, isc_tpb_nowait);
        tpb->insertTag(s, isc_tpb_write);
        return m_polaczenie->startTransaction(s, tpb->getBufferLength(s), tpb->getBuffer(s));
    });
}

void Baza::rozlacz()
{
    for (Zapytanie *z : m_zapytania)
        z->porzucUchwyty();
    // Failures here (a lost network, a dead server) leave nothing to undo: the handles are
    // released either way.
    if (m_transakcja) {
        try {
            fbw::wywolaj([&](ThrowStatusWrapper *s) { m_transakcja->rollback(s); });
            m_transakcja = nullptr;
        } catch (const BladBazy &) {
            m_transakcja->release();
            m_transakcja = nullptr;
        }
    }
    if (m_polaczenie) {
        try {
            fbw::wywolaj([&](ThrowStatusWrapper *s) { m_polaczenie->detach(s); });
            m_polaczenie = nullptr;
        } catch (const BladBazy &) {
            m_polaczenie->release();
            m_polaczenie = nullptr;
        }
    }
    m_sciezka.clear();
}

void Baza::usun()
{
    if (!polaczona())
        throw BladBazy(QStringLiteral("Brak połączenia z bazą danych."));
    for (Zapytanie *z : m_zapytania)
        z->porzucUchwyty();
    try {
        fbw::wywolaj([&](ThrowStatusWrapper *s) { m_transakcja->rollback(s); });
        m_transakcja = nullptr;
        fbw::wywolaj([&](ThrowStatusWrapper *s) { m_polaczenie->dropDatabase(s); });
        m_polaczenie = nullptr;
        m_sciezka.clear();
    } catch (const BladBazy &) {
        rozlacz();
        throw;
    }
}

bool Baza::polaczona() const
{
    return m_polaczenie != nullptr;
}

namespace {
void wymagajPolaczenia(const Baza &baza)
{
    if (!baza.polaczona())
        throw BladBazy(QStringLiteral("Brak połączenia z bazą danych."));
}
} // namespace

void Baza::zatwierdz()
{
    wymagajPolaczenia(*this);
    fbw::wywolaj([&](ThrowStatusWrapper *s) { m_transakcja->commit(s); });
    m_transakcja = nullptr;
    rozpocznijTransakcje();
}

void Baza::zatwierdzZachowujac()
{
    wymagajPolaczenia(*this);
    fbw::wywolaj([&](ThrowStatusWrapper *s) { m_transakcja->commitRetaining(s); });
}

void Baza::wycofajZachowujac()
{
    wymagajPolaczenia(*this);
    fbw::wywolaj([&](ThrowStatusWrapper *s) { m_transakcja->rollbackRetaining(s); });
}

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
