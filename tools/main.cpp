// trambel-initdb: creates a Trambel database file from the schema, with the
// administrator and optionally demo or synthetic data.

#include "baza_poczatkowa.h"

#include "util/opcje.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

// Prints the message with the tool's prefix to stderr and returns 1, so each caller can return it
// as the exit code.
int blad(const QString &tekst)
{
    std::fprintf(stderr, "trambel-initdb: %s\n", qUtf8Printable(tekst));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplikacja(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trambel-initdb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tworzy plik bazy danych programu Trambel z administratorem (pracownik nr 1).\n"
                                                    "Hasło administratora jest czytane ze zmiennej środowiska TRAMBEL_ADMIN_PASSWORD\n"
                                                    "albo, z opcją --password-stdin, z pierwszego wiersza standardowego wejścia."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("plik"), QStringLiteral("Ścieżka tworzonego pliku bazy (.FDB)."));
    const QCommandLineOption login(QStringLiteral("login"), QStringLiteral("Login administratora."), QStringLiteral("login"));
    // The default "Administrator" means the emptiness check below fails only when a blank name is
    // given.
    const QCommandLineOption nazwisko(QStringLiteral("name"), QStringLiteral("Nazwisko i imię administratora."), QStringLiteral("nazwisko"),
                                      QStringLiteral("Administrator"));
    const QCommandLineOption zWejscia(QStringLiteral("password-stdin"), QStringLiteral("Czytaj hasło ze standardowego wejścia."));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Dodaj przykładowe wykazy, klientów, pracowników i kosztorysy."));
    const QCommandLineOption skala(QStringLiteral("scale"),
                                   QStringLiteral("Dodaj syntetyczny katalog około N pozycji kosztów scalonych i N kosztorysów."),
                                   QStringLiteral("N"));
    const QCommandLineOption nadpisz(QStringLiteral("force"), QStringLiteral("Zastąp istniejący plik."));
    const QCommandLineOption domyslna(QStringLiteral("print-default-path"),
                                      QStringLiteral("Wypisz ścieżkę domyślnej bazy programu i zakończ."));
    parser.addOptions({login, nazwisko, zWejscia, demo, skala, nadpisz, domyslna});
    // process handles --help and unknown options and ends the program by itself.
    parser.process(aplikacja);

    // Checked before anything else, so it works without a file path, login or password.
    if (parser.isSet(domyslna)) {
        std::printf("%s\n", qUtf8Printable(UstalKatalogi().domyslnaBaza));
        return 0;
    }

    const QStringList argumenty = parser.positionalArguments();
    if (argumenty.size() != 1)
        return blad(QStringLiteral("podaj dokładnie jedną ścieżkę pliku bazy (--help opisuje opcje)."));
    const QString sciezka = argumenty.first();

    Administrator administrator;
    administrator.login = parser.value(login).trimmed();
    administrator.nazwisko = parser.value(nazwisko).trimmed();
    // Both length limits are checked on the trimmed text and counted in QString characters.
    if (administrator.login.isEmpty() || administrator.login.size() > 16)
        return blad(QStringLiteral("podaj login administratora (--login, najwyżej 16 znaków)."));
    if (administrator.nazwisko.isEmpty() || administrator.nazwisko.size() > 64)
        return blad(QStringLiteral("nazwisko administratora musi mieć od 1 do 64 znaków."));
    // --password-stdin takes precedence over TRAMBEL_ADMIN_PASSWORD. Only the first line is read,
    // without its line ending.
    if (parser.isSet(zWejscia)) {
        QTextStream wejscie(stdin);
        administrator.haslo = wejscie.readLine();
    } else if (qEnvironmentVariableIsSet("TRAMBEL_ADMIN_PASSWORD")) {
        administrator.haslo = qEnvironmentVariable("TRAMBEL_ADMIN_PASSWORD");
    } else {
        return blad(QStringLiteral("brak hasła administratora: ustaw TRAMBEL_ADMIN_PASSWORD albo użyj --password-stdin."));
    }

    int pozycji = 0;
    if (parser.isSet(skala)) {
        bool ok = false;
        pozycji = parser.value(skala).toInt(&ok);
        // toInt rejects text that is not a number; without --scale, pozycji stays 0 and no
        // synthetic data is added.
        if (!ok || pozycji < 1 || pozycji > 1000000)
            return blad(QStringLiteral("--scale wymaga liczby pozycji od 1 do 1000000."));
    }

    // An existing file is removed only with --force, and this happens before UtworzBaze runs.
    if (QFile::exists(sciezka)) {
        if (!parser.isSet(nadpisz))
            return blad(QStringLiteral("plik '%1' już istnieje; użyj --force, aby go zastąpić.").arg(sciezka));
        if (!QFile::remove(sciezka))
            return blad(QStringLiteral("nie można usunąć istniejącego pliku '%1'.").arg(sciezka));
    }

    try {
        // The braces fill ZawartoscBazy in field order: demo first, then pozycji.
        UtworzBaze(sciezka, administrator, {parser.isSet(demo), pozycji});
    } catch (const BladBazy &e) {
        return blad(QStringLiteral("nie udało się utworzyć bazy '%1':\n%2").arg(sciezka, e.tekst()));
    }
    std::printf("%s\n", qUtf8Printable(QStringLiteral("Utworzono bazę %1 (administrator: %2).").arg(sciezka, administrator.login)));
    return 0;
}
