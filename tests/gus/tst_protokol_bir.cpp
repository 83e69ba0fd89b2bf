/*
 * Tests the registry client's protocol helpers with Qt Test. The covered helpers check and
 * normalise identifiers, build the request envelope, pull a named result element out of a plain or
 * multipart reply, parse that result's XML into name/value fields, turn the fields into client
 * data, and split MIME parts. The helpers in the anonymous namespace build replies the way the
 * service sends them: Koperta, optionally wrapped by Wieloczesciowa. ElementyLisci flattens a
 * request into its leaf elements, so the structure can be checked without comparing raw bytes.
 * clientFieldsFromAnEnvelope chains BirWartoscElementu, BirParsujDane and BirPolaKlienta on one
 * reply to cover the whole path.
 */
#include "catalogues/gus/czesci_mime.h"
#include "catalogues/gus/protokol_bir.h"

#include <QTest>
#include <QXmlStreamReader>

namespace {

// An envelope as the service sends it, the result's XML escaped into its element.
QByteArray Koperta(const QString &metoda, const QString &wynik)
{
    // %1 names both the Response and the Result element, so "Zaloguj" yields ZalogujResponse and
    // ZalogujResult. The result is HTML-escaped, so inner XML travels as text that the reader
    // under test must unescape once.
    return QStringLiteral("<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Header><a:Action "
                          "xmlns:a=\"http://www.w3.org/2005/08/addressing\">x</a:Action></s:Header><s:Body><%1Response "
                          "xmlns=\"http://CIS/BIR/PUBL/2014/07\"><%1Result>%2</%1Result></%1Response></s:Body></s:Envelope>")
        .arg(metoda, wynik.toHtmlEscaped())
        .toUtf8();
}

// Wraps an envelope in one MIME part: delimiter, two headers, blank line, body, closing delimiter.
// `linia` lets a row use bare LF instead of CR LF, to show that both line ends are accepted.
QByteArray Wieloczesciowa(const QByteArray &koperta, const QByteArray &linia = "\r\n")
{
    // The closing delimiter is this same line followed by "--". No Content-Type header with the
    // boundary goes along, so the splitter has to take it from the body itself.
    const QByteArray g = "--uuid:1f0e+id=1";
    return g + linia + "Content-ID: <http://tempuri.org/0>" + linia + "Content-Type: application/xop+xml;charset=utf-8" + linia + linia +
           koperta + linia + g + "--" + linia;
}

// The elements of the request body: qualified name with its namespace, and text.
struct ElementKoperty {
    // przestrzen is the namespace URI, nazwa the local name without its prefix, tekst the
    // character data gathered for the element.
    QString przestrzen, nazwa, tekst;
};
// Keeps only leaf elements with non-blank text. Text resets at every start tag and after every end
// tag, so a parent has no text left by the time it closes. Whitespace between elements is dropped
// by the trimmed check. A parse error is appended as one last entry named "błąd", so a broken
// envelope fails the size comparison instead of passing.
QList<ElementKoperty> ElementyLisci(const QByteArray &koperta)
{
    QList<ElementKoperty> wynik;
    QXmlStreamReader xml(koperta);
    QString tekst;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: tekst.clear(); break;
        // Character data can arrive in several chunks, for example around entity references, so it
        // is appended rather than assigned.
        case QXmlStreamReader::Characters: tekst += xml.text(); break;
        case QXmlStreamReader::EndElement:
            if (!tekst.trimmed().isEmpty())
                wynik.append({xml.namespaceUri().toString(), xml.name().toString(), tekst});
            // Without this clear, text after a child's end tag would be attributed to the parent.
            // For "<a><b>x</b></a>" only b is kept.
            tekst.clear();
            break;
        default: break;
        }
    }
    // Checked after the loop so the fields read before the error stay in the list.
    if (xml.hasError())
        wynik.append({"błąd", xml.errorString(), {}});
    return wynik;
}

