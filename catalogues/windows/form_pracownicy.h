#pragma once

#include "przegladarka.h"

// The employees, who are also the program's users: PRACOWNICY. The administrator (ID 1)
// can be neither edited nor deleted here, only given a new password; inactive employees
// are listed, in grey, only while "Nieaktywni" is down.
class TForm_Pracownicy : public TPrzegladarka {
    Q_OBJECT
public:
    TForm_Pracownicy(Srodowisko &srodowisko, QWidget *rodzic = nullptr);

    int PokazPracownikow(int tryb = Przegladanie, int id = 0);

    QAction *aZmianaHasla;
    QAction *aNieaktywni;

protected:
    ZapytanieWykazu zapytanie() const override;
    std::vector<std::pair<QString, QVariant>> domyslneNowego() const override;
    bool moznaEdytowac() override;
    bool moznaUsunac() const override { return biezaceId() > 1; }
    void PrzyjmijWybor(WynikWyboru &wynik) const override;

private:
    void aZmianaHaslaExecute();
};
