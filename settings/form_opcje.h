#pragma once

#include "ramka_ustawien.h"

#include "util/opcje.h"

class QCheckBox;

// The options of this computer ("Opcje (indywidualne na tym komputerze)").
class TForm_Opcje : public RamkaUstawien {
    Q_OBJECT
public:
    explicit TForm_Opcje(QWidget *rodzic);

    // Shows the page named `strona` modally; "OK" copies the edited values into `opcje`.
    void Pokaz(const QString &strona, OpcjeProgramu &opcje);

private:
    void wypelnij() override;
    void zatwierdz() override;

    OpcjeProgramu *m_opcje = nullptr;
    QCheckBox *m_dwuKlikZamknij;
};
