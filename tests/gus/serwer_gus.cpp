// trambel-serwer-gus FOLDER [PORT]: the registry's search service on 127.0.0.1 for trying
// the lookup by hand. Makes a fresh certificate in FOLDER at each start and prints the
// options that point the program at it.

#include "usluga_testowa.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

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
    serwer.podmioty.insert(QStringLiteral("1234563218"), DanePodmiotu("1234563218", "Kowalski & Syn \"Budowa\" Sp. z o.o.", "ul. Polna", "12", "3",
                                                                "00-950", "Warszawa"));
    serwer.podmioty.insert(QStringLiteral("5250001009"), DanePodmiotu("5250001009", "Zakład Remontowy Nowak", "ul. Leśna", "7", "", "30-001",
                                                                "Kraków"));
    serwer.dane = DaneNieznalezionego();
    if (!serwer.uruchom(argumenty.size() > 2 ? argumenty[2].toUShort() : 0)) {
        std::fprintf(stderr, "nie można nasłuchiwać\n");
        return 1;
    }
    std::printf("[GUS]\nAdresProdukcyjny=%s\nZaufaneCertyfikaty=%s\n", qPrintable(serwer.adres()), qPrintable(c.plikPem));
    std::printf("; NIP 1234563218 i 5250001009 są znane, inne dają ErrorMessagePl\n");
    std::fflush(stdout);
    return aplikacja.exec();
}
