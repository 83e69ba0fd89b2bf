/*
 * A minimal HTTPS server on localhost that plays the registry's SOAP search service in tests.
 * polaczenie takes each TLS socket and gives it a buffer in m_bufory. czytaj collects bytes until
 * the headers and the Content-Length body are complete, parses the envelope into a ZapytanieBIR
 * and records it in zapytania; unless milczy is set, it then writes one response and closes.
 * odpowiedz chooses the result by the body's method name, checking the key on login and the sid
 * header on search, and sends it as plain SOAP or wrapped in a multipart/related message.
 */
#include "serwer_bir.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QXmlStreamReader>

namespace {

const QString Usluga = QStringLiteral("http://CIS/BIR/PUBL/2014/07");
// A fixed boundary, used both in the Content-Type header and between the parts of the body.
const QByteArray Granica = QByteArrayLiteral("uuid:8c1b2f47-3a5e-4d6f-9b0a-1e2d3c4b5a69+id=1");

// Envelope element texts as the service escapes them, line breaks as character references.
QString Ucieczka(const QString &tekst)
{
    // The CR is written as a character reference because XML parsing turns a literal CR into a
    // line feed; the reference keeps it.
    return tekst.toHtmlEscaped().replace(u'\r', QStringLiteral("&#xD;"));
}

// Scans start elements only. Action gives akcja, and the first element after Body gives the
// method. The method's first child's full text, with entities decoded, becomes the parameter, and
// the scan stops there.
void CzytajKoperte(ZapytanieBIR &z)
{
    QXmlStreamReader xml(z.tresc);
    bool wCiele = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"Action") {
            // For example, ".../IUslugaBIRzewnPubl/Zaloguj" yields "Zaloguj".
            z.akcja = xml.readElementText().section(u'/', -1);
        } else if (xml.name() == u"Body") {
            wCiele = true;
        } else if (wCiele) {
            z.metoda = xml.name().toString();
            // A method element without a child leaves parametr empty.
            if (xml.readNextStartElement())
                z.parametr = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            return;
        }
    }
}

} // namespace

SerwerBIR::SerwerBIR(const QSslCertificate &certyfikat, const QSslKey &klucz, QObject *rodzic) : QObject(rodzic)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certyfikat);
    tls.setPrivateKey(klucz);
    // The server does not ask the client for a certificate.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_serwer.setSslConfiguration(tls);
    // QSslServer hands out QSslSocket objects, which lets polaczenie cast what it receives.
    connect(&m_serwer, &QTcpServer::pendingConnectionAvailable, this, &SerwerBIR::polaczenie);
}

bool SerwerBIR::uruchom(quint16 port)
{
    // Listens on the loopback address only; with port 0 the system picks a free port, and adres()
    // reads it back.
    return m_serwer.listen(QHostAddress::LocalHost, port);
}

QString SerwerBIR::adres() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_serwer.serverPort());
}

QStringList SerwerBIR::metody() const
{
    QStringList m;
    for (const ZapytanieBIR &z : zapytania)
        m << z.metoda;
    return m;
}

void SerwerBIR::polaczenie()
{
    while (m_serwer.hasPendingConnections()) {
        auto *gniazdo = static_cast<QSslSocket *>(m_serwer.nextPendingConnection());
        m_bufory.insert(gniazdo, {});
        connect(gniazdo, &QSslSocket::readyRead, this, [this, gniazdo] { czytaj(gniazdo); });
        connect(gniazdo, &QSslSocket::disconnected, this, [this, gniazdo] {
            m_bufory.remove(gniazdo);
            gniazdo->deleteLater();
        });
        // Reads at once in case bytes arrived before readyRead was connected.
        czytaj(gniazdo);
    }
}

