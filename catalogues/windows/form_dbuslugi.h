/*
 * Declares the services browser over DB_USLUGI. PokazUslugi opens it for a type code with a given
 * mode and id. The name and unit filter widgets feed zapytanie and are reset by WyczyscFiltry.
 */
#pragma once

#include "przegladarka.h"

class QComboBox;
class QLineEdit;

// The materials ("M") or the works ("R"): DB_USLUGI, filtered by name and unit.
class TForm_DBUslugi : public TPrzegladarka {
    Q_OBJECT
public:
    TForm_DBUslugi(Srodowisko &srodowisko, QWidget *rodzic = nullptr);

    int PokazUslugi(const QString &kod, int tryb = Przegladanie, int id = 0);

    QLineEdit *FiltrNazwa() const { return m_filtrNazwa; }
    QComboBox *FiltrJednMiary() const { return m_filtrJM; }

protected:
    ZapytanieWykazu zapytanie() const override;
    void UstawOpisy() override;
    void WyczyscFiltry() override;
    std::vector<std::pair<QString, QVariant>> domyslneNowego() const override;

private:
    QLineEdit *m_filtrNazwa;
    QComboBox *m_filtrJM;
};
