#pragma once

#include "catalogues/core/drzewo_kosztow.h"
#include "db/wybor.h"
#include "przegladarka.h"

#include <memory>

class QWidget;
class Srodowisko;
class TForm_DBCennik;
class TForm_DBDostawcy;
class TForm_DBKosztyScalone;
class TForm_DBKosztyStale;
class TForm_DBUslugi;
class TForm_Klienci;
class TForm_Pracownicy;

// The catalogue windows, created once and shown modally again and again, each with its
// section of the options file. The main window opens them in browse mode from its menu;
// other windows open them in pick mode and read the choice from the result (and from
// the window's wybor() for the name, unit, address, description or price). They are the
// context's pick windows (Srodowisko::rama.wybor) while they live.
class Wykazy : public DostawcaWyboru {
public:
    Wykazy(Srodowisko &srodowisko, QWidget *oknoGlowne);
    ~Wykazy() override;
    Wykazy(const Wykazy &) = delete;
    Wykazy &operator=(const Wykazy &) = delete;

    // kod: "M" materials, wholesalers; "R" works, contractors. tryb: 0 browse, 1 pick.
    // id: the row to preselect (0 none). Each returns the chosen ID, 0 when none.
    int PokazCennik(const QString &kod, int tryb = 0, int id = 0);
    int PokazUslugi(const QString &kod, int tryb = 0, int id = 0);
    int PokazDostawcow(const QString &kod, int tryb = 0, int id = 0);
    int PokazKlientow(int tryb = 0, int id = 0);
    int PokazPracownikow(int tryb = 0, int id = 0);
    // tryb 0 manages the merged costs; tryb 1 picks groups for an estimate that already holds
    // `obecne`, answering QDialog::Accepted with KosztyScalone().WybraneGrupy().
    int PokazKosztyScalone(int tryb = 0, const QList<TEleEG> &obecne = {});
    // Picking for the estimate workbook: the groups ticked, in tree order; none when cancelled.
    QList<int> WybierzGrupy(const QList<TEleEG> &obecne);
    void PokazKosztyStale();
    // The client's ID, name, address and description into Klienci().wybor().
    void CzytajKlienta(int id);

    TForm_DBCennik &Cennik() const { return *m_cennik; }
    TForm_DBUslugi &Uslugi() const { return *m_uslugi; }
    TForm_DBDostawcy &Dostawcy() const { return *m_dostawcy; }
    TForm_Klienci &Klienci() const { return *m_klienci; }
    TForm_Pracownicy &Pracownicy() const { return *m_pracownicy; }
    TForm_DBKosztyScalone &KosztyScalone() const { return *m_kosztyScalone; }
    TForm_DBKosztyStale &KosztyStale() const { return *m_kosztyStale; }

    // Every window's settings, in the options order: employees, clients, price list,
    // materials/works, suppliers, merged costs, fixed costs. Each window also writes its own when it closes.
    void CzytajUstawienia();
    void ZapiszUstawienia();

    WynikWyboru wybierzKlienta(int id) override;
    WynikWyboru wybierzPracownika(int id) override;
    WynikWyboru wybierzUsluge(const QString &kod, int id) override;
    WynikWyboru wybierzDostawce(const QString &kod, int id) override;
    WynikWyboru czytajKlienta(int id) override;

private:
    std::vector<TPrzegladarka *> okna() const;

    Srodowisko &m_srodowisko;
    DostawcaWyboru *m_poprzednie; // the pick windows before these, back when these go
    std::unique_ptr<TForm_Pracownicy> m_pracownicy;
    std::unique_ptr<TForm_Klienci> m_klienci;
    std::unique_ptr<TForm_DBCennik> m_cennik;
    std::unique_ptr<TForm_DBUslugi> m_uslugi;
    std::unique_ptr<TForm_DBDostawcy> m_dostawcy;
    std::unique_ptr<TForm_DBKosztyScalone> m_kosztyScalone;
    std::unique_ptr<TForm_DBKosztyStale> m_kosztyStale;
};
