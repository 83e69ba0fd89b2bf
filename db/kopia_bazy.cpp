#include "kopia_bazy.h"

#include "firebird_wewn.h"
#include "zapytanie.h"

#include <ibase.h>

#include <QThread>

using namespace Firebird;

namespace {

Uchwyt<IXpbBuilder> budowniczy(ThrowStatusWrapper *s, unsigned rodzaj)
{
    return Uchwyt(Baza::narzedzia()->getXpbBuilder(s, rodzaj, nullptr, 0));
}

// A local path always goes to the embedded engine, a server always over TCP, whatever
// servers run on this machine.
QByteArray dostawcy(const ParametryUslugi &u)
{
    return u.zdalny ? "Providers=Remote" : "Providers=Engine12";
}

Uchwyt<IService> polaczZUslugami(const ParametryUslugi &u)
{
    const QByteArray nazwa = (u.zdalny ? u.serwer + QStringLiteral(":service_mgr") : QStringLiteral("service_mgr")).toUtf8();
    return fbw::wywolaj([&](ThrowStatusWrapper *s) {
        const Uchwyt<IXpbBuilder> spb = budowniczy(s, IXpbBuilder::SPB_ATTACH);
        spb->insertString(s, isc_spb_user_name, u.uzytkownik.toUtf8().constData());
        spb->insertString(s, isc_spb_password, u.haslo.toUtf8().constData());
        spb->insertString(s, isc_spb_config, dostawcy(u).constData());
        // File names travel as UTF-8 whatever the server's own code page.
        spb->insertTag(s, isc_spb_utf8_filename);
        const Uchwyt<IProvider> dyspozytor(fbw::master()->getDispatcher());
        return Uchwyt(dyspozytor->attachServiceManager(s, nazwa.constData(), spb->getBufferLength(s), spb->getBuffer(s)));
    });
}

// Reads the running service's output one line per call until it ends; a failed service
// reports its error through the last call.
void czytajWyjscie(IService *usluga, const WierszUslugi &wiersz)
{
    const unsigned char pytanie[] = {isc_info_svc_line};
    // The length travels as 16 bits: 64 KiB would arrive as 0.
    std::vector<unsigned char> bufor(32 * 1024);
    for (bool dalej = true; dalej;) {
        fbw::wywolaj(
            [&](ThrowStatusWrapper *s) { usluga->query(s, 0, nullptr, sizeof pytanie, pytanie, unsigned(bufor.size()), bufor.data()); });
        dalej = false;
        for (const unsigned char *p = bufor.data(), *koniec = p + bufor.size(); p < koniec && *p != isc_info_end;) {
            const unsigned char znacznik = *p++;
            if (znacznik == isc_info_truncated || znacznik == isc_info_data_not_ready || znacznik == isc_info_svc_timeout) {
                dalej = true;
                continue;
            }
            if (znacznik != isc_info_svc_line || koniec - p < 2)
                break;
            const unsigned dlugosc = unsigned(p[0]) | unsigned(p[1]) << 8;
            p += 2;
            if (dlugosc == 0 || dlugosc > unsigned(koniec - p))
                break;
            wiersz(QString::fromUtf8(reinterpret_cast<const char *>(p), int(dlugosc)));
            p += dlugosc;
            dalej = true;
        }
    }
}

void uruchom(const ParametryUslugi &u, const std::function<void(ThrowStatusWrapper *, IXpbBuilder *)> &zadanie, const WierszUslugi &wiersz)
{
    Uchwyt<IService> usluga = polaczZUslugami(u);
    fbw::wywolaj([&](ThrowStatusWrapper *s) {
        const Uchwyt<IXpbBuilder> spb = budowniczy(s, IXpbBuilder::SPB_START);
        zadanie(s, spb.get());
        usluga->start(s, spb->getBufferLength(s), spb->getBuffer(s));
    });
    // The service ends with its output; only then is it detached.
    czytajWyjscie(usluga.get(), wiersz);
    fbw::wywolaj([&](ThrowStatusWrapper *s) { usluga.zakoncz([&](IService *u) { u->detach(s); }); });
}

void odtworz(const ParametryUslugi &u, const QString &plik, const QString &baza, const WierszUslugi &wiersz)
{
    uruchom(
        u,
        [&](ThrowStatusWrapper *s, IXpbBuilder *spb) {
            spb->insertTag(s, isc_action_svc_restore);
            spb->insertString(s, isc_spb_bkp_file, plik.toUtf8().constData());
            spb->insertString(s, isc_spb_dbname, baza.toUtf8().constData());
            spb->insertInt(s, isc_spb_options, isc_spb_res_replace);
            spb->insertTag(s, isc_spb_verbose);
        },
        wiersz);
}

ParametryPolaczenia polaczenieZ(const ParametryUslugi &u, const QString &baza)
{
    ParametryPolaczenia p;
    p.sciezka = u.zdalny ? u.serwer + u':' + baza : baza;
    p.uzytkownik = u.uzytkownik;
    p.haslo = u.haslo;
    return p;
}

// Right after a restore service has ended, a server may hold the database it left shut
// down (single user) a moment longer, and an attachment is refused: it is tried again for
// a while. A database that is not there fails at once.
void polaczPoOdtworzeniu(Baza &baza, const ParametryUslugi &u, const QString &sciezka)
{
    for (int proba = 1;; ++proba) {
        try {
            baza.polacz(polaczenieZ(u, sciezka));
            return;
        } catch (const BladBazy &b) {
            if (b.kod() == isc_io_error || proba == 60)
                throw;
        }
        QThread::msleep(50);
    }
}

// Drops the scratch database; false when it cannot (it may not exist at all).
bool usunBaze(const ParametryUslugi &u, const QString &baza) noexcept
{
    try {
        Baza robocza;
        polaczPoOdtworzeniu(robocza, u, baza);
        robocza.usun();
        return true;
    } catch (const BladBazy &) {
        return false;
    }
}

// A restore brings the database online only as its very last step. A backup file cut
// short ends the service without an error, but leaves the database shut down (single
// user): it is dropped through the same, only allowed, attachment.
void sprawdzOdtworzona(const ParametryUslugi &u, const QString &baza)
{
    Baza odtworzona;
    polaczPoOdtworzeniu(odtworzona, u, baza);
    if (JednaWartosc(odtworzona, QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE")).toInt() == 0)
        return;
    try {
        odtworzona.usun();
    } catch (const BladBazy &) {
        // What the user needs to hear is why the restore stopped.
    }
    throw BladBazy(QStringLiteral("Odtwarzanie nie doszło do końca: plik kopii jest niekompletny lub uszkodzony."));
}

} // namespace

QString BazaRobocza(const QString &baza)
{
    return baza + QStringLiteral(".odtwarzanie");
}

void WykonajKopie(const ParametryUslugi &uslugi, const QString &plik, const WierszUslugi &wiersz)
{
    uruchom(
        uslugi,
        [&](ThrowStatusWrapper *s, IXpbBuilder *spb) {
            spb->insertTag(s, isc_action_svc_backup);
            spb->insertString(s, isc_spb_dbname, uslugi.baza.toUtf8().constData());
            spb->insertString(s, isc_spb_bkp_file, plik.toUtf8().constData());
            spb->insertTag(s, isc_spb_verbose);
        },
        wiersz);
}

void OdtworzBaze(const ParametryUslugi &uslugi, const QString &plik, const WierszUslugi &wiersz, const WierszUslugi &etap)
{
    const QString robocza = BazaRobocza(uslugi.baza);
    etap(QStringLiteral("Sprawdzenie kopii: odtworzenie do bazy roboczej %1").arg(robocza));
    try {
        odtworz(uslugi, plik, robocza, wiersz);
        sprawdzOdtworzona(uslugi, robocza);
    } catch (const BladBazy &) {
        usunBaze(uslugi, robocza);
        throw;
    }
    etap(QStringLiteral("Kopia jest poprawna. Odtworzenie bazy danych %1").arg(uslugi.baza));
    try {
        odtworz(uslugi, plik, uslugi.baza, wiersz);
    } catch (const BladBazy &e) {
        // The scratch database is a complete copy: kept, so the data is not lost.
        throw BladBazy(e.tekst() + QStringLiteral("\nOdtworzona kopia pozostała w bazie %1").arg(robocza), e.kod());
    }
    if (!usunBaze(uslugi, robocza))
        etap(QStringLiteral("Nie udało się usunąć bazy roboczej %1").arg(robocza));
}
