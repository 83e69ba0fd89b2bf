#pragma once

#include <QString>

// Who is logged in on this computer and with which roles; ZalogowanyID 0 is nobody.
struct Sesja {
    int ZalogowanyID = 0;
    QString ZalogowanyNazwisko;
    bool RolaAdmin = false;
    bool RolaSzef = false;
    bool RolaManager = false;

    bool zalogowany() const { return ZalogowanyID != 0; }
};

// The role flags from the letters of PRACOWNICY.UPRAW, in any order.
void UstawRole(Sesja &sesja, const QString &upraw);
