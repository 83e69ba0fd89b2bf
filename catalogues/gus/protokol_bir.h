#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The registry's search service (REGON, contract BIR 1.1): SOAP 1.2 envelopes going out
// and the answers coming back. No network here; KlientBIR does the exchange.

// Path of the service on both the production and the test host.
inline constexpr char SciezkaUslugiBIR[] = "/wsBIR/UslugaBIRzewnPubl.svc";

// "Nip" and "Krs" of 10 characters, "Regon" of 9 or 14, after every "-" and " " is
// removed from the identifier (in place). Only the length is checked; any other kind fails.
bool PoprawnyIdentyfikator(const QString &rodzaj, QString &identyfikator);

// The request body: UTF-8 with its byte-order mark, CR LF lines. wartoscXml goes in as
// markup; texts inside it must already be escaped (TekstXml). wsa:To names adresTestowy.
QByteArray BirKoperta(const QString &metoda, const QString &parametr, const QString &wartoscXml, const QString &adresTestowy);
// The search parameter: one element of the data-contract namespace named after the kind.
QString BirParametrySzukania(const QString &rodzaj, const QString &identyfikator);
QString TekstXml(const QString &tekst);

// The text of the first element with this local name in the answer's SOAP envelope,
// decoded; the envelope is the whole body or a part of a multipart/related body.
// Empty when the element is missing or the envelope is no XML.
QString BirWartoscElementu(const QByteArray &odpowiedz, const QString &nazwa);

struct PoleBIR {
    QString nazwa;
    QString wartosc;
    bool operator==(const PoleBIR &) const = default;
};
// Names and values in document order.
using OdpowiedzBIR = QList<PoleBIR>;

// The first value of this name; empty when there is none.
QString WartoscPola(const OdpowiedzBIR &odpowiedz, const QString &nazwa);

// The children of the first "dane" element under the document element of the search
// result. A text that breaks off keeps the pairs read before the break.
OdpowiedzBIR BirParsujDane(const QString &dane);

struct DaneKlientaGUS {
    QString nip;
    QString nazwa;
    QString adres; // street line, CR LF, postcode and town
};
DaneKlientaGUS BirPolaKlienta(const OdpowiedzBIR &odpowiedz);
