// trambel-ikony: writes the program's logo as the desktop's icon theme expects it,
// FOLDER/hicolor/NxN/apps/trambel.png, so that the menu shows the window's own icon.

#include "settings/logo.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Run at build time, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplikacja(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "trambel-ikony: podaj katalog docelowy\n");
        return 1;
    }
    for (const int rozmiar : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString katalog = QStringLiteral("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(rozmiar);
        const QString plik = katalog + QStringLiteral("/trambel.png");
        if (!QDir().mkpath(katalog) || !ObrazLogo(rozmiar).save(plik, "PNG")) {
            std::fprintf(stderr, "trambel-ikony: nie można zapisać %s\n", qUtf8Printable(plik));
            return 1;
        }
    }
    return 0;
}
