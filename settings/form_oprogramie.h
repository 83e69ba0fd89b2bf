#pragma once

#include <QDialog>

class Odnosnik;

// The product name and version, the maker and his links ("O Programie").
class TForm_OProgramie : public QDialog {
    Q_OBJECT
public:
    explicit TForm_OProgramie(QWidget *rodzic);

protected:
    void showEvent(QShowEvent *zdarzenie) override;

private:
    Odnosnik *m_email;
};
