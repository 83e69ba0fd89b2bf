/*
 * Keeps one running copy of the program per user and data folder, using a local socket named after
 * both. JednaInstancja first tries to reach an existing copy. If one answers, it may send that
 * copy a switch request and tells the caller not to start; otherwise it becomes the server itself.
 * odbierz reads incoming connections and emits przelacz for each exact request line.
 */
#include "jedna_instancja.h"

#include "util/komunikat.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace {
const QByteArray Prosba = "przelacz\n";
constexpr int CzasOczekiwania = 1000; // ms
} // namespace

QString NazwaInstancji(const QString &katalogDanych)
{
    // The home folder and the cleaned data path are hashed so the name has a fixed length:
    // "Trambel-" plus the first 16 hex digits of the SHA-1. Different data folders therefore give
    // different names.
    const QByteArray klucz = (QDir::homePath() + u'|' + QDir::cleanPath(katalogDanych)).toUtf8();
    return QStringLiteral("Trambel-") + QString::fromLatin1(QCryptographicHash::hash(klucz, QCryptographicHash::Sha1).toHex().left(16));
}

StrazInstancji::StrazInstancji(const QString &nazwa, QObject *rodzic) : QObject(rodzic), m_nazwa(nazwa) {}

StrazInstancji::~StrazInstancji() = default;

bool StrazInstancji::JednaInstancja()
{
    QLocalSocket inna;
    inna.connectToServer(m_nazwa);
    // An answer within one second means another copy is running, and this start returns false
    // whatever the user replies.
    if (inna.waitForConnected(CzasOczekiwania)) {
        if (Komunikat(QStringLiteral("Ten program jest już uruchomiony. Przełączyć?"), IkonaPytania, PrzyciskTak | PrzyciskNie) ==
            WynikTak) {
            inna.write(Prosba);
            inna.waitForBytesWritten(CzasOczekiwania);
        }
        inna.disconnectFromServer();
        return false;
    }

    m_serwer = new QLocalServer(this);
    // UserAccessOption limits the socket to the current user.
    m_serwer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_serwer->listen(m_nazwa)) {
        // Nobody answered, so the name is left over from a program that ended abnormally.
        QLocalServer::removeServer(m_nazwa);
        m_serwer->listen(m_nazwa);
    }
    connect(m_serwer, &QLocalServer::newConnection, this, &StrazInstancji::odbierz);
    return true;
}

void StrazInstancji::odbierz()
{
    // Each pending connection gets its own reader, and the socket deletes itself once the other
    // side disconnects.
    while (QLocalSocket *gniazdo = m_serwer->nextPendingConnection()) {
        auto czytaj = [this, gniazdo] {
            if (gniazdo->canReadLine() && gniazdo->readLine() == Prosba)
                emit przelacz();
        };
        connect(gniazdo, &QLocalSocket::readyRead, this, czytaj);
        connect(gniazdo, &QLocalSocket::disconnected, gniazdo, &QObject::deleteLater);
        czytaj(); // the request may have arrived with the connection
    }
}
