#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSslServer>
#include <QString>

class QSslCertificate;
class QSslKey;
class QSslSocket;

// One request as the service saw it.
struct ZapytanieBIR {
    QMap<QByteArray, QByteArray> naglowki; // names in lower case
    QByteArray tresc;
    QString akcja;    // wsa:Action after ".../IUslugaBIRzewnPubl/"
    QString metoda;   // the body's element
    QString parametr; // the text of its parameter, entities decoded, trimmed
};

// The registry's search service on 127.0.0.1 over HTTPS, answering as the real one does:
// a multipart/related body with the SOAP envelope in one part, the result's XML escaped
// into the result element, a fault for an action it does not know. Silent, it takes
// requests and never answers.
class SerwerBIR : public QObject {
    Q_OBJECT
public:
    SerwerBIR(const QSslCertificate &certyfikat, const QSslKey &klucz, QObject *rodzic = nullptr);

    // Listens on the port (0: any free one); false when it cannot.
    bool uruchom(quint16 port = 0);
    QString adres() const; // "https://127.0.0.1:<port>"

    bool milczy = false;
    bool wieloczesciowa = true;
    QString klucz = QStringLiteral("0d3e8b1f7c2a4e9d5b60"); // the user key it accepts
    QString sid = QStringLiteral("Sesja0123456789abcde");   // given on login
    QString dane;                                           // the search result's XML
    QMap<QString, QString> podmioty;                        // by identifier, before `dane`

    QList<ZapytanieBIR> zapytania;
    QStringList metody() const;

private:
    void polaczenie();
    void czytaj(QSslSocket *gniazdo);
    QByteArray odpowiedz(const ZapytanieBIR &zapytanie) const;

    // Before the server, whose sockets still report their disconnection when it goes.
    QMap<QSslSocket *, QByteArray> m_bufory;
    QSslServer m_serwer;
};
