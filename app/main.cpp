// trambel: cost estimates for a building firm.

#include "form_trambel.h"
#include "jedna_instancja.h"
#include "kosztorysy.h"
#include "pierwsze_uruchomienie.h"
#include "uslugi_okien.h"

#include "db/srodowisko.h"
#include "db/sygnal_zakonczenia.h"
#include "settings/logo.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication aplikacja(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trambel"));
    QApplication::setWindowIcon(LogoProgramu(64));
    // Ties the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("pl.velmora.trambel"));
    // Qt's own texts (context menus, dialog buttons) in Polish too.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    QTranslator tlumaczenieQt;
    // Qt's own folder, else the copy installed beside the program.
    for (const QString &katalog : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                   QCoreApplication::applicationDirPath() + QStringLiteral("/../share/trambel/translations")})
        if (tlumaczenieQt.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), katalog)) {
            QApplication::installTranslator(&tlumaczenieQt);
            break;
        }
    UstawUslugiOkien();
    // The program reads nothing from standard input; the embedded restore of a backup file
    // cut short would wait there for its next volume.
    std::freopen("/dev/null", "r", stdin);

    const Katalogi katalogi = UstalKatalogi();
    StrazInstancji straz(NazwaInstancji(katalogi.danych));
    if (!straz.JednaInstancja())
        return 0;

    // Made before the main window and freed after it and all its windows.
    Srodowisko srodowisko(katalogi);
    PrzygotujPierwszeUruchomienie(srodowisko);
    TForm_Trambel Form_Trambel(srodowisko);
    UstawKosztorysy(Form_Trambel);
    QObject::connect(&straz, &StrazInstancji::przelacz, &Form_Trambel, &TForm_Trambel::Przywroc);
    // A logout or `kill` closes the program as its user does: workbooks saved or given up
    // by the user, locks released, the connection closed.
    PrzejmijSygnalZakonczenia(&QApplication::closeAllWindows);
    Form_Trambel.show();
    return aplikacja.exec();
}
