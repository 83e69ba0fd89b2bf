/*
 * Runs once before the main window is made. When the default database is missing, it creates it
 * and shows the file path, the administrator's login and password in one information box. A
 * BladBazy failure is reported with code "UPU.PPU.1" and the program starts without the database.
 */
#include "pierwsze_uruchomienie.h"

#include "baza_domyslna.h"

#include "db/baza.h"
#include "db/srodowisko.h"
#include "util/komunikat.h"
#include "util/kursor.h"
#include "util/raport_bledu.h"

void PrzygotujPierwszeUruchomienie(const Srodowisko &srodowisko)
{
    // The frame reads the options only when it is shown, after this.
    if (!BrakBazyDomyslnej(srodowisko.katalogi, CzytajOpcjeProgramu(srodowisko.plikOpcji, srodowisko.katalogi)))
        return;
    // Declared outside the try block so the result outlives it and can be shown after the
    // creation.
    NowaBazaDomyslna nowa;
    try {
        // Kept inside the try block, so it is destroyed before either the error report or the
        // message below is shown.
        StrazKursora kursor;
        nowa = UtworzBazeDomyslna(srodowisko.katalogi);
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("UPU.PPU.1"),
                    QStringLiteral("Nie udało się utworzyć bazy danych „%1”.\n%2").arg(srodowisko.katalogi.domyslnaBaza, e.tekst()));
        // Returning here lets the start go on without a database.
        return;
    }
    Komunikat(QStringLiteral("Plik bazy: %1\n\nZaloguj się jako „%2” z hasłem:\n\n%3\n\n"
                             "Hasło jest pokazywane tylko ten jeden raz: zapisz je albo zmień po zalogowaniu "
                             "(Ustawienia » Zmiana hasła). Przykładowi pracownicy – szef, manager, pracownik – mają to samo hasło.")
                  .arg(nowa.sciezka, nowa.login, nowa.haslo),
              IkonaInformacji, PrzyciskOK, QStringLiteral("Utworzono bazę danych z przykładowymi danymi."));
}
