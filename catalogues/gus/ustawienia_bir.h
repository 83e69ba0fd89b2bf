#pragma once

#include <QString>

class PlikIni;

// Where and how the registry is asked; section "GUS" of the options file, each key
// optional. The program never writes these keys.
struct UstawieniaBIR {
    QString adresProdukcyjny = QStringLiteral("https://wyszukiwarkaregon.stat.gov.pl"); // "AdresProdukcyjny": requests go here
    QString adresTestowy = QStringLiteral("https://wyszukiwarkaregontest.stat.gov.pl"); // "AdresTestowy": named in wsa:To
    QString kluczUzytkownika = QStringLiteral("0d3e8b1f7c2a4e9d5b60");                  // "KluczUzytkownika"
    int limitCzasu = 15;                                                                // "LimitCzasu", seconds per call
    // "ZaufaneCertyfikaty": a PEM file of certificate authorities trusted besides the
    // system's own (a test service); certificates are verified either way.
    QString zaufaneCertyfikaty;
};

UstawieniaBIR CzytajUstawieniaBIR(const PlikIni &ini);
