#pragma once

#include "estimates/engine/zestawienie_materialow.h"
#include "estimates/offer/opis_kosztorysu.h"

#include "util/opcje.h"

#include <QDialog>

class QTableView;

// "Zestawienie materiałów i robocizny" of an open estimate: what the firm orders from its
// wholesalers, shown as a table, printed, saved as PDF or exported to .xls.
class TForm_Zestawienie : public QDialog {
    Q_OBJECT
public:
    TForm_Zestawienie(ZestawienieMaterialow zestawienie, DaneFirmy firma, OpisKosztorysu opis, QWidget *rodzic = nullptr);

    QTableView *tabela() const { return m_tabela; }

private:
    void eksportXls();

    ZestawienieMaterialow m_zestawienie;
    DaneFirmy m_firma;
    OpisKosztorysu m_opis;
    QTableView *m_tabela;
};
