/*
 * Tests KlientBIR against the local SerwerBIR from UslugaTestowa, over TLS that the client
 * verifies with the trusted-certificate setting. init runs before each test: it calls
 * usluga.uruchom() and sets Podmiot as the search result. obcy is a second certificate the client
 * is never told to trust. The tests cover the login, search and logout sequence and what the
 * server received, escaping of the identifier, answers that carry an error message, refusal
 * without a valid session, failures from TLS, a missing service, silence or an empty result, and
 * that events keep running while the client waits.
 */
#include "catalogues/gus/klient_bir.h"
#include "tests/gus/usluga_testowa.h"

#include <QTcpServer>
#include <QTest>
#include <QTimer>

namespace {

// The name holds an ampersand and quotes, which must survive the server's escaping and the
// client's decoding, as checked on Nazwa.
const QString Podmiot = DanePodmiotu("5261040828", "Kowalski & Syn \"Budowa\"", "ul. Krucza", "208", "12", "00-950", "Warszawa");

// The text of the lookup's failure; empty when it brought an answer.
QString BladWyszukania(KlientBIR &klient, const QString &rodzaj, const QString &identyfikator)
{
    // Returns the BladBIR text; any other exception propagates, and a successful search gives an
    // empty string.
    try {
        klient.SzukajPodmiotu(rodzaj, identyfikator);
    } catch (const BladBIR &e) {
        return e.tekst();
    }
    return {};
}

// A port nothing listens on.
quint16 WolnyPort()
{
    // The port is taken while s listens and freed when s is destroyed, so nothing listens on it
    // afterwards.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

} // namespace

// The client against a local service over verified TLS; the service's certificate is
// made for the run and trusted through the setting only.
class TestKlientBIR : public QObject {
    Q_OBJECT

    UslugaTestowa usluga;
    // Members initialise in declaration order, so usluga and its folder exist before this
    // certificate is made there.
    CertyfikatTestowy obcy = UtworzCertyfikatTestowy(usluga.katalog.path(), "obcy");
    SerwerBIR *serwer = nullptr;

private slots:
    void init()
    {
        QVERIFY(obcy.poprawny());
        QVERIFY(usluga.uruchom());
        serwer = usluga.serwer.get();
        serwer->dane = Podmiot;
    }

    void lookup_data()
    {
        QTest::addColumn<bool>("wieloczesciowa");
        QTest::newRow("multipart answers") << true;
        QTest::newRow("plain answers") << false;
    }
    void lookup()
    {
        QFETCH(bool, wieloczesciowa);
        serwer->wieloczesciowa = wieloczesciowa;
        KlientBIR klient(usluga.ustawienia());
        // Written with dashes and a space; the search request carries 5261040828, as checked on
        // z[1].
        QString nip = "526-104-08 28";
        QVERIFY(PoprawnyIdentyfikator("Nip", nip));

        const OdpowiedzBIR odpowiedz = klient.SzukajPodmiotu("Nip", nip);
        QCOMPARE(odpowiedz.size(), 11);
        QCOMPARE(WartoscPola(odpowiedz, "Nazwa"), "Kowalski & Syn \"Budowa\"");
        QCOMPARE(WartoscPola(odpowiedz, "Ulica"), "ul. Krucza");

        // Exactly three requests, in this order, for one search.
        QCOMPARE(serwer->metody(), (QStringList{"Zaloguj", "DaneSzukajPodmioty", "Wyloguj"}));
        const auto &z = serwer->zapytania;
        QCOMPARE(z[0].parametr, "0d3e8b1f7c2a4e9d5b60");
        QCOMPARE(z[1].parametr, "5261040828");
        QCOMPARE(z[2].parametr, serwer->sid);
        // Only the search carries the session in a sid header; login and logout pass nothing
        // there.
        QCOMPARE(z[1].naglowki.value("sid"), serwer->sid.toUtf8());
        QVERIFY(!z[0].naglowki.contains("sid"));
        QVERIFY(!z[2].naglowki.contains("sid"));
        for (const ZapytanieBIR &zapytanie : z) {
            QCOMPARE(zapytanie.akcja, zapytanie.metoda);
            QCOMPARE(zapytanie.naglowki.value("content-type"), "application/soap+xml; charset=utf-8");
            // Each request body begins with the UTF-8 byte order mark.
            QVERIFY(zapytanie.tresc.startsWith("\xEF\xBB\xBF"));
        }
    }

    // Markup in the identifier stays text: the service reads back exactly what was typed.
    void identifierIsEscaped()
    {
        KlientBIR klient(usluga.ustawienia());
        klient.SzukajPodmiotu("Nip", "1<2&3>\"45'");
        QCOMPARE(serwer->metody(), (QStringList{"Zaloguj", "DaneSzukajPodmioty", "Wyloguj"}));
        // The server decodes entities, so an equal parameter shows that every markup character was
        // escaped on the way out.
        QCOMPARE(serwer->zapytania[1].parametr, "1<2&3>\"45'");
    }

