#pragma once

#include "akcje_kosztorysu.h"

#include "catalogues/core/drzewo_kosztow.h"
#include "db/srodowisko.h"
#include "estimates/storage/arkusze_zlecenia.h"
#include "estimates/storage/zlecenie.h"

#include <QWidget>

#include <array>
#include <functional>

class ModelKosztorysu;
class PasekNaglowka;
class PoleFormuly;
class QCheckBox;
class QTabWidget;
class QToolButton;
class WidokArkusza;

// What a workbook works with and what it asks of the other windows: the program's context
// (connection, session, shared parameters, the list's row through the frame's hooks), the
// header dialog and the merged-cost picker.
struct UslugiKosztorysu {
    Srodowisko &srodowisko;
    // The header dialog of the estimate, showing this employee until it has read the row;
    // true when it closed with OK.
    std::function<bool(int ZlecID, const QString &pracownik)> PokazDaneKosztorysu;
    // The merged-cost catalogue in picking mode, told which groups the estimate holds: the
    // IDs of the groups picked, none when the user cancelled.
    std::function<QList<int>(const QList<TEleEG> &obecne)> WybierzGrupy;
};

// One open estimate on its page of the main window: the header strip, the tool bar, the
// formula box and the seven sheets. It takes the estimate's lock when it may edit and
// gives it back when the page closes.
class TForm_Kosztorys : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Kosztorys(UslugiKosztorysu uslugi, QWidget *rodzic = nullptr);
    ~TForm_Kosztorys() override;

    // Reads the estimate onto the page: its header, the lock, its seven sheets.
    void Inicjalizuj(QWidget *strona, int ZlecID);
    // Asks about unsaved changes ("Czy zapisać zmiany?"); false keeps the page open, with
    // its lock. On true the lock has been given back.
    bool MoznaZamknac();
    // Reads the header again into the strip and the page caption; `pierwszy` also decides
    // whether this workbook may edit and takes the lock.
    void WczytajDaneZlecenia(bool pierwszy);

    int ZlecID() const { return m_zlecId; }
    bool edytowalny() const { return m_edytowalny; }
    bool zmieniony() const { return m_zmieniony; }
    const DaneZlecenia &dane() const { return m_dane; }
    ModelKosztorysu &model() const { return *m_model; }

    QAction *akcja(AkcjaKosztorysu a) const { return m_akcje[size_t(a)]; }
    PasekNaglowka *pasek() const { return m_pasek; }
    PoleFormuly *poleFormuly() const { return m_poleFormuly; }
    QCheckBox *otworzPoEksporcie() const { return m_otworzPoEksporcie; }
    QTabWidget *karty() const { return m_karty; }
    WidokArkusza *siatka(int nr) const { return m_siatki[size_t(nr - 1)]; }
    // The sheet of the active page.
    WidokArkusza *aktywnaSiatka() const;

    void UstawAkcjeArkusza();
    void PokazFormule();

private:
    void utworzAkcje();
    void utworzPasekNarzedzi(QWidget *pasek);
    void utworzKarty();

    void UstawKarty();
    void WczytajArkusze();
    bool ZapiszArkusze();
    void ZablokujZlecenie();
    void ZwolnijBlokade();
    void zakonczEdycje();
    QString kontekst() const;
    Baza &baza() const { return m_uslugi.srodowisko.baza; }
    const Sesja &sesja() const { return m_uslugi.srodowisko.sesja; }
    const Uprawnienia &uprawnienia() const { return m_uslugi.srodowisko.uprawnienia; }
    // The estimate list reads the estimate's row again (lock, cost, header).
    void odswiezWierszListy();
    // The caption of the estimate's page in the main window.
    void ustawTytulStrony(const QString &tytul);
    void pokazMenu(WidokArkusza *siatka, const QPoint &miejsce);

    void aEdytujExecute();
    void aZapiszExecute();
    void aGenerujWszystkoExecute();
    void aGenerujAktualnyExecute();
    void aEksportExecute();
    void aDopasujSzerKolExecute();
    void aPrzeladujExecute();
    void aKopiujExecute();
    void aDodajEtapGrupeExecute();
    void aDodajGrupeAEtapuExecute();
    void aUsunGrupeExecute();
    void dodajGrupy(const QString &eidEtapu);

    UslugiKosztorysu m_uslugi;
    int m_zlecId = 0;
    QWidget *m_strona = nullptr;
    DaneZlecenia m_dane;
    bool m_edytowalny = false;
    bool m_zmieniony = false;
    ModelKosztorysu *m_model;
    std::unique_ptr<ArkuszeZlecenia> m_arkusze;

    std::array<QAction *, LiczbaAkcjiKosztorysu> m_akcje{};
    PasekNaglowka *m_pasek;
    QToolButton *m_generuj = nullptr;
    QCheckBox *m_otworzPoEksporcie = nullptr;
    PoleFormuly *m_poleFormuly = nullptr;
    QTabWidget *m_karty = nullptr;
    std::array<WidokArkusza *, LiczbaArkuszy> m_siatki{};
};
