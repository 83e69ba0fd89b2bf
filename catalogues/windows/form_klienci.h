#pragma once

#include "przegladarka.h"

class TFunGUS;

// The firm's clients: KLIENCI, without filters. A new client may start from the
// business registry's entry ("Dodaj wg danych GUS").
class TForm_Klienci : public TPrzegladarka {
    Q_OBJECT
public:
    TForm_Klienci(Srodowisko &srodowisko, QWidget *rodzic = nullptr);

    int PokazKlientow(int tryb = Przegladanie, int id = 0);
    // Fills the pick result from the client with this ID without showing the window
    // (0 and empty texts when there is none).
    void CzytajKlienta(int id);

    QAction *aDodajGUS;
    TFunGUS *FunGUS() const { return m_funGUS; }

protected:
    ZapytanieWykazu zapytanie() const override;

private:
    void aDodajGUSExecute();

    TFunGUS *m_funGUS;
};
