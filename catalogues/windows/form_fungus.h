#pragma once

#include "catalogues/gus/klient_bir.h"
#include "catalogues/gus/protokol_bir.h"

#include <QDialog>

class ModelOdpowiedziBIR;
class QAction;
class QComboBox;
class QLineEdit;
class QTableView;

// "Pobieranie danych klienta z GUS": the user picks the kind of number, types it, fetches
// the registry's entry into the grid and may start a new client from it ("Dodaj
// klienta"). Created once and shown again and again; the last fetched client fields stay
// readable until the next fetch.
class TFunGUS : public QDialog {
    Q_OBJECT
public:
    explicit TFunGUS(const UstawieniaBIR &ustawienia, QWidget *rodzic = nullptr);

    // Shows the window modally with this kind ("Nip", "Regon", "Krs") and identifier;
    // true when "Dodaj klienta" closed it.
    bool PokazGUS(const QString &rodzaj, const QString &identyfikator);

    // The client fields of the last answer.
    const DaneKlientaGUS &gus() const { return m_gus; }

    QComboBox *cbRodzaj() const { return m_rodzaj; }
    QLineEdit *edIdentyfikator() const { return m_identyfikator; }
    QTableView *siatka() const { return m_siatka; }
    QAction *aPobierzDane, *aDodajKlienta, *aKopiuj;
    bool zajety() const { return m_zajety; }

protected:
    void showEvent(QShowEvent *zdarzenie) override;

private:
    void UstawAkcje();
    void wyczysc();
    void PobierzDoSiatki();
    void aKopiujExecute();

    KlientBIR m_klient;
    QComboBox *m_rodzaj;
    QLineEdit *m_identyfikator;
    QTableView *m_siatka;
    ModelOdpowiedziBIR *m_model;
    DaneKlientaGUS m_gus;
    bool m_zajety = false;
};
