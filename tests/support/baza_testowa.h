#pragma once

#include "db/baza.h"

#include <QTemporaryDir>

// A fresh database made from the schema through the embedded engine, in a temporary
// folder that disappears with the fixture.
class BazaTestowa {
public:
    BazaTestowa();

    Baza &baza() { return m_baza; }
    QString sciezka() const;
    ParametryPolaczenia parametry() const;
    // A second, independent connection to the same file, as another workstation has.
    void polaczDrugie(Baza &druga) const;
    // The administrator and the demo office of trambel-initdb --demo (password "x").
    void wypelnijDemo();

private:
    QTemporaryDir m_katalog;
    Baza m_baza;
};
