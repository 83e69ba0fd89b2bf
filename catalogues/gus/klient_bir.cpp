/*
 * A client for the GUS registry's SOAP service. One lookup is a login, a search and a logout, and
 * each is a blocking POST. BirWywolaj sends every call with the TLS settings prepared by ustaw and
 * waits in a local event loop with input blocked. It turns a timeout, a rejected certificate, an
 * HTTP error or a connection failure into a BladBIR. The session ID from the login is sent in the
 * "sid" header of the search and in the logout's parameter.
 */
#include "klient_bir.h"

#include "util/blokada_wejscia.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace {

// A login answer counts as a session only at exactly this length; any other length, empty
// included, is treated as refused.
constexpr qsizetype DlugoscSesji = 20;

QString OpisBledowTls(const QList<QSslError> &bledy)
{
    QStringList opisy;
    for (const QSslError &b : bledy)
        opisy << b.errorString();
    return opisy.join(QStringLiteral("; "));
}

} // namespace

KlientBIR::KlientBIR(const UstawieniaBIR &ustawienia) : m_siec(std::make_unique<QNetworkAccessManager>())
{
    ustaw(ustawienia);
}

KlientBIR::~KlientBIR() = default;

void KlientBIR::ustaw(const UstawieniaBIR &ustawienia)
{
    m_ustawienia = ustawienia;
    // Starting again from the defaults means a changed certificate file does not keep certificates
    // from earlier settings.
    m_tls = QSslConfiguration::defaultConfiguration();
    if (!ustawienia.zaufaneCertyfikaty.isEmpty()) {
        const QList<QSslCertificate> zaufane = QSslCertificate::fromPath(ustawienia.zaufaneCertyfikaty);
        // A file with no certificates leaves m_tls empty instead of falling back to the defaults,
        // so every later call fails with a message naming the file.
        if (zaufane.isEmpty())
            m_tls.reset();
        else
            m_tls->setCaCertificates(QSslConfiguration::systemCaCertificates() + zaufane);
    }
}

OdpowiedzBIR KlientBIR::SzukajPodmiotu(const QString &rodzaj, const QString &identyfikator)
{
    const QString sid = BirZaloguj();
    if (sid.size() != DlugoscSesji)
        throw BladBIR(QStringLiteral("Usługa GUS odmówiła zalogowania (klucz użytkownika nie został przyjęty)."));
    const OdpowiedzBIR odpowiedz = BirSzukaj(sid, rodzaj, identyfikator);
    try {
        BirWyloguj(sid);
    } catch (const BladBIR &) {
        // The answer is in; an unfinished session ends at the service on its own.
    }
    // Checked only after the logout, so the session is closed even when the search finds nothing.
    if (odpowiedz.isEmpty())
        throw BladBIR(QStringLiteral("Usługa GUS nie zwróciła danych."));
    return odpowiedz;
}

QString KlientBIR::BirZaloguj()
{
    const QByteArray odpowiedz = BirWywolaj(QStringLiteral("Zaloguj"), {}, QStringLiteral("pKluczUzytkownika"), TekstXml(m_ustawienia.kluczUzytkownika));
    return BirWartoscElementu(odpowiedz, QStringLiteral("ZalogujResult"));
}

OdpowiedzBIR KlientBIR::BirSzukaj(const QString &sid, const QString &rodzaj, const QString &identyfikator)
{
    const QByteArray odpowiedz =
        BirWywolaj(QStringLiteral("DaneSzukajPodmioty"), sid, QStringLiteral("pParametryWyszukiwania"), BirParametrySzukania(rodzaj, identyfikator));
    return BirParsujDane(BirWartoscElementu(odpowiedz, QStringLiteral("DaneSzukajPodmiotyResult")));
}

void KlientBIR::BirWyloguj(const QString &sid)
{
    BirWywolaj(QStringLiteral("Wyloguj"), {}, QStringLiteral("pIdentyfikatorSesji"), TekstXml(sid));
}

QByteArray KlientBIR::BirWywolaj(const QString &metoda, const QString &sid, const QString &parametr, const QString &wartoscXml)
{
    if (!m_tls)
        throw BladBIR(QStringLiteral("Plik zaufanych certyfikatów „%1” nie zawiera żadnego certyfikatu.").arg(m_ustawienia.zaufaneCertyfikaty));

    QNetworkRequest zapytanie(QUrl(m_ustawienia.adresProdukcyjny + QLatin1String(SciezkaUslugiBIR)));
    zapytanie.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/soap+xml; charset=utf-8"));
    zapytanie.setRawHeader("Content-Encoding", "utf-8");
    zapytanie.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    if (!sid.isEmpty())
        zapytanie.setRawHeader("sid", sid.toUtf8());
    zapytanie.setSslConfiguration(*m_tls);

    std::unique_ptr<QNetworkReply> odpowiedz(m_siec->post(zapytanie, BirKoperta(metoda, parametr, wartoscXml, m_ustawienia.adresTestowy)));
    QList<QSslError> bledyTls;
    // TLS errors are only recorded, not ignored, so the reply fails and they are reported after
    // the loop.
    QObject::connect(odpowiedz.get(), &QNetworkReply::sslErrors, [&bledyTls](const QList<QSslError> &bledy) { bledyTls = bledy; });
    bool czasMinal = false;
    QTimer limit;
    limit.setSingleShot(true);
    // The abort finishes the reply with an error, which ends the loop; czasMinal tells this case
    // apart from other failures.
    QObject::connect(&limit, &QTimer::timeout, [&] {
        czasMinal = true;
        odpowiedz->abort();
    });
    QEventLoop petla;
    QObject::connect(odpowiedz.get(), &QNetworkReply::finished, &petla, &QEventLoop::quit);
    // limitCzasu is in seconds; for example 30 gives 30000 ms.
    limit.start(m_ustawienia.limitCzasu * 1000);
    // A reply that has already finished would never emit finished again, so the loop runs only
    // when it is still pending.
    if (!odpowiedz->isFinished()) {
        BlokadaWejscia blokada;
        petla.exec();
    }
    limit.stop();

    if (odpowiedz->error() == QNetworkReply::NoError)
        return odpowiedz->readAll();
    // A status of 0 means no HTTP answer arrived. The timeout is checked first because the abort
    // is what made the reply fail.
    const int statusHttp = odpowiedz->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (czasMinal)
        throw BladBIR(QStringLiteral("Usługa GUS nie odpowiedziała w ciągu %1 s.").arg(m_ustawienia.limitCzasu));
    if (!bledyTls.isEmpty())
        throw BladBIR(QStringLiteral("Certyfikat usługi GUS nie został przyjęty: %1").arg(OpisBledowTls(bledyTls)));
    if (statusHttp != 0)
        throw BladBIR(QStringLiteral("Usługa GUS odpowiedziała błędem HTTP %1.").arg(statusHttp));
    throw BladBIR(QStringLiteral("Brak połączenia z usługą GUS: %1").arg(odpowiedz->errorString()));
}
