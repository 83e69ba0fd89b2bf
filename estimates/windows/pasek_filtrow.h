#pragma once

#include "estimates/storage/lista_zlecen.h"

#include <QObject>

#include <array>

class FiltrKategorii;
class FiltrWyboru;
class PlikIni;
class PoleFiltra;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QToolBar;
class QToolButton;
class Srodowisko;

// The estimate list's filters on its tool bar, left to right: client, name, date kind with
// the from and to dates, categories, status, employee. The client and employee come from
// the pick windows.
class PasekFiltrow : public QObject {
    Q_OBJECT
public:
    PasekFiltrow(Srodowisko &srodowisko, QToolBar *pasek);

    FiltryListy filtry() const;
    // Shows these filters (the categories checked among those offered); no refresh follows.
    void ustaw(const FiltryListy &filtry);
    // The filters at login (the name and the date kind stay), with these categories to
    // choose from.
    void DomyslneFiltry(const Sesja &sesja, const QStringList &kategorie);

    // "FiltrKlientSzer", "FiltrNazwaSzer", "FiltrKategoriaSzer", "FiltrPracownikSzer".
    void czytajSzerokosci(const PlikIni &ini, const QString &sekcja);
    void zapiszSzerokosci(PlikIni &ini, const QString &sekcja) const;

    QLineEdit *nazwa() const { return m_nazwa; }
    FiltrWyboru *klient() const { return m_klient; }
    FiltrWyboru *pracownik() const { return m_pracownik; }
    QToolButton *rodzajDaty() const { return m_rodzajDaty; }
    QCheckBox *dataOdWlaczona() const { return m_dataOdWlaczona; }
    QDateEdit *dataOd() const { return m_dataOd; }
    QCheckBox *dataDoWlaczona() const { return m_dataDoWlaczona; }
    QDateEdit *dataDo() const { return m_dataDo; }
    FiltrKategorii *kategorie() const { return m_kategorie; }
    QToolButton *status(int i) const { return m_statusy[size_t(i)]; }

signals:
    // A typed name or a date: the list waits for the user to stop before it refreshes.
    void zmienionoWpisywany();
    // Any other filter, or Enter in the name: the list refreshes now.
    void zmieniono();

private:
    void ustawRodzajDaty(RodzajDaty rodzaj);
    void ustawDostepnoscDatyDo();
    void wybierz(FiltrWyboru *filtr, bool klient);

    Srodowisko &m_srodowisko;
    FiltrWyboru *m_klient;
    QLineEdit *m_nazwa;
    QToolButton *m_rodzajDaty;
    RodzajDaty m_rodzaj = RodzajDaty::Utworzono;
    QCheckBox *m_dataOdWlaczona;
    QDateEdit *m_dataOd;
    QCheckBox *m_dataDoWlaczona;
    QDateEdit *m_dataDo;
    FiltrKategorii *m_kategorie;
    std::array<QToolButton *, 3> m_statusy;
    FiltrWyboru *m_pracownik;
    std::array<std::pair<const char *, PoleFiltra *>, 4> m_szerokosci;
};