// A registry result with CR LF, indentation and a name whose &, quotes and angle brackets are
// escaped once. Koperta escapes it again, so the full path must undo two levels of escaping.
const QString Podmiot = "<root>\r\n  <dane>\r\n    <Regon>012345678</Regon>\r\n    <Nip>5261040828</Nip>\r\n"
                        "    <Nazwa>Kowalski &amp; Syn \"Budowa\" &lt;S.C.&gt;</Nazwa>\r\n    <Miejscowosc>Warszawa</Miejscowosc>\r\n"
                        "    <KodPocztowy>00-950</KodPocztowy>\r\n    <Ulica>ul. Test-Krucza</Ulica>\r\n"
                        "    <NrNieruchomosci>208</NrNieruchomosci>\r\n    <NrLokalu>12</NrLokalu>\r\n  </dane>\r\n</root>";

} // namespace

// Lets OdpowiedzBIR be a QTest data column; searchAnswer and clientFields use it.
Q_DECLARE_METATYPE(OdpowiedzBIR)

char *toString(const PoleBIR &p)
{
    // QTest calls this overload to print PoleBIR values when a comparison fails. It frees the
    // returned string with delete[], which matches qstrdup's allocation.
    return qstrdup(qPrintable(p.nazwa + '=' + p.wartosc));
}

class TestProtokolBIR : public QObject {
    Q_OBJECT

private slots:
    // The rows show the rules kept. A NIP is judged by its ten-character length alone, so letters
    // pass. A REGON is accepted with 9 or 14 characters and rejected with 12. The kind name is
    // case-sensitive, so "nip" is refused.
    void identifier_data()
    {
        QTest::addColumn<QString>("rodzaj");
        QTest::addColumn<QString>("wpisany");
        QTest::addColumn<bool>("poprawny");
        QTest::addColumn<QString>("wyslany");

        QTest::newRow("NIP with dashes") << "Nip" << "123-45-67-890" << true << "1234567890";
        QTest::newRow("NIP with spaces and dashes") << "Nip" << " 123 456-78 90 " << true << "1234567890";
        QTest::newRow("NIP of nine digits") << "Nip" << "123456789" << false << "123456789";
        QTest::newRow("NIP length only") << "Nip" << "12345abcde" << true << "12345abcde";
        QTest::newRow("REGON of 9") << "Regon" << "012345678" << true << "012345678";
        QTest::newRow("REGON of 12") << "Regon" << "012345678901" << false << "012345678901";
        QTest::newRow("REGON of 14") << "Regon" << "01234567890123" << true << "01234567890123";
        QTest::newRow("KRS") << "Krs" << "0000012345" << true << "0000012345";
        QTest::newRow("kind in other case") << "nip" << "1234567890" << false << "1234567890";
    }
    void identifier()
    {
        QFETCH(QString, rodzaj);
        QFETCH(QString, wpisany);
        QFETCH(bool, poprawny);
        QFETCH(QString, wyslany);
        QCOMPARE(PoprawnyIdentyfikator(rodzaj, wpisany), poprawny);
        // PoprawnyIdentyfikator normalises `wpisany` in place. The first two rows turn " 123
        // 456-78 90 " into "1234567890", so the variable is compared after the call.
        QCOMPARE(wpisany, wyslany);
    }

    void envelopeCarriesTheCallAsXml()
    {
        const QByteArray koperta = BirKoperta("DaneSzukajPodmioty", "pParametryWyszukiwania",
                                              BirParametrySzukania("Nip", "12<&>\"3"), "https://test.example:8443");
        // The envelope must open with the UTF-8 byte-order mark and close with CR LF.
        QVERIFY(koperta.startsWith("\xEF\xBB\xBF<soap:Envelope "));
        QVERIFY(koperta.endsWith("</soap:Envelope>\r\n"));
        // Equal counts mean every newline is part of a CR LF pair; one bare LF would make them
        // differ.
        QCOMPARE(koperta.count("\r\n"), koperta.count('\n'));

        const QString usluga = "http://CIS/BIR/PUBL/2014/07";
        const QString adresowanie = "http://www.w3.org/2005/08/addressing";
        // Three leaf elements carry text: the Action header, the To header and the single search
        // parameter. The address passed in becomes the To target with the service path appended.
        // Entry 2's text shows "<&>\"" survives escaping and parsing unchanged.
        const QList<ElementKoperty> elementy = ElementyLisci(koperta);
        QCOMPARE(elementy.size(), 3);
        QCOMPARE(elementy[0].przestrzen, adresowanie);
        QCOMPARE(elementy[0].tekst, usluga + "/IUslugaBIRzewnPubl/DaneSzukajPodmioty");
        QCOMPARE(elementy[1].nazwa, "To");
        QCOMPARE(elementy[1].tekst, "https://test.example:8443/wsBIR/UslugaBIRzewnPubl.svc");
        QCOMPARE(elementy[2].przestrzen, usluga + "/DataContract");
        QCOMPARE(elementy[2].nazwa, "Nip");
        QCOMPARE(elementy[2].tekst, "12<&>\"3");
        // Raw bytes are checked for the indentation, since ElementyLisci drops whitespace.
        QVERIFY(koperta.contains("\r\n      <ns:pParametryWyszukiwania>\r\n        <dat:Nip>"));
    }

