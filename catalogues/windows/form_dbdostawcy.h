#pragma once

#include "przegladarka.h"

class QLineEdit;

// The wholesalers ("M") or the contractors ("R"): DB_DOSTAWCY, filtered by name.
class TForm_DBDostawcy : public TPrzegladarka {
    Q_OBJECT
public:
    TForm_DBDostawcy(Srodowisko &srodowisko, QWidget *rodzic = nullptr);

    int PokazDostawcow(const QString &kod, int tryb = Przegladanie, int id = 0);

    QLineEdit *FiltrNazwa() const { return m_filtrNazwa; }

protected:
    ZapytanieWykazu zapytanie() const override;
    void WyczyscFiltry() override;

private:
    QLineEdit *m_filtrNazwa;
};