    void errorMessageIsAnAnswer()
    {
        serwer->dane = "<root><dane><ErrorCode>4</ErrorCode><ErrorMessagePl>Nie znaleziono podmiotu dla podanych kryteriów "
                       "wyszukiwania.</ErrorMessagePl></dane></root>";
        KlientBIR klient(usluga.ustawienia());
        const OdpowiedzBIR odpowiedz = klient.SzukajPodmiotu("Regon", "01234567890123");
        QCOMPARE(WartoscPola(odpowiedz, "ErrorMessagePl"), "Nie znaleziono podmiotu dla podanych kryteriów wyszukiwania.");
    }

    // Without a 20-character session nothing but the login is sent.
    void noSession_data()
    {
        QTest::addColumn<QString>("sid");
        QTest::addColumn<QString>("klucz");
        // One character short of 20, so the client rejects the session it received.
        QTest::newRow("19 characters") << "Sesja0123456789abcd" << "0d3e8b1f7c2a4e9d5b60";
        // A refused key makes the server return an empty session id.
        QTest::newRow("key refused") << "Sesja0123456789abcde" << "inny";
    }
    void noSession()
    {
        QFETCH(QString, sid);
        QFETCH(QString, klucz);
        serwer->sid = sid;
        UstawieniaBIR u = usluga.ustawienia();
        u.kluczUzytkownika = klucz;
        KlientBIR klient(u);
        QVERIFY(BladWyszukania(klient, "Nip", "5261040828").contains("odmówiła zalogowania"));
        // Neither a search nor a logout follows a failed login.
        QCOMPARE(serwer->metody(), QStringList{"Zaloguj"});
    }

    void failedExchanges_data()
    {
        QTest::addColumn<QString>("przypadek");
        QTest::addColumn<QString>("blad");
        QTest::addColumn<int>("odebranych");
        // odebranych counts requests recorded by either server: 0 when TLS or the connection
        // fails, 1 when the silent service records only the login, 3 for a complete exchange with
        // an empty result.
        QTest::newRow("untrusted certificate") << "obcy" << "Certyfikat usługi GUS nie został przyjęty" << 0;
        QTest::newRow("no trusted authority set") << "bez zaufanych" << "Certyfikat usługi GUS nie został przyjęty" << 0;
        QTest::newRow("authority file without certificates") << "pusty plik" << "nie zawiera żadnego certyfikatu" << 0;
        QTest::newRow("silent service") << "milczy" << "nie odpowiedziała w ciągu 1 s" << 1;
        QTest::newRow("no service") << "brak" << "Brak połączenia z usługą GUS" << 0;
        QTest::newRow("empty result") << "pusty wynik" << "nie zwróciła danych" << 3;
    }
    void failedExchanges()
    {
        QFETCH(QString, przypadek);
        QFETCH(QString, blad);
        QFETCH(int, odebranych);
        // The untrusted server runs in every row, but only the obcy row points the client at it.
        SerwerBIR obcySerwer(obcy.certyfikat, obcy.klucz);
        QVERIFY(obcySerwer.uruchom());
        UstawieniaBIR u = usluga.ustawienia();
        if (przypadek == "obcy")
            u.adresProdukcyjny = obcySerwer.adres();
        else if (przypadek == "bez zaufanych")
            u.zaufaneCertyfikaty.clear();
        else if (przypadek == "pusty plik")
            u.zaufaneCertyfikaty = usluga.certyfikat.plikKlucza;
        else if (przypadek == "milczy")
            serwer->milczy = true;
        else if (przypadek == "brak")
            u.adresProdukcyjny = QString("https://127.0.0.1:%1").arg(WolnyPort());
        else if (przypadek == "pusty wynik")
            serwer->dane.clear();

        KlientBIR klient(u);
        const QString tekst = BladWyszukania(klient, "Nip", "5261040828");
        QVERIFY2(tekst.contains(blad), qPrintable(tekst));
        QCOMPARE(serwer->zapytania.size() + obcySerwer.zapytania.size(), qsizetype(odebranych));
    }

    // While a call waits, timers and painting go on.
    void eventsRunWhileWaiting()
    {
        serwer->milczy = true;
        KlientBIR klient(usluga.ustawienia());
        int tykniecia = 0;
        QTimer zegar;
        connect(&zegar, &QTimer::timeout, [&] { ++tykniecia; });
        zegar.start(50);
        // The silent service makes the login throw after the client's wait.
        QVERIFY_THROWS_EXCEPTION(BladBIR, klient.BirZaloguj());
        // More than five ticks of the 50 ms timer show that the event loop ran during that wait.
        QVERIFY(tykniecia > 5);
    }
};

// QTEST_GUILESS_MAIN provides a QCoreApplication, whose event loop the sockets and the timer need.
QTEST_GUILESS_MAIN(TestKlientBIR)
#include "tst_klient_bir.moc"