    void resultElement_data()
    {
        QTest::addColumn<QByteArray>("odpowiedz");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("wynik");

        const QString wynik = "<root><dane><Nazwa>A &amp; B</Nazwa></dane></root>";
        QTest::newRow("plain envelope") << Koperta("DaneSzukajPodmioty", wynik) << "DaneSzukajPodmiotyResult" << wynik;
        QTest::newRow("multipart, CR LF") << Wieloczesciowa(Koperta("DaneSzukajPodmioty", wynik)) << "DaneSzukajPodmiotyResult" << wynik;
        QTest::newRow("multipart, LF") << Wieloczesciowa(Koperta("DaneSzukajPodmioty", wynik), "\n") << "DaneSzukajPodmiotyResult" << wynik;
        // The first, text/plain part holds an element of the same name. The expected "sesja" shows
        // that match is not the one returned.
        QTest::newRow("envelope in the second part")
            << "--g\r\nContent-Type: text/plain\r\n\r\n<ZalogujResult>nie ta</ZalogujResult>\r\n--g\r\n\r\n" + Koperta("Zaloguj", "sesja") +
                   "\r\n--g--\r\n"
            << "ZalogujResult" << "sesja";
        QTest::newRow("after other elements") << Koperta("Zaloguj", "abc") << "ZalogujResult" << "abc";
        // The CR is sent as the reference &#xD;, because an XML reader turns a literal CR LF into
        // LF; the reference comes back as a real CR.
        QTest::newRow("line break kept") << Koperta("Zaloguj", "a\r\nb").replace("\r", "&#xD;") << "ZalogujResult" << "a\r\nb";
        // This row and the rows after it expect an empty string for a missing element, an empty
        // element, a non-XML body, an empty body and a lone delimiter line. None of them raises an
        // error.
        QTest::newRow("missing") << Koperta("Zaloguj", "abc") << "WylogujResult" << "";
        QTest::newRow("empty element") << Koperta("Zaloguj", "") << "ZalogujResult" << "";
        QTest::newRow("no XML") << QByteArray("<html><body>502 Bad Gateway") << "ZalogujResult" << "";
        QTest::newRow("empty body") << QByteArray() << "ZalogujResult" << "";
        QTest::newRow("boundary line only") << QByteArray("--g\r\n") << "ZalogujResult" << "";
    }
    void resultElement()
    {
        QFETCH(QByteArray, odpowiedz);
        QFETCH(QString, nazwa);
        QFETCH(QString, wynik);
        QCOMPARE(BirWartoscElementu(odpowiedz, nazwa), wynik);
    }

