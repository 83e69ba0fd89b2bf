#pragma once

#include "przegladarka.h"

// The fixed costs: DB_KOSZTYSTALE in the order the user gives them (KOLEJ). A new cost
// goes to the end; "Przesuń w górę" and "Przesuń w dół" swap it with its neighbour.
class TForm_DBKosztyStale : public TPrzegladarka {
    Q_OBJECT
public:
    TForm_DBKosztyStale(Srodowisko &srodowisko, QWidget *rodzic = nullptr);

    void PokazKosztyStale();

    QAction *aPrzesunWGore = nullptr;
    QAction *aPrzesunWDol = nullptr;

protected:
    ZapytanieWykazu zapytanie() const override;
    std::vector<std::pair<QString, QVariant>> domyslneNowego() const override;
    void UstawAkcjeOkna(const StanPrzegladarki &stan) override;

private:
    void przesun(int krok);
};
