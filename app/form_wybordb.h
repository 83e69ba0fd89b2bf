#pragma once

#include "wybor_db.h"

#include <QDialog>

class PoleLogu;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class Srodowisko;
class TFunCData;

// "Wybór Bazy Danych": the server kind, its address and the database path, a test of the
// connection, and optionally another database account.
class TForm_WyborDB : public QDialog {
    Q_OBJECT
public:
    TForm_WyborDB(Srodowisko &srodowisko, TFunCData &kodek, QWidget *rodzic);

    // Shows the dialog on the context's connection options; "OK" stores the choice into
    // them, the options file and params.cd. True when closed with OK.
    bool Pokaz();

    // The close box and Esc: asks about unsaved changes.
    void reject() override;

private:
    void PokazUstawienia();
    void UstawAkcje();
    void zmiana();
    void przywrocDomyslne();
    void wybierzPlik();
    void TestujPolaczenie();
    void ok();
    bool ZapiszUstawienia();

    bool zdalny() const;
    PolaDostepu polaDostepu() const;
    WyborBazy wybor() const;
    void uaktualnijListe(QComboBox *lista, const QStringList &stale);

    Srodowisko &m_srodowisko;
    TFunCData &m_kodek;
    QStringList m_adresyLokalne;
    bool m_przywrocDomyslne = false;
    bool m_zmiany = false;
    bool m_wypelnianie = false;

    QComboBox *m_serwer;
    QComboBox *m_adres;
    QComboBox *m_baza;
    QToolButton *m_rozwin;
    QWidget *m_panelDostepu;
    QLineEdit *m_uzytkownik;
    QLineEdit *m_haslo;
    QCheckBox *m_pokaz;
    QPushButton *m_przywroc;
    QAction *m_testuj;
    PoleLogu *m_log;
};
