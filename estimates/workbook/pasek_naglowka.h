#pragma once

#include "pasek_zlecenia.h"

#include <QWidget>

class QAction;
class QLabel;

// The strip above the sheets: the estimate's client, dates, category, status on its
// coloured panel and employee, the two lock panels, and at the right the header dialog's
// button.
class PasekNaglowka : public QWidget {
    Q_OBJECT
public:
    PasekNaglowka(QAction *edytuj, QWidget *rodzic = nullptr);

    void pokaz(const PasekZlecenia &pasek);

    QLabel *klient() const { return m_klient; }
    QLabel *status() const { return m_status; }
    QWidget *panelTylkoDoOdczytu() const { return m_tylkoDoOdczytu; }
    QWidget *panelBlokady() const { return m_blokada; }
    QLabel *blokujacy() const { return m_blokujacy; }
    QLabel *wartosc(const QString &podpis) const;

private:
    QLabel *dodajPole(const QString &podpis);

    QLabel *m_klient;
    QLabel *m_utworzono;
    QLabel *m_zakonczono;
    QLabel *m_termin;
    QLabel *m_kategoria;
    QLabel *m_status;
    QLabel *m_pracownik;
    QWidget *m_tylkoDoOdczytu;
    QWidget *m_blokada;
    QLabel *m_blokujacy;
};
