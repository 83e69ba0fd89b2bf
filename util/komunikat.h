#pragma once

#include <QString>

// The program's one question-and-message dialog. The frame installs the real dialog;
// tests install a scripted one; without either, messages go to stderr and questions get
// the cautious answer (Cancel, else No, else OK).

enum IkonaKomunikatu { BezIkony = 0, IkonaOstrzezenia = 1, IkonaPytania = 2, IkonaBledu = 3, IkonaInformacji = 4 };

enum PrzyciskKomunikatu { PrzyciskOK = 1, PrzyciskTak = 2, PrzyciskNie = 4, PrzyciskAnuluj = 8, PrzyciskPonow = 16, PrzyciskZamknij = 32 };

enum WynikKomunikatu { WynikOK = 1, WynikAnuluj = 2, WynikPonow = 4, WynikTak = 6, WynikNie = 7, WynikZamknij = 8 };

struct ParametryKomunikatu {
    QString tresc;
    int ikona = BezIkony;
    int przyciski = 0;        // a sum of PrzyciskKomunikatu; 0 shows OK alone
    QString naglowek;         // the bold instruction above the text
    QString tekstWeryfikacji; // a check box under the buttons
    QString przyciskiWlasne;  // custom captions, one per line
    QString tekstRozwiniety;  // hidden behind an expander
};

class UslugaKomunikatow {
public:
    virtual ~UslugaKomunikatow() = default;
    virtual int pokaz(const ParametryKomunikatu &parametry) = 0;
};

// Installs the service (not owned); nullptr restores the console fallback.
void UstawUslugeKomunikatow(UslugaKomunikatow *usluga);

int Komunikat(const ParametryKomunikatu &parametry);
int Komunikat(const QString &tresc, int ikona = BezIkony, int przyciski = 0, const QString &naglowek = {},
              const QString &tekstWeryfikacji = {}, const QString &przyciskiWlasne = {}, const QString &tekstRozwiniety = {});

// "Czy zapisać zmiany?" with Tak, Nie and Anuluj, asked by a window closing with unsaved
// changes; answers WynikTak, WynikNie or WynikAnuluj.
int ZapytajOZapisZmian(const QString &naglowek = {});
