#pragma once

#include "przegladarka.h"

class QLineEdit;

// The wholesalers ("M") or the contractors ("R"): DB_DOSTAWCY, filtered by name.
class TForm_DBDostawcy : public TPrzegladarka {
    Q_OBJECT
public:
    TForm_DBDostawcy(UslugiWykazow &uslugi, QWidget *rodzic = nullptr);

    int PokazDostawcow(const QString &kod, int tryb = Przegladanie, int id = 0);

    QLineEdit *FiltrNazwa() const { return m_filtrNazwa; }

protected:
    ZapytanieWykazu zapytanie() const override;
    void UstawOpisy() override;
    void WyczyscFiltry() override;
    std::vector<std::pair<QString, QVariant>> domyslneNowego() const override;
    QString tytulEdycji() const override;
    void PrzyjmijWybor(WynikWyboru &wynik) const override;
    QString tytulWydruku() const override;
    QString nazwaZadania() const override;

private:
    QLineEdit *m_filtrNazwa;
};
