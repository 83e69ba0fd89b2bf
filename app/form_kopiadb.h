#pragma once

#include "kopia_db.h"

#include <QDialog>

class PoleLogu;
class QAction;
class QTableWidget;
class Srodowisko;
class TFunCData;

// "Kopia Bazy Danych": writes a backup file of the database and restores the database
// from one, the service's output streaming into the log while the window stays alive.
class TForm_KopiaDB : public QDialog {
    Q_OBJECT
public:
    TForm_KopiaDB(Srodowisko &srodowisko, TFunCData &kodek, QWidget *rodzic);

    // Shows the window on the context's database; its backup folder follows the files
    // written or restored from.
    void Pokaz();

    bool zajete() const { return m_zajete; }
    // Refused while a service runs.
    void reject() override;

private:
    void Zapisz();
    void Wczytaj();
    // Runs `zadanie` on a worker thread, its lines going into the log as they come, while
    // this window keeps painting; the failure text, empty on success.
    QString wykonaj(const std::function<void(const WierszUslugi &wiersz, const WierszUslugi &etap)> &zadanie);
    void naglowek(const QString &plik, const QString &operacja);
    void ustawZajete(bool zajete);
    QString wybierzPlik(bool zapis);

    Srodowisko &m_srodowisko;
    TFunCData &m_kodek;
    bool m_zajete = false;

    QAction *m_zapisz;
    QAction *m_wczytaj;
    QTableWidget *m_tabela;
    PoleLogu *m_log;
};
