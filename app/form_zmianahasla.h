#pragma once

#include "zmiana_hasla.h"

#include <QDialog>

class QLineEdit;
class Srodowisko;
class QPushButton;

// "Zmiana hasła": the logged-in user replaces his password.
class TForm_ZmianaHasla : public QDialog {
    Q_OBJECT
public:
    TForm_ZmianaHasla(Srodowisko &srodowisko, QWidget *rodzic);

    void Pokaz(int ZalogowanyID);

private:
    void ok();

    ZmianaHasla m_zmiana;
    QString m_bladOdczytu; // why the user's row could not be read
    QLineEdit *m_stare;
    QLineEdit *m_nowe;
    QLineEdit *m_powtorz;
    QPushButton *m_ok;
};
