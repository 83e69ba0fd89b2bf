#pragma once

#include "ramka_ustawien.h"

#include "db/uprawnienia.h"
#include "util/opcje.h"

#include <array>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QTableWidget;

// The settings shared by every computer ("Parametry (wspólne na wszystkich komputerach)"):
// opening other employees' estimates, the default margin and VAT, and which sheets
// workers and managers see, and the firm that offers are printed for.
class TForm_Parametry : public RamkaUstawien {
    Q_OBJECT
public:
    explicit TForm_Parametry(QWidget *rodzic);

    // Shows the page named `strona` modally; "OK" copies the edited values into
    // `uprawnienia` and `firma`.
    void Pokaz(const QString &strona, Uprawnienia &uprawnienia, DaneFirmy &firma);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void wypelnij() override;
    void zatwierdz() override;
    // Toggles a sheet's box; the last ticked box of a column stays ticked.
    void przelacz(int wiersz, int kolumna);

    Uprawnienia *m_uprawnienia = nullptr;
    DaneFirmy *m_firma = nullptr;
    QCheckBox *m_otworzObce;
    QDoubleSpinBox *m_defMarza;
    QDoubleSpinBox *m_defVAT;
    QTableWidget *SG1;
    std::array<QLineEdit *, 7> m_polaFirmy{};
};
