/*
 * Builds the SOAP 1.2 request bodies for the registry's search service and reads its answers back,
 * with no network of its own. A request is BirKoperta wrapped around a method name and one
 * parameter; for a search, that parameter's markup comes from BirParametrySzukania. An answer's
 * body goes through BirWartoscElementu to get one element's text, which BirParsujDane turns into
 * name-value pairs, and BirPolaKlienta folds those into a tax number, a name and a two-line
 * address. PoprawnyIdentyfikator normalises and checks an identifier before it is sent.
 */
#include "protokol_bir.h"

#include "czesci_mime.h"

#include <QXmlStreamReader>

namespace {

const QString PrzestrzenSoap = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString PrzestrzenUslugi = QStringLiteral("http://CIS/BIR/PUBL/2014/07");
const QString PrzestrzenDanych = QStringLiteral("http://CIS/BIR/PUBL/2014/07/DataContract");
const QString PrzestrzenAdresowania = QStringLiteral("http://www.w3.org/2005/08/addressing");

} // namespace

bool PoprawnyIdentyfikator(const QString &rodzaj, QString &identyfikator)
{
    // Both removals change the caller's string whether or not the check passes, so "123-456-78-90"
    // leaves as "1234567890" (10 characters).
    identyfikator.remove(u'-').remove(u' ');
    const qsizetype dlugosc = identyfikator.size();
    // The kind is compared case-sensitively; "NIP" or "nip" fails.
    if (rodzaj == u"Nip" || rodzaj == u"Krs")
        return dlugosc == 10;
    if (rodzaj == u"Regon")
        return dlugosc == 9 || dlugosc == 14;
    return false;
}

QString TekstXml(const QString &tekst)
{
    return tekst.toHtmlEscaped();
}

QByteArray BirKoperta(const QString &metoda, const QString &parametr, const QString &wartoscXml, const QString &adresTestowy)
{
    // Method and parameter names go in unescaped as element names, so they must be plain XML
    // names.
    const QStringList linie{
        QStringLiteral("<soap:Envelope xmlns:soap='%1' xmlns:ns='%2' xmlns:dat='%3'>").arg(PrzestrzenSoap, PrzestrzenUslugi, PrzestrzenDanych),
        QStringLiteral("  <soap:Header xmlns:wsa='%1'>").arg(PrzestrzenAdresowania),
        QStringLiteral("    <wsa:Action>%1/IUslugaBIRzewnPubl/%2</wsa:Action>").arg(PrzestrzenUslugi, metoda),
        QStringLiteral("    <wsa:To>%1</wsa:To>").arg(TekstXml(adresTestowy + QLatin1String(SciezkaUslugiBIR))),
        QStringLiteral("  </soap:Header>"),
        QStringLiteral("  <soap:Body>"),
        QStringLiteral("    <ns:%1>").arg(metoda),
        QStringLiteral("      <ns:%1>%2</ns:%1>").arg(parametr, wartoscXml),
        QStringLiteral("    </ns:%1>").arg(metoda),
        QStringLiteral("  </soap:Body>"),
        QStringLiteral("</soap:Envelope>"),
    };
    // Every line, the last one included, ends in CR LF; the mark is prepended as raw bytes before
    // the UTF-8 text.
    return QByteArray("\xEF\xBB\xBF") + (linie.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QString BirParametrySzukania(const QString &rodzaj, const QString &identyfikator)
{
    // The CR LF and spaces put the element on its own line inside the parameter element: ("Nip",
    // "1234567890") gives CR LF, eight spaces, "<dat:Nip>1234567890</dat:Nip>", CR LF, six spaces.
    return QStringLiteral("\r\n        <dat:%1>%2</dat:%1>\r\n      ").arg(rodzaj, TekstXml(identyfikator));
}

QString BirWartoscElementu(const QByteArray &odpowiedz, const QString &nazwa)
{
    // Parts are tried in order; the first envelope that holds the element gives the result.
    for (const QByteArray &czesc : CzesciMime(odpowiedz)) {
        QXmlStreamReader xml(czesc);
        // Only the SOAP envelope is read, not whatever other parts carry.
        if (!xml.readNextStartElement() || xml.name() != u"Envelope")
            continue;
        while (!xml.atEnd()) {
            // The match is on the local name only, so any namespace prefix is accepted.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == nazwa) {
                const QString tekst = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // A parse error inside the element gives an empty text rather than a partial one,
                // and later parts are not tried.
                return xml.hasError() ? QString() : tekst;
            }
        }
    }
    return {};
}

QString WartoscPola(const OdpowiedzBIR &odpowiedz, const QString &nazwa)
{
    for (const PoleBIR &pole : odpowiedz)
        if (pole.nazwa == nazwa)
            return pole.wartosc;
    return {};
}

OdpowiedzBIR BirParsujDane(const QString &dane)
{
    OdpowiedzBIR odpowiedz;
    QXmlStreamReader xml(dane);
    // Text that is not XML, or is empty, gives an empty list; only the direct children of the
    // document element are then looked at.
    if (!xml.readNextStartElement())
        return odpowiedz;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"dane") {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            // Each child of "dane" becomes one pair; the text of nested children is folded into
            // its value.
            PoleBIR pole{xml.name().toString(), xml.readElementText(QXmlStreamReader::IncludeChildElements)};
            // The pair being read when the error came is dropped; those before it stay.
            if (xml.hasError())
                break;
            odpowiedz << std::move(pole);
        }
        // Only the first "dane" element is read, even if more follow.
        break;
    }
    return odpowiedz;
}

DaneKlientaGUS BirPolaKlienta(const OdpowiedzBIR &odpowiedz)
{
    auto pole = [&](const char *nazwa) { return WartoscPola(odpowiedz, QLatin1String(nazwa)); };
    // Ulica "Polna", NrNieruchomosci "5" and NrLokalu "3" give "Polna 5/3"; with no NrLokalu it is
    // "Polna 5".
    QString ulica = pole("Ulica") + u' ' + pole("NrNieruchomosci");
    if (const QString lokal = pole("NrLokalu"); !lokal.isEmpty())
        ulica += u'/' + lokal;
    const QString miejscowosc = pole("KodPocztowy") + u' ' + pole("Miejscowosc");
    // trimmed removes only the spaces left at the ends by empty fields; with every field empty the
    // address is a bare CR LF.
    return {pole("Nip"), pole("Nazwa"), ulica.trimmed() + QStringLiteral("\r\n") + miejscowosc.trimmed()};
}