    // BirParsujDane reads the children of the first `dane` directly under the root, in document
    // order and with entities resolved. An empty element gives an empty value. In "breaks off" the
    // bare "&" makes the XML malformed, and only the fields read before it are kept.
    void searchAnswer_data()
    {
        QTest::addColumn<QString>("dane");
        QTest::addColumn<OdpowiedzBIR>("odpowiedz");

        QTest::newRow("names and values in order")
            << "<root><dane><Regon>1</Regon><Nazwa>Kowalski &amp; Syn \"X\"</Nazwa><NrLokalu/></dane></root>"
            << OdpowiedzBIR{{"Regon", "1"}, {"Nazwa", "Kowalski & Syn \"X\""}, {"NrLokalu", ""}};
        QTest::newRow("first dane only") << "<root><dane><Regon>1</Regon></dane><dane><Regon>2</Regon></dane></root>"
                                         << OdpowiedzBIR{{"Regon", "1"}};
        QTest::newRow("dane after another child") << "<root><info>x</info><dane><Nip>5</Nip></dane></root>" << OdpowiedzBIR{{"Nip", "5"}};
        QTest::newRow("no dane") << "<root><info>x</info></root>" << OdpowiedzBIR{};
        QTest::newRow("dane below another child") << "<root><x><dane><Nip>5</Nip></dane></x></root>" << OdpowiedzBIR{};
        QTest::newRow("breaks off") << "<root><dane><Regon>1</Regon><Nazwa>A & B</Nazwa></dane></root>" << OdpowiedzBIR{{"Regon", "1"}};
        QTest::newRow("not XML") << "ErrorCode=4" << OdpowiedzBIR{};
        QTest::newRow("empty") << "" << OdpowiedzBIR{};
    }
    void searchAnswer()
    {
        QFETCH(QString, dane);
        QFETCH(OdpowiedzBIR, odpowiedz);
        QCOMPARE(BirParsujDane(dane), odpowiedz);
    }

    // The whole road of an answer: a name with "&", "<" and quotes comes out as registered.
    void clientFieldsFromAnEnvelope()
    {
        // One reply, one multipart wrapper and two escaping levels, taken through all three steps
        // the client uses.
        const DaneKlientaGUS d = BirPolaKlienta(BirParsujDane(BirWartoscElementu(
            Wieloczesciowa(Koperta("DaneSzukajPodmioty", Podmiot)), "DaneSzukajPodmiotyResult")));
        QCOMPARE(d.nip, "5261040828");
        QCOMPARE(d.nazwa, "Kowalski & Syn \"Budowa\" <S.C.>");
        // The address is street, number, "/" and flat, then CR LF, then postal code and town.
        QCOMPARE(d.adres, "ul. Test-Krucza 208/12\r\n00-950 Warszawa");
    }

    void clientFields_data()
    {
        QTest::addColumn<OdpowiedzBIR>("odpowiedz");
        QTest::addColumn<QString>("adres");

        // An empty NrLokalu drops the "/". With no street the number stands alone, and an empty
        // answer still yields the CR LF separator.
        QTest::newRow("empty NrLokalu") << OdpowiedzBIR{{"Ulica", "ul. Polna"}, {"NrNieruchomosci", "1"}, {"NrLokalu", ""},
                                                        {"KodPocztowy", "00-001"}, {"Miejscowosc", "Wieś"}}
                                        << "ul. Polna 1\r\n00-001 Wieś";
        QTest::newRow("no street") << OdpowiedzBIR{{"Ulica", ""}, {"NrNieruchomosci", "7"}, {"KodPocztowy", "00-002"}, {"Miejscowosc", "Wola"}}
                                   << "7\r\n00-002 Wola";
        QTest::newRow("empty answer") << OdpowiedzBIR{} << "\r\n";
    }
    void clientFields()
    {
        QFETCH(OdpowiedzBIR, odpowiedz);
        QFETCH(QString, adres);
        QCOMPARE(BirPolaKlienta(odpowiedz).adres, adres);
    }

    void multipartParts()
    {
        // Part headers are dropped up to the blank line, and text after the closing delimiter is
        // ignored. An unterminated last part is still returned, and input with no delimiter line
        // comes back as its single part.
        QCOMPARE(CzesciMime("--b\r\nA: 1\r\n\r\none\r\n--b\r\n\r\ntwo\r\n--b--\r\nepilogue"), (QList<QByteArray>{"one", "two"}));
        QCOMPARE(CzesciMime("--b\r\n\r\nunterminated"), QList<QByteArray>{"unterminated"});
        QCOMPARE(CzesciMime("<plain/>"), QList<QByteArray>{"<plain/>"});
    }
};

// Builds a main with a QCoreApplication and no GUI. The .moc include is needed because a Q_OBJECT
// class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestProtokolBIR)
#include "tst_protokol_bir.moc"
