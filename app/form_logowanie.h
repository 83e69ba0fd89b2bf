#pragma once

#include "logowanie.h"

#include <QDialog>

class Baza;
class Srodowisko;
class QComboBox;
class QLineEdit;

// "Logowanie": an active user's login (letter case counts) and password.
class TForm_Logowanie : public QDialog {
    Q_OBJECT
public:
    TForm_Logowanie(Srodowisko &srodowisko, QWidget *rodzic);

    // Shows the dialog modally with the user LastUserID preselected; after a successful
    // login fills `sesja` and returns true.
    bool Pokaz(int LastUserID, Sesja &sesja);

private:
    void wypelnij(int LastUserID);
    void ok();

    Baza &m_baza;
    std::vector<KontoPracownika> m_konta;
    Sesja m_wynik;
    QComboBox *m_login;
    QLineEdit *m_haslo;
};
