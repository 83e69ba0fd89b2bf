#pragma once

#include "protokol_bir.h"
#include "ustawienia_bir.h"

#include "util/blad_tekstu.h"

#include <QByteArray>
#include <QList>
#include <QSslConfiguration>
#include <QString>

#include <memory>
#include <optional>

class QNetworkAccessManager;

// A lookup that brought no answer: no connection, a certificate refused, an HTTP error,
// the time-out, a refused login, an empty result. The text is Polish, for the user.
class BladBIR : public BladTekstu {
public:
    using BladTekstu::BladTekstu;
};

// The registry's three calls over HTTPS. Each call waits for its answer in a local event
// loop for at most the set time-out; meanwhile the windows keep painting and the user's
// input is dropped (BlokadaWejscia). Cookies live as long as the client.
class KlientBIR {
public:
    explicit KlientBIR(const UstawieniaBIR &ustawienia = {});
    ~KlientBIR();
    KlientBIR(const KlientBIR &) = delete;
    KlientBIR &operator=(const KlientBIR &) = delete;

    void ustaw(const UstawieniaBIR &ustawienia);
    const UstawieniaBIR &ustawienia() const { return m_ustawienia; }

    // A session of its own: login, search, logout. The answer has at least one value
    // (an error of the registry comes as "ErrorMessagePl"); anything else throws BladBIR.
    // A login without a 20-character session id sends no search and no logout.
    OdpowiedzBIR SzukajPodmiotu(const QString &rodzaj, const QString &identyfikator);
    QString BirZaloguj();
    OdpowiedzBIR BirSzukaj(const QString &sid, const QString &rodzaj, const QString &identyfikator);
    void BirWyloguj(const QString &sid);
    // One POST to the production address; the answer's body. Throws BladBIR when the
    // exchange fails (no connection, TLS, HTTP error, time-out).
    QByteArray BirWywolaj(const QString &metoda, const QString &sid, const QString &parametr, const QString &wartoscXml);

private:
    UstawieniaBIR m_ustawienia;
    // The system's authorities and those of the setting; null when the setting names no
    // certificates.
    std::optional<QSslConfiguration> m_tls;
    std::unique_ptr<QNetworkAccessManager> m_siec;
};
