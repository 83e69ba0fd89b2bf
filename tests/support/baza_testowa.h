#pragma once

#include "db/srodowisko.h"

#include <QTemporaryDir>

// A fresh database made from the schema through the embedded engine, in a temporary
// folder that disappears with the fixture, with the program's context around its
// connection: the folder is also the data folder of the options file.
class BazaTestowa {
public:
    BazaTestowa();

    Baza &baza() { return m_srodowisko.baza; }
    Srodowisko &srodowisko() { return m_srodowisko; }
    QString sciezka() const;
    ParametryPolaczenia parametry() const;
    // A second, independent connection to the same file, as another workstation has.
    void polaczDrugie(Baza &druga) const;
    // The administrator and the demo office of trambel-initdb --demo (password "x").
    void wypelnijDemo();
    // The session of the employee with this login, as logging in makes it.
    Sesja sesja(const QString &login);

private:
    QTemporaryDir m_katalog;
    Srodowisko m_srodowisko;
};
