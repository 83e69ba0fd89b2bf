#pragma once

#include "catalogues/core/akcje_drzewa.h"
#include "db/dataset.h"

#include <QDialog>

#include <array>

class ModelDrzewaKosztow;
class PoleFiltra;
class QAction;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QWidget;
class WidokDrzewaKosztow;
class Srodowisko;

// The merged-cost catalogue: the tree of stages, groups and positions. Managing mode adds,
// edits, deletes and reorders nodes and switches a group's AUTO; picking mode lets the
// estimate workbook tick groups to add, answering their IDs in tree order.
class TForm_DBKosztyScalone : public QDialog {
    Q_OBJECT
public:
    explicit TForm_DBKosztyScalone(Srodowisko &srodowisko, QWidget *rodzic = nullptr);
    ~TForm_DBKosztyScalone() override;

    // tryb: Zarzadzanie or Wybieranie; obecne: the groups already in the estimate (picking).
    // Shows the window modally; answers QDialog::Accepted when picking ended with OK.
    int PokazKosztyScalone(int tryb, const QList<TEleEG> &obecne = {});
    // After OK in picking mode: the ticked groups' IDs in tree order, never empty.
    const QList<int> &WybraneGrupy() const { return m_wybraneGrupy; }

    QAction *akcja(AkcjaDrzewa a) const { return m_akcje[size_t(a)]; }
    WidokDrzewaKosztow *drzewo() const { return m_drzewo; }
    ModelDrzewaKosztow *model() const { return m_model; }
    QLineEdit *poleSzukania() const { return m_szukany; }
    QMenu *menuKontekstowe() const { return m_menu; }
    QLabel *licznik(int ktory) const { return m_liczniki[size_t(ktory)]; }
    QDialogButtonBox *przyciski() const { return m_przyciski; }

    // The window's size in the options file.
    void czytajUstawienia();
    void zapiszUstawienia();

    void done(int wynik) override;

private:
    void utworzAkcje();
    void utworzWidok();

    void ZbudujDrzewo();
    void UstawAkcjeDrzewa();
    void PoliczWybrane();

    void DodajWezel(RodzajWezla rodzaj, const QString &kodTypMR = {});
    void EdytujWezel();
    void UsunWezel();
    void PrzesunWezel(int krok);
    void UstawAutoDodawanie(WezelKosztow *grupa);
    void Szukaj(Kierunek kierunek);
    void rozwin(bool etapy, bool grupy);
    void kopiuj();

    Dataset &zbior(RodzajWezla rodzaj);
    bool otworz(Dataset &zbior, const ZapytanieDrzewa &zapytanie);
    bool edytujRekord(RodzajWezla rodzaj, const QString &kodTypMR);
    void przepiszEtapy();
    // One statement on the node, committed at once. False when it failed (reported with
    // `tag`, rolled back) or found no row, the node being gone (see wezelZniknal).
    bool wykonajNaWezle(const QStringList &linie, const QString &tag);
    // Another workstation deleted the node meanwhile: say so and show what is there now.
    void wezelZniknal();

    Srodowisko &m_srodowisko;
    std::array<Dataset, 3> m_zbiory; // stages, groups, positions
    int m_tryb = Zarzadzanie;
    QList<TEleEG> m_obecne;
    const WezelKosztow *m_ostatniTrafiony = nullptr;
    WyborGrup m_wybor;
    QList<int> m_wybraneGrupy;
    bool m_otwarte = false;

    std::array<QAction *, LiczbaAkcjiDrzewa> m_akcje{};
    QToolBar *m_pasek = nullptr;
    QMenu *m_menuDodaj = nullptr;
    QMenu *m_menu = nullptr;
    QLineEdit *m_szukany = nullptr;
    PoleFiltra *m_poleSzukania = nullptr;
    ModelDrzewaKosztow *m_model = nullptr;
    WidokDrzewaKosztow *m_drzewo = nullptr;
    QWidget *m_panelWyboru = nullptr;
    std::array<QLabel *, 3> m_liczniki{}; // previously, now, together
    QDialogButtonBox *m_przyciski = nullptr;
};
