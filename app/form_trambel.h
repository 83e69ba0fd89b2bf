#pragma once

#include "akcje.h"
#include "kosztorys_na_karcie.h"

#include "catalogues/windows/wykazy.h"
#include "util/kodek_cd.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>

class QLabel;
class QTabWidget;
class Srodowisko;
class TForm_KopiaDB;
class TForm_ListaZlecen;
class TForm_Logowanie;
class TForm_OProgramie;
class TForm_Opcje;
class TForm_Parametry;
class TForm_WyborDB;
class TForm_ZmianaHasla;

// The main window: it runs the program's context (the connection, who is logged in, the
// shared parameters and this computer's options), hosts the estimate list (page 0) and one
// page per open estimate, and offers its page services to the windows through the
// context's hooks. Start, connection, login, logout and closing are sequenced here.
class TForm_Trambel : public QMainWindow {
    Q_OBJECT
public:
    enum PanelStatusu { PanelWersji, PanelHosta, PanelBazy, PanelUzytkownika, PanelPusty, LiczbaPaneli };

    // Creates the run's log in the data folder. The context outlives the window.
    explicit TForm_Trambel(Srodowisko &srodowisko, QWidget *rodzic = nullptr);
    ~TForm_Trambel() override;

    Srodowisko &srodowisko() const { return m_srodowisko; }
    // The estimate list of page 0.
    TForm_ListaZlecen *Form_ListaZlecen() const { return m_lista.get(); }

    QAction *akcja(Akcja a) const { return m_akcje[size_t(a)]; }
    // The catalogue windows, created once at start.
    Wykazy &wykazy() const { return *m_wykazy; }
    QTabWidget *AOPager1;
    QWidget *tsZlecenia;

    // The estimate workbook's issue installs how a workbook is made for a page.
    void UstawFabrykeKosztorysow(FabrykaKosztorysow fabryka) { m_fabryka = std::move(fabryka); }
    // Activates the estimate's page, or adds one and loads the estimate there.
    void OtworzKosztorys(int ZlecID);
    void OdswiezKosztorys(int ZlecID);
    OknoKosztorysu *FormaKosztorysu(int ZlecID);

    bool PolaczDB();
    bool OdlaczDB();
    void Zaloguj();
    bool Wyloguj();
    bool ZamknijKosztorysy();
    bool ZamknijZakladke(int indeks);
    bool ZamknijKosztorys(int ZlecID);

    void CzytajOpcje();
    void ZapiszOpcje();
    void UstawAkcje();
    void UstawTytul();
    void UstawPanelStatusu(PanelStatusu panel, const QString &tekst);

    // Another start of the program asked for this window: restore it and bring it forward.
    void Przywroc();

protected:
    void showEvent(QShowEvent *zdarzenie) override;
    void closeEvent(QCloseEvent *zdarzenie) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void utworzAkcje();
    void utworzMenu();
    void utworzZakladki();
    void utworzPasekStanu();
    void polaczAkcje();

    bool zapiszOpcjeDoPliku();
    void odswiezPanelHosta();
    void odswiezPanelBazy();
    void odswiezPanelUzytkownika();
    StronaKosztorysu *stronaKosztorysu(int ZlecID) const;
    void listaNaPoczatek();
    void pokazPrzyciskZamkniecia();

    void aPrzeladujExecute();
    void aLogowanieExecute();
    void aWyborDBExecute();
    void aKopiaDBExecute();
    void aOpcjeExecute();
    void aParametryExecute();
    void aZmianaHaslaExecute();
    void aOProgramieExecute();
    void aVelmoraExecute();

    Srodowisko &m_srodowisko;
    // The settings-file codec: it keeps the key of params.cd between reading and writing it.
    TFunCData FunCData;
    // The catalogue windows, shown from the menu and picking for the other windows.
    std::unique_ptr<Wykazy> m_wykazy;
    std::unique_ptr<TForm_ListaZlecen> m_lista;
    bool MozeStartowac = true;
    std::array<QAction *, LiczbaAkcji> m_akcje{};
    std::array<QLabel *, LiczbaPaneli> m_panele{};
    FabrykaKosztorysow m_fabryka;

    QTimer Timer1;
    QTimer TimerWyborDB;
    QTimer TimerAOPagerTabDblClick;
    int m_indeksDwuKliku = -1;

    TForm_WyborDB *Form_WyborDB;
    TForm_KopiaDB *Form_KopiaDB;
    TForm_OProgramie *Form_OProgramie;
    TForm_Logowanie *Form_Logowanie;
    TForm_Parametry *Form_Parametry;
    TForm_ZmianaHasla *Form_ZmianaHasla;
    TForm_Opcje *Form_Opcje;
};
