// trambel-serwer-gus FOLDER [PORT]: the registry's search service on 127.0.0.1 for trying
// the lookup by hand. Makes a fresh certificate in FOLDER at each start and prints the
// options that point the program at it.

#include "certyfikat_testowy.h"
#include "serwer_bir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSslKey>

#include <cstdio>

namespace {

QString Dane(const QString &nip, const QString &nazwa, const QString &ulica, const QString &nr, const QString &lokal, const QString &kod,
             const QString &miejscowosc)
{
    return QStringLiteral("<root>\r\n  <dane>\r\n    <Regon>%1</Regon>\r\n    <Nip>%2</Nip>\r\n    <StatusNip />\r\n    <Nazwa>%3</Nazwa>\r\n"
                          "    <Wojewodztwo>MAZOWIECKIE</Wojewodztwo>\r\n    <Miejscowosc>%4</Miejscowosc>\r\n    <KodPocztowy>%5</KodPocztowy>\r\n"
                          "    <Ulica>%6</Ulica>\r\n    <NrNieruchomosci>%7</NrNieruchomosci>\r\n    <NrLokalu>%8</NrLokalu>\r\n"
                          "    <Typ>P</Typ>\r\n  </dane>\r\n</root>")
        .arg(nip.left(9), nip, nazwa.toHtmlEscaped(), miejscowosc, kod, ulica, nr, lokal);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplikacja(argc, argv);
    const QStringList argumenty = aplikacja.arguments();
    if (argumenty.size() < 2) {
        std::fprintf(stderr, "użycie: trambel-serwer-gus KATALOG [PORT]\n");
        return 2;
    }
    const QString katalog = QDir(argumenty[1]).absolutePath();
    QDir().mkpath(katalog);
    CertyfikatTestowy c = UtworzCertyfikatTestowy(katalog, QStringLiteral("serwer-gus"));
    if (!c.poprawny())
        return 1;

    SerwerBIR serwer(c.certyfikat, c.klucz);
    serwer.podmioty.insert(QStringLiteral("1234563218"), Dane("1234563218", "Kowalski & Syn \"Budowa\" Sp. z o.o.", "ul. Polna", "12", "3",
                                                                "00-950", "Warszawa"));
    serwer.podmioty.insert(QStringLiteral("5250001009"), Dane("5250001009", "Zakład Remontowy Nowak", "ul. Leśna", "7", "", "30-001",
                                                                "Kraków"));
    serwer.dane = QStringLiteral("<root>\r\n  <dane>\r\n    <ErrorCode>4</ErrorCode>\r\n    <ErrorMessagePl>Nie znaleziono podmiotu dla "
                                 "podanych kryteriów wyszukiwania.</ErrorMessagePl>\r\n  </dane>\r\n</root>");
    if (!serwer.uruchom(argumenty.size() > 2 ? argumenty[2].toUShort() : 0)) {
        std::fprintf(stderr, "nie można nasłuchiwać\n");
        return 1;
    }
    std::printf("[GUS]\nAdresProdukcyjny=%s\nZaufaneCertyfikaty=%s\n", qPrintable(serwer.adres()), qPrintable(c.plikPem));
    std::printf("; NIP 1234563218 i 5250001009 są znane, inne dają ErrorMessagePl\n");
    std::fflush(stdout);
    return aplikacja.exec();
}
