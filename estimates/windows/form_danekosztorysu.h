#pragma once

#include "estimates/storage/zlecenie.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class Srodowisko;

// "Dane Kosztorysu": the name, deadline, category, status, dates, employee and client of
// one estimate. For an existing estimate OK stores the row; for a new one the dialog only
// collects the values and the caller stores them. The client and the employee are chosen
// in the context's pick windows.
class TForm_DaneKosztorysu : public QDialog {
    Q_OBJECT
public:
    TForm_DaneKosztorysu(Srodowisko &srodowisko, QWidget *rodzic);

    // Shows estimate ZlecID (0: a new one) modally; `nazwisko` is the employee shown until
    // the row is read. True when closed with OK.
    bool PokazDaneKosztorysu(int ZlecID, const QString &nazwisko);
    // Shows the values of a copy of `zrodlo` (KopiaZlecenia) for a new estimate; OK only
    // collects them. True when closed with OK.
    bool PokazKopie(const DaneZlecenia &zrodlo);
    // What the dialog showed when it closed.
    const DaneZlecenia &dane() const { return m_dane; }

    QPushButton *btnOK() const { return m_ok; }

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void NoweZlecenie();
    void WypelnijListy();
    bool Pokaz();
    void WczytajZlecenie();
    void PokazDane();
    void PokazKlienta();
    void UstawOK();
    void ZmienStatus(int indeks);
    void WybierzKlienta();
    void WybierzPracownika();
    void ZbierzDane();
    void ok();

    Srodowisko &m_srodowisko;
    DaneZlecenia m_dane;

    QLineEdit *m_nazwa;
    QDateEdit *m_termin;
    QComboBox *m_kategoria;
    QComboBox *m_status;
    QLineEdit *m_utworzono;
    QLineEdit *m_zakonczono;
    QLineEdit *m_pracownik;
    QLineEdit *m_klientId;
    QLineEdit *m_klientNazwa;
    QLineEdit *m_klientAdres;
    QLineEdit *m_klientOpis;
    QPushButton *m_ok;
};
