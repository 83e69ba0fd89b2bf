#pragma once

#include "przegladarka.h"

// The firm's clients: KLIENCI, without filters.
class TForm_Klienci : public TPrzegladarka {
    Q_OBJECT
public:
    TForm_Klienci(Srodowisko &srodowisko, QWidget *rodzic = nullptr);

    int PokazKlientow(int tryb = Przegladanie, int id = 0);
    // Fills the pick result from the client with this ID without showing the window
    // (0 and empty texts when there is none).
    void CzytajKlienta(int id);

    QAction *aDodajGUS;

protected:
    ZapytanieWykazu zapytanie() const override;
};
