#pragma once

#include "estimates/offer/oferta.h"

#include <QDialog>

class QRadioButton;

// "Oferta": the offer of an open estimate, with the stages and their groups or the stages
// alone, shown in the print preview (and printed from there) or saved as PDF.
class TForm_Oferta : public QDialog {
    Q_OBJECT
public:
    TForm_Oferta(OfertaKosztorysu oferta, DaneFirmy firma, OpisKosztorysu opis, QWidget *rodzic = nullptr);

    DokumentWydruku dokument() const;

private:
    OfertaKosztorysu m_oferta;
    DaneFirmy m_firma;
    OpisKosztorysu m_opis;
    QRadioButton *m_tylkoEtapy;
};
