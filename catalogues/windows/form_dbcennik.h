#pragma once

#include "przegladarka.h"

class FiltrWyboru;
class QComboBox;
class QLineEdit;

// The price lists of materials ("M") or of works ("R"): DB_CENNIK with the names of the
// material or work and of the supplier, filtered by supplier, unit and name.
class TForm_DBCennik : public TPrzegladarka {
    Q_OBJECT
public:
    TForm_DBCennik(Srodowisko &srodowisko, QWidget *rodzic = nullptr);

    int PokazCennik(const QString &kod, int tryb = Przegladanie, int id = 0);

    QLineEdit *FiltrUsluga() const { return m_filtrUsluga; }
    FiltrWyboru *FiltrDostawca() const { return m_filtrDostawca; }
    QComboBox *FiltrJM() const { return m_filtrJM; }

protected:
    ZapytanieWykazu zapytanie() const override;
    void UstawOpisy() override;
    void WyczyscFiltry() override;
    std::vector<std::pair<QString, QVariant>> domyslneNowego() const override;

private:
    void wybierzDostawce();

    QLineEdit *m_filtrUsluga;
    FiltrWyboru *m_filtrDostawca;
    QComboBox *m_filtrJM;
};