void SerwerBIR::czytaj(QSslSocket *gniazdo)
{
    // operator[] creates an empty buffer for a socket that has none yet.
    QByteArray &bufor = m_bufory[gniazdo];
    bufor += gniazdo->readAll();
    const qsizetype koniecNaglowkow = bufor.indexOf("\r\n\r\n");
    if (koniecNaglowkow < 0)
        return;
    ZapytanieBIR z;
    const QList<QByteArray> linie = bufor.left(koniecNaglowkow).split('\n');
    // Starts at 1 to skip the request line; trimmed() removes the CR left by splitting on LF.
    for (qsizetype i = 1; i < linie.size(); ++i) {
        const qsizetype dwukropek = linie[i].indexOf(':');
        if (dwukropek > 0)
            z.naglowki.insert(linie[i].left(dwukropek).trimmed().toLower(), linie[i].mid(dwukropek + 1).trimmed());
    }
    // A missing Content-Length reads as 0, so the body is taken as empty.
    const qsizetype dlugosc = z.naglowki.value("content-length").toLongLong();
    // With headers ending at offset 100 and a length of 50, at least 154 bytes must be buffered
    // before the request is handled.
    if (bufor.size() < koniecNaglowkow + 4 + dlugosc)
        return;
    z.tresc = bufor.mid(koniecNaglowkow + 4, dlugosc);
    bufor.clear();
    CzytajKoperte(z);
    zapytania << z;
    // A silent server records the request but leaves the connection open without an answer.
    if (milczy)
        return;
    gniazdo->write(odpowiedz(z));
    // Each connection carries one request; the response also says Connection: close.
    gniazdo->disconnectFromHost();
}

QByteArray SerwerBIR::odpowiedz(const ZapytanieBIR &z) const
{
    QString wynik;
    // A request counts as known only when its Action names the same method as the body element,
    // and that method is one of the three below.
    bool znana = z.akcja == z.metoda;
    if (z.metoda == u"Zaloguj")
        wynik = z.parametr == klucz ? sid : QString();
    else if (z.metoda == u"DaneSzukajPodmioty")
        wynik = z.naglowki.value("sid") == sid.toUtf8() ? podmioty.value(z.parametr, dane) : QString();
    else if (z.metoda == u"Wyloguj")
        wynik = z.parametr == sid ? QStringLiteral("true") : QStringLiteral("false");
    else
        znana = false;

    QByteArray koperta;
    QByteArray status = "200 OK";
    if (znana) {
        koperta = QStringLiteral("<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" xmlns:a=\"http://www.w3.org/2005/08/addressing\">"
                                 "<s:Header><a:Action s:mustUnderstand=\"1\">%1/IUslugaBIRzewnPubl/%2Response</a:Action></s:Header>"
                                 "<s:Body><%2Response xmlns=\"%1\"><%2Result>%3</%2Result></%2Response></s:Body></s:Envelope>")
                      .arg(Usluga, z.metoda, Ucieczka(wynik))
                      .toUtf8();
    } else {
        // Anything unknown gets a SOAP fault with status 500, naming the action it received.
        status = "500 Internal Server Error";
        koperta = QStringLiteral("<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><s:Fault><s:Code><s:Value>s:Sender</s:Value>"
                                 "</s:Code><s:Reason><s:Text xml:lang=\"pl-PL\">Nieobsługiwana akcja %1</s:Text></s:Reason></s:Fault></s:Body></s:Envelope>")
                      .arg(Ucieczka(z.akcja))
                      .toUtf8();
    }

    QByteArray typ = "application/soap+xml; charset=utf-8";
    QByteArray tresc = koperta;
    // The envelope travels as the single part between two boundary lines; Content-Length below
    // counts the whole multipart body.
    if (wieloczesciowa) {
        typ = "multipart/related; type=\"application/xop+xml\"; start=\"<http://tempuri.org/0>\"; boundary=\"" + Granica +
              "\"; start-info=\"application/soap+xml\"";
        tresc = "--" + Granica + "\r\nContent-ID: <http://tempuri.org/0>\r\nContent-Transfer-Encoding: 8bit\r\n"
                "Content-Type: application/xop+xml;charset=utf-8;type=\"application/soap+xml\"\r\n\r\n" +
                koperta + "\r\n--" + Granica + "--\r\n";
    }
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + typ + "\r\nContent-Length: " + QByteArray::number(tresc.size()) +
           "\r\nConnection: close\r\n\r\n" + tresc;
}
