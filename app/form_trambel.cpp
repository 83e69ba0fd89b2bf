/*
 * The main window. It builds the shared actions into the menus and the tool bar, a tab widget
 * whose first page holds the estimate list and whose other pages each hold one estimate, and
 * status panels for version, host, connection and user. Start-up runs once on the first show:
 * options are read, the session is cleared, and a 200 ms timer then connects to the database and
 * opens the login. Disconnecting first logs out, and logging out first closes every estimate page,
 * so a page that refuses to close stops the whole chain. Each of these paths ends in UstawAkcje,
 * which re-enables the actions from the connection state and the session's roles.
 */
#include "form_trambel.h"

#include "form_kopiadb.h"
#include "form_logowanie.h"
#include "form_wybordb.h"
#include "form_zmianahasla.h"
#include "ikony.h"
#include "polaczenie.h"
#include "polozenie.h"
#include "pytanie_o_haslo.h"
#include "zakladki.h"

#include "catalogues/windows/akcja_okna.h"
#include "catalogues/windows/siatka_danych.h"
#include "db/srodowisko.h"
#include "db/dane_firmy.h"
#include "db/uprawnienia.h"
#include "estimates/windows/form_listazlecen.h"
#include "settings/form_opcje.h"
#include "settings/form_oprogramie.h"
#include "settings/form_parametry.h"
#include "settings/logo.h"
#include "settings/producent.h"
#include "settings/wersja.h"

#include "util/komunikat.h"
#include "util/kursor.h"
#include "util/raport_bledu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <QUrl>
#include <functional>

namespace {

// The section of the options file under which the window's position is read and written.
const QString SekcjaOkna = QStringLiteral("TForm_Trambel");

// The pictures of the actions without a drawing of their own.
constexpr std::pair<Akcja, QStyle::StandardPixmap> Obrazki[] = {
    {Akcja::aMatCennik, QStyle::SP_FileDialogDetailedView},
    {Akcja::aMaterialy, QStyle::SP_FileIcon},
    {Akcja::aHurtownie, QStyle::SP_DirIcon},
    {Akcja::aRobCennik, QStyle::SP_FileDialogDetailedView},
    {Akcja::aRoboty, QStyle::SP_FileIcon},
    {Akcja::aWykonawcy, QStyle::SP_DirIcon},
    {Akcja::aKosztyScalone, QStyle::SP_FileDialogListView},
    {Akcja::aKosztyStale, QStyle::SP_FileDialogInfoView},
    {Akcja::aPrzeladuj, QStyle::SP_BrowserReload},
    {Akcja::aLogowanie, QStyle::SP_ArrowForward},
    {Akcja::aZmianaHasla, QStyle::SP_DialogApplyButton},
    {Akcja::aWyborDB, QStyle::SP_DriveHDIcon},
    {Akcja::aKopiaDB, QStyle::SP_DialogSaveButton},
    {Akcja::aOProgramie, QStyle::SP_MessageBoxInformation},
};

QIcon ikona(QStyle::StandardPixmap obrazek)
{
    return QApplication::style()->standardIcon(obrazek);
}

} // namespace

// FunCData gets a callback that shows PytanieOHaslo over this window; the same object is handed to
// the database selection and backup dialogs.
TForm_Trambel::TForm_Trambel(Srodowisko &srodowisko, QWidget *rodzic)
    : QMainWindow(rodzic), m_srodowisko(srodowisko), FunCData([this] { return PytanieOHaslo(this); })
{
    setObjectName(QStringLiteral("Form_Trambel"));
    QString blad;
    // A failure to open the log is shown but does not stop start-up.
    if (!OtworzDziennik(SciezkaDziennika(m_srodowisko.katalogi), &blad))
        Komunikat(blad, IkonaBledu);

    // The actions must exist before the menus and tool bar that add them. The tab pages must exist
    // before m_lista, which is placed on tsZlecenia.
    utworzAkcje();
    utworzMenu();
    utworzZakladki();
    utworzPasekStanu();
    resize(1000, 680);

    // The dialogs are children of this window and are destroyed with it.
    Form_WyborDB = new TForm_WyborDB(m_srodowisko, FunCData, this);
    Form_KopiaDB = new TForm_KopiaDB(m_srodowisko, FunCData, this);
    Form_OProgramie = new TForm_OProgramie(this);
    Form_Logowanie = new TForm_Logowanie(m_srodowisko, this);
    Form_Parametry = new TForm_Parametry(this);
    Form_ZmianaHasla = new TForm_ZmianaHasla(m_srodowisko, this);
    Form_Opcje = new TForm_Opcje(this);
    m_wykazy = std::make_unique<Wykazy>(m_srodowisko, this);
    m_lista = std::make_unique<TForm_ListaZlecen>(m_srodowisko, tsZlecenia);
    m_lista->hide();
    // Other parts of the program open and refresh estimates through these callbacks in the shared
    // context. The destructor clears them so that no call reaches a destroyed window.
    m_srodowisko.rama.OtworzKosztorys = [this](int ZlecID) { OtworzKosztorys(ZlecID); };
    m_srodowisko.rama.OdswiezKosztorys = [this](int ZlecID) { OdswiezKosztorys(ZlecID); };

    Timer1.setSingleShot(true);
    Timer1.setInterval(200);
    // Connects, logs in when the connection succeeds, and updates the actions either way.
    connect(&Timer1, &QTimer::timeout, this, [this] {
        if (PolaczDB())
            Zaloguj();
        UstawAkcje();
    });
    // Lets the error dialog close before the database selection opens.
    TimerWyborDB.setSingleShot(true);
    TimerWyborDB.setInterval(100);
    connect(&TimerWyborDB, &QTimer::timeout, this, [this] {
        UstawAkcje();
        // Triggers the selection only if aWyborDB is still allowed after the update.
        if (akcja(Akcja::aWyborDB)->isEnabled())
            akcja(Akcja::aWyborDB)->trigger();
    });
    // Lets the double click finish before its page goes away.
    TimerAOPagerTabDblClick.setSingleShot(true);
    TimerAOPagerTabDblClick.setInterval(100);
    connect(&TimerAOPagerTabDblClick, &QTimer::timeout, this, [this] {
        // Reads the option when the timer fires, not at the double click, and closes the
        // remembered index. ZamknijZakladke refuses the list page and any non-estimate page.
        if (m_srodowisko.opcje.dwuKlikZamknij)
            ZamknijZakladke(m_indeksDwuKliku);
    });

    polaczAkcje();
}

TForm_Trambel::~TForm_Trambel()
{
    m_srodowisko.rama.OtworzKosztorys = nullptr;
    m_srodowisko.rama.OdswiezKosztorys = nullptr;
    ZamknijDziennik();
}

void TForm_Trambel::utworzAkcje()
{
    for (const OpisAkcji &opis : OpisyAkcji()) {
        QAction *a = NowaAkcja(opis, this);
        // Sets a shortcut only when the shortcut text is not empty; in the table that is only
        // aSzukaj.
        if (*opis.skrot)
            a->setShortcut(StalySkrot(opis.skrot));
        // Stored at the enumerator's index, so akcja(...) finds each action whatever the table's
        // order.
        m_akcje[size_t(opis.akcja)] = a;
    }
    // The icons from Obrazki are set first; the five actions below get drawn icons instead.
    for (const auto &[a, obrazek] : Obrazki)
        akcja(a)->setIcon(ikona(obrazek));
    akcja(Akcja::aPracownicy)->setIcon(IkonaOsob(true));
    akcja(Akcja::aKlienci)->setIcon(IkonaOsob(false));
    akcja(Akcja::aOpcje)->setIcon(IkonaZebatki(false));
    akcja(Akcja::aParametry)->setIcon(IkonaZebatki(true));
    akcja(Akcja::aVelmora)->setIcon(LogoProgramu(32));
}

void TForm_Trambel::utworzMenu()
{
    auto dodaj = [this](QMenu *menu, std::initializer_list<Akcja> akcje) {
        for (Akcja a : akcje)
            menu->addAction(akcja(a));
    };
    QMenu *wykazy = menuBar()->addMenu(QStringLiteral("Wykazy"));
    dodaj(wykazy, {Akcja::aPracownicy, Akcja::aKlienci});
    wykazy->addSeparator();
    dodaj(wykazy, {Akcja::aMatCennik, Akcja::aMaterialy, Akcja::aHurtownie});
    wykazy->addSeparator();
    dodaj(wykazy, {Akcja::aRobCennik, Akcja::aRoboty, Akcja::aWykonawcy});
    wykazy->addSeparator();
    dodaj(wykazy, {Akcja::aKosztyScalone, Akcja::aKosztyStale});

    QMenu *ustawienia = menuBar()->addMenu(QStringLiteral("Ustawienia"));
    dodaj(ustawienia, {Akcja::aOpcje, Akcja::aParametry, Akcja::aPrzeladuj});
    ustawienia->addSeparator();
    dodaj(ustawienia, {Akcja::aLogowanie, Akcja::aZmianaHasla});
    ustawienia->addSeparator();
    dodaj(ustawienia, {Akcja::aWyborDB, Akcja::aKopiaDB});

    QMenu *pomoc = menuBar()->addMenu(QStringLiteral("Pomoc"));
    pomoc->addAction(akcja(Akcja::aOProgramie));
    pomoc->addSeparator();
    pomoc->addAction(akcja(Akcja::aVelmora));

    // The tool bar reuses the same QAction objects as the menus, so enabling or disabling an
    // action affects both places.
    QToolBar *pasek = addToolBar(QStringLiteral("Pasek narzędzi"));
    pasek->setObjectName(QStringLiteral("ToolBar1"));
    pasek->setMovable(false);
    pasek->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    pasek->setIconSize(QSize(32, 32));
    pasek->addAction(akcja(Akcja::aPracownicy));
    pasek->addAction(akcja(Akcja::aKlienci));
    pasek->addSeparator();
    pasek->addAction(akcja(Akcja::aOpcje));
    pasek->addAction(akcja(Akcja::aParametry));
    pasek->addAction(akcja(Akcja::aPrzeladuj));
    pasek->addSeparator();
    pasek->addAction(akcja(Akcja::aOProgramie));
    // The expanding spacer pushes the aVelmora button to the right end of the tool bar.
    auto *odstep = new QWidget;
    odstep->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pasek->addWidget(odstep);
    auto *producent = new QToolButton;
    producent->setDefaultAction(akcja(Akcja::aVelmora));
    producent->setToolButtonStyle(Qt::ToolButtonIconOnly);
    producent->setAutoRaise(true);
    pasek->addWidget(producent);
}

void TForm_Trambel::utworzZakladki()
{
    AOPager1 = new QTabWidget;
    AOPager1->setObjectName(QStringLiteral("AOPager1"));
    AOPager1->setMovable(true);
    AOPager1->setTabsClosable(true);
    AOPager1->setUsesScrollButtons(true);

    tsZlecenia = new QWidget;
    tsZlecenia->setObjectName(QStringLiteral("tsZlecenia"));
    // The list page is added first, at index 0, and both its tab buttons are removed so the bar
    // cannot close it.
    AOPager1->addTab(tsZlecenia, ikona(QStyle::SP_FileDialogDetailedView), QStringLiteral("Lista kosztorysów"));
    QTabBar *pasek = AOPager1->tabBar();
    pasek->setTabButton(0, QTabBar::LeftSide, nullptr);
    pasek->setTabButton(0, QTabBar::RightSide, nullptr);
    // The filter catches mouse releases on the tab bar so the list page can be moved back to the
    // front after a drag.
    pasek->installEventFilter(this);
    // The scroll buttons are looked up by object name; if they are not found, they keep no
    // tooltip.
    if (auto *wLewo = pasek->findChild<QToolButton *>(QStringLiteral("ScrollLeftButton")))
        wLewo->setToolTip(QStringLiteral("Przewiń w lewo"));
    if (auto *wPrawo = pasek->findChild<QToolButton *>(QStringLiteral("ScrollRightButton")))
        wPrawo->setToolTip(QStringLiteral("Przewiń w prawo"));

    auto *lista = new QToolButton;
    lista->setObjectName(QStringLiteral("btnListaZakladek"));
    lista->setToolTip(QStringLiteral("Lista zakładek"));
    lista->setArrowType(Qt::DownArrow);
    lista->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(lista);
    // The menu is rebuilt on each opening, so it lists the current tabs. Each item holds the page
    // widget rather than its index, because tabs can be moved.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        for (int i = 0; i < AOPager1->count(); ++i)
            menu->addAction(AOPager1->tabIcon(i), AOPager1->tabText(i), this,
                            [this, strona = AOPager1->widget(i)] { AOPager1->setCurrentWidget(strona); });
    });
    lista->setMenu(menu);
    AOPager1->setCornerWidget(lista, Qt::TopRightCorner);

    connect(AOPager1, &QTabWidget::tabCloseRequested, this, &TForm_Trambel::ZamknijZakladke);
    connect(AOPager1, &QTabWidget::currentChanged, this, &TForm_Trambel::pokazPrzyciskZamkniecia);
    // Moves the focus to the list's grid when its page becomes current, but only while the tabs
    // are visible.
    connect(AOPager1, &QTabWidget::currentChanged, this, [this] {
        if (AOPager1->isVisible() && AOPager1->currentWidget() == tsZlecenia)
            m_lista->DBGrid1()->widok()->setFocus();
    });
    connect(AOPager1, &QTabWidget::tabBarDoubleClicked, this, [this](int indeks) {
        // Beside the last tab the bar reports -1.
        if (indeks < 0)
            return;
        m_indeksDwuKliku = indeks;
        // The close is delayed by the timer; only the index is stored, so a second double click
        // within 100 ms overwrites it.
        TimerAOPagerTabDblClick.start();
    });
    setCentralWidget(AOPager1);
    // Hidden until a login succeeds (Zaloguj shows it) and hidden again when all estimates close.
    AOPager1->hide();
}

void TForm_Trambel::utworzPasekStanu()
{
    // Both arrays list LiczbaPaneli entries in PanelStatusu order, because m_panele is indexed by
    // the panel value.
    const char *const nazwy[LiczbaPaneli] = {"PanelWersji", "PanelHosta", "PanelBazy", "PanelUzytkownika", "PanelPusty"};
    const char *const podpowiedzi[LiczbaPaneli] = {"Wersja programu", "Host bazy danych", "Status bazy danych", "Zalogowany użytkownik",
                                                   ""};
    for (int i = 0; i < LiczbaPaneli; ++i) {
        auto *panel = new QLabel;
        panel->setObjectName(QString::fromLatin1(nazwy[i]));
        panel->setAlignment(Qt::AlignCenter);
        panel->setToolTip(QString::fromUtf8(podpowiedzi[i]));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(panel);
        m_panele[size_t(i)] = panel;
    }
    // The empty panel keeps a fixed 50-pixel width; UstawPanelStatusu sizes the others to their
    // text.
    m_panele[PanelPusty]->setFixedWidth(50);
}

// Catalogue actions open their window through m_wykazy and then update the actions; the other
// actions call member handlers directly.
void TForm_Trambel::polaczAkcje()
{
    // The list's search gets its window in the issue that builds it.
    const std::pair<Akcja, std::function<void()>> katalogi[] = {
        {Akcja::aPracownicy, [this] { m_wykazy->PokazPracownikow(); }},
        {Akcja::aKlienci, [this] { m_wykazy->PokazKlientow(); }},
        {Akcja::aMatCennik, [this] { m_wykazy->PokazCennik(QStringLiteral("M")); }},
        {Akcja::aMaterialy, [this] { m_wykazy->PokazUslugi(QStringLiteral("M")); }},
        {Akcja::aHurtownie, [this] { m_wykazy->PokazDostawcow(QStringLiteral("M")); }},
        {Akcja::aRobCennik, [this] { m_wykazy->PokazCennik(QStringLiteral("R")); }},
        {Akcja::aRoboty, [this] { m_wykazy->PokazUslugi(QStringLiteral("R")); }},
        {Akcja::aWykonawcy, [this] { m_wykazy->PokazDostawcow(QStringLiteral("R")); }},
        {Akcja::aKosztyScalone, [this] { m_wykazy->PokazKosztyScalone(); }},
        {Akcja::aKosztyStale, [this] { m_wykazy->PokazKosztyStale(); }},
    };
    // pokaz is copied into each connection, so the local array may go out of scope.
    for (const auto &[a, pokaz] : katalogi)
        connect(akcja(a), &QAction::triggered, this, [this, pokaz] {
            pokaz();
            UstawAkcje();
        });
    const std::pair<Akcja, void (TForm_Trambel::*)()> obslugi[] = {
        {Akcja::aWyborDB, &TForm_Trambel::aWyborDBExecute},
        {Akcja::aKopiaDB, &TForm_Trambel::aKopiaDBExecute},
        {Akcja::aOpcje, &TForm_Trambel::aOpcjeExecute},
        {Akcja::aParametry, &TForm_Trambel::aParametryExecute},
        {Akcja::aPrzeladuj, &TForm_Trambel::aPrzeladujExecute},
        {Akcja::aLogowanie, &TForm_Trambel::aLogowanieExecute},
        {Akcja::aZmianaHasla, &TForm_Trambel::aZmianaHaslaExecute},
        {Akcja::aOProgramie, &TForm_Trambel::aOProgramieExecute},
        {Akcja::aVelmora, &TForm_Trambel::aVelmoraExecute},
    };
    for (const auto &[a, obsluga] : obslugi)
        connect(akcja(a), &QAction::triggered, this, obsluga);
    // The search shortcut reaches the list's search only while the list page is current; on an
    // estimate page it does nothing.
    connect(akcja(Akcja::aSzukaj), &QAction::triggered, this, [this] {
        if (AOPager1->currentWidget() == tsZlecenia)
            m_lista->akcja(AkcjaListy::aSzukaj2)->trigger();
    });
}

void TForm_Trambel::showEvent(QShowEvent *zdarzenie)
{
    QMainWindow::showEvent(zdarzenie);
    // Start-up runs only on the first show; later shows, such as after a minimised window is
    // restored, skip it.
    if (!MozeStartowac)
        return;
    MozeStartowac = false;
    const StrazKursora kursor;
    CzytajOpcje();
    // Clears the session while no estimate page is open yet, so all the page-closing steps
    // succeed.
    Wyloguj();
    UstawPrzyciskiZakladek(AOPager1);
    UstawTytul();
    UstawPanelStatusu(PanelWersji, CzytajWersje({}, QStringLiteral("FileVersion")));
    odswiezPanelHosta();
    odswiezPanelBazy();
    odswiezPanelUzytkownika();
    UstawAkcje();
    // The connection waits until the window has painted.
    Timer1.start();
}

void TForm_Trambel::closeEvent(QCloseEvent *zdarzenie)
{
    // A failed write of the options is not worth keeping the program open for.
    zapiszOpcjeDoPliku();
    // If an estimate refuses to close, logout fails, the connection stays and the close is
    // cancelled; the options have already been written by then.
    if (!OdlaczDB()) {
        zdarzenie->ignore();
        return;
    }
    zdarzenie->accept();
}

bool TForm_Trambel::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // A single shot of 0 ms runs after the tab bar has processed this release.
    if (obiekt == AOPager1->tabBar() && zdarzenie->type() == QEvent::MouseButtonRelease)
        // After the tab bar has finished the drop.
        QTimer::singleShot(0, this, &TForm_Trambel::listaNaPoczatek);
    return QMainWindow::eventFilter(obiekt, zdarzenie);
}

void TForm_Trambel::listaNaPoczatek()
{
    const int lista = AOPager1->indexOf(tsZlecenia);
    // Only a positive index moves; 0 means the list page is already first and -1 means it is
    // absent.
    if (lista > 0)
        AOPager1->tabBar()->moveTab(lista, 0);
}

// Only the current tab shows its close button. The list page shows none because its buttons were
// removed when it was created.
void TForm_Trambel::pokazPrzyciskZamkniecia()
{
    QTabBar *pasek = AOPager1->tabBar();
    for (int i = 0; i < pasek->count(); ++i)
        for (auto strona : {QTabBar::LeftSide, QTabBar::RightSide})
            if (QWidget *przycisk = pasek->tabButton(i, strona)) {
                przycisk->setToolTip(QStringLiteral("Zamknij aktualną zakładkę"));
                przycisk->setVisible(i == pasek->currentIndex());
            }
}

void TForm_Trambel::UstawTytul()
{
    setWindowTitle(QStringLiteral("Trambel  -  ") + m_srodowisko.opcje.firma.nazwa);
}

void TForm_Trambel::UstawPanelStatusu(PanelStatusu panel, const QString &tekst)
{
    QLabel *etykieta = m_panele[size_t(panel)];
    etykieta->setText(tekst);
    // The width fits the text plus 50 pixels; for example, a text 120 pixels wide gives a panel
    // 170 pixels wide.
    etykieta->setFixedWidth(statusBar()->fontMetrics().horizontalAdvance(tekst) + 50);
}

void TForm_Trambel::odswiezPanelHosta()
{
    UstawPanelStatusu(PanelHosta, HostBazy(m_srodowisko.opcje));
}

void TForm_Trambel::odswiezPanelBazy()
{
    UstawPanelStatusu(PanelBazy, m_srodowisko.baza.polaczona() ? QStringLiteral("Połączony") : QStringLiteral("Niepołączony"));
}

void TForm_Trambel::odswiezPanelUzytkownika()
{
    UstawPanelStatusu(PanelUzytkownika,
                      m_srodowisko.sesja.zalogowany() ? m_srodowisko.sesja.ZalogowanyNazwisko : QStringLiteral("Niezalogowany"));
}

void TForm_Trambel::UstawAkcje()
{
    // The connection state is read once and used for every action in this pass.
    const bool polaczona = m_srodowisko.baza.polaczona();
    for (const OpisAkcji &opis : OpisyAkcji())
        akcja(opis.akcja)->setEnabled(AkcjaWlaczona(opis.akcja, polaczona, m_srodowisko.sesja));
}

void TForm_Trambel::CzytajOpcje()
{
    // The window's position is restored first, using the current geometry as the default, and then
    // the program options and the settings of the catalogues and the list are read.
    UstawPolozenieOkna(this, CzytajPolozenieOkna(m_srodowisko.plikOpcji, SekcjaOkna, PolozenieZOkna(this), true, true), true, true);
    m_srodowisko.opcje = CzytajOpcjeProgramu(m_srodowisko.plikOpcji, m_srodowisko.katalogi);
    m_wykazy->CzytajUstawienia();
    m_lista->CzytajUstawienia();
}

bool TForm_Trambel::zapiszOpcjeDoPliku()
{
    // All the writes go through one batch on the options file, and zatwierdz reports the result,
    // which ZapiszOpcje shows on failure.
    PlikIni::Partia partia(m_srodowisko.plikOpcji);
    ZapiszPolozenieOkna(m_srodowisko.plikOpcji, SekcjaOkna, PolozenieZOkna(this), true, true);
    ZapiszOpcjeProgramu(m_srodowisko.plikOpcji, m_srodowisko.opcje);
    m_wykazy->ZapiszUstawienia();
    m_lista->ZapiszUstawienia();
    return partia.zatwierdz();
}

void TForm_Trambel::ZapiszOpcje()
{
    if (!zapiszOpcjeDoPliku())
        Komunikat(m_srodowisko.plikOpcji.blad(), IkonaBledu);
}

bool TForm_Trambel::PolaczDB()
{
    const StrazKursora kursor;
    UstawPanelStatusu(PanelBazy, QStringLiteral("Łączenie..."));
    // Lets the status panel paint its "connecting" text before the blocking connect, without
    // handling clicks or keys in the meantime.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        m_srodowisko.baza.polacz(ParametryPolaczeniaBazy(m_srodowisko.opcje, FunCData, m_srodowisko.katalogi.danych));
        // Permissions are read right after the connect; a BladBazy thrown by either step goes to
        // the handler below.
        m_srodowisko.uprawnienia = CzytajUprawnienia(m_srodowisko.dm);
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("U1.PDB.522"), e.tekst(), {}, false);
        const int odpowiedz = Komunikat(
            QStringLiteral("Aby skonfigurować parametry połączenia kliknij 'OK'\nlub pozycję menu:\nUstawienia >> Wybór bazy danych"),
            IkonaBledu, PrzyciskOK | PrzyciskAnuluj, QStringLiteral("Błąd połączenia z bazą danych"), {}, {},
            QStringLiteral("Komunikat błędu: \n") + e.tekst());
        // The selection opens from TimerWyborDB after this message box has closed, and only if
        // aWyborDB is allowed. When there is no connection, that requires no session.
        if (odpowiedz == WynikOK && akcja(Akcja::aWyborDB)->isEnabled())
            TimerWyborDB.start();
    }
    odswiezPanelBazy();
    // The return value reflects the connection's actual state, not whether an exception occurred.
    return m_srodowisko.baza.polaczona();
}

bool TForm_Trambel::OdlaczDB()
{
    const StrazKursora kursor;
    // Disconnects only after every estimate page has closed. Otherwise the connection stays and
    // the function returns false.
    if (Wyloguj())
        m_srodowisko.baza.rozlacz();
    odswiezPanelBazy();
    return !m_srodowisko.baza.polaczona();
}

bool TForm_Trambel::Wyloguj()
{
    const StrazKursora kursor;
    const bool wszystkie = ZamknijKosztorysy();
    if (wszystkie) {
        m_lista->ZamknijListe();
        // The session is reset only when all pages closed; on a refusal the user stays logged in.
        m_srodowisko.sesja = Sesja{};
    }
    odswiezPanelUzytkownika();
    UstawAkcje();
    return wszystkie;
}

void TForm_Trambel::Zaloguj()
{
    Sesja nowa;
    // On cancel the session is left as it was, and the tabs stay hidden if no one is logged in.
    if (Form_Logowanie->Pokaz(m_srodowisko.opcje.lastUserID, nowa))
        m_srodowisko.sesja = nowa;
    if (m_srodowisko.sesja.zalogowany()) {
        m_lista->OtworzListe(tsZlecenia);
        AOPager1->setCurrentWidget(tsZlecenia);
        AOPager1->show();
        // Remembered so that the next login dialog preselects this user.
        m_srodowisko.opcje.lastUserID = m_srodowisko.sesja.ZalogowanyID;
    }
    odswiezPanelUzytkownika();
    UstawAkcje();
}

StronaKosztorysu *TForm_Trambel::stronaKosztorysu(int ZlecID) const
{
    for (int i = 0; i < AOPager1->count(); ++i)
        if (auto *strona = qobject_cast<StronaKosztorysu *>(AOPager1->widget(i)); strona && strona->ZlecID == ZlecID)
            return strona;
    return nullptr;
}

OknoKosztorysu *TForm_Trambel::FormaKosztorysu(int ZlecID)
{
    StronaKosztorysu *strona = stronaKosztorysu(ZlecID);
    // A page whose window is gone (after ZamknijKosztorys) counts as having no open estimate.
    return strona && strona->kosztorys.okno ? &strona->kosztorys : nullptr;
}

void TForm_Trambel::OtworzKosztorys(int ZlecID)
{
    const StrazKursora kursor;
    // An estimate that is already open is brought forward instead of being opened a second time.
    if (StronaKosztorysu *otwarta = stronaKosztorysu(ZlecID)) {
        AOPager1->setCurrentWidget(otwarta);
    } else if (m_fabryka) {
        const QString numer = QString::number(ZlecID);
        auto *strona = new StronaKosztorysu(ZlecID);
        strona->setObjectName(QStringLiteral("tsKosztorys") + numer);
        // The tab is added and made current before the factory builds its content, with the object
        // name as its first title.
        AOPager1->setCurrentIndex(AOPager1->addTab(strona, ikona(QStyle::SP_FileIcon), strona->objectName()));
        strona->kosztorys = m_fabryka(ZlecID, strona);
        // If the factory gives no window, an empty page remains, which ZamknijZakladke can still
        // remove.
        if (strona->kosztorys.okno) {
            strona->kosztorys.okno->setObjectName(QStringLiteral("FormKosztorys") + numer);
            PrzeniesKontrolki(strona->kosztorys.okno, strona);
        }
    }
}

void TForm_Trambel::OdswiezKosztorys(int ZlecID)
{
    // The refresh runs only when the estimate is open and provides WczytajDaneZlecenia.
    if (OknoKosztorysu *kosztorys = FormaKosztorysu(ZlecID); kosztorys && kosztorys->WczytajDaneZlecenia)
        kosztorys->WczytajDaneZlecenia(false);
}

bool TForm_Trambel::ZamknijKosztorys(int ZlecID)
{
    StronaKosztorysu *strona = stronaKosztorysu(ZlecID);
    // A missing page or a page without a window counts as closed.
    if (!strona || !strona->kosztorys.okno)
        return true;
    // The window's own check can refuse the close; then nothing is deleted and the refusal reaches
    // every caller up the chain.
    if (strona->kosztorys.MoznaZamknac && !strona->kosztorys.MoznaZamknac())
        return false;
    delete strona->kosztorys.okno;
    // Clearing the record makes FormaKosztorysu and later calls treat the page as empty.
    strona->kosztorys = {};
    // The closing page hands the focus to its right neighbour, the last one to its left.
    const int indeks = AOPager1->indexOf(strona);
    // For example, with four tabs, closing the current tab at index 2 selects 3, and closing the
    // current tab at index 3 selects 2.
    if (indeks == AOPager1->currentIndex())
        AOPager1->setCurrentIndex(indeks + 1 < AOPager1->count() ? indeks + 1 : indeks - 1);
    return true;
}

bool TForm_Trambel::ZamknijZakladke(int indeks)
{
    auto *strona = qobject_cast<StronaKosztorysu *>(AOPager1->widget(indeks));
    // Refuses the list page and any non-estimate page, and any estimate that will not close.
    if (!strona || !ZamknijKosztorys(strona->ZlecID))
        return false;
    AOPager1->removeTab(AOPager1->indexOf(strona));
    delete strona;
    return true;
}

bool TForm_Trambel::ZamknijKosztorysy()
{
    // Walks from the last tab down to index 1, so each removal leaves the indexes still to visit
    // unchanged; index 0, which listaNaPoczatek keeps for the list page, is skipped.
    for (int i = AOPager1->count() - 1; i >= 1; --i)
        if (!ZamknijZakladke(i))
            return false;
    // Reached only when every estimate page has gone.
    AOPager1->hide();
    return true;
}

void TForm_Trambel::Przywroc()
{
    // As the system's restore command: a minimised window returns to its former state,
    // a maximised one to its normal size.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    else if (isMaximized())
        setWindowState(Qt::WindowNoState);
    // Whatever the earlier state, the window is then shown, raised and activated.
    show();
    raise();
    activateWindow();
}

void TForm_Trambel::aPrzeladujExecute()
{
    const StrazKursora kursor;
    // The options in memory are written before the disconnect and read back from the file after
    // it.
    ZapiszOpcje();
    if (OdlaczDB()) {
        // The actions are updated between the steps so that the disconnected state applies while
        // the later dialogs are open.
        UstawAkcje();
        CzytajOpcje();
        if (PolaczDB())
            Zaloguj();
    }
    UstawAkcje();
}

void TForm_Trambel::aLogowanieExecute()
{
    if (Wyloguj()) {
        UstawAkcje();
        Zaloguj();
    }
    UstawAkcje();
}

void TForm_Trambel::aWyborDBExecute()
{
    // Changing the database requires a disconnect; if an estimate refuses to close, nothing else
    // happens.
    if (OdlaczDB()) {
        UstawAkcje();
        Form_WyborDB->Pokaz();
        odswiezPanelHosta();
        // Saves the options, including the connection settings that may have changed, before
        // reconnecting.
        ZapiszOpcje();
        if (PolaczDB())
            Zaloguj();
    }
    UstawAkcje();
}

void TForm_Trambel::aKopiaDBExecute()
{
    if (OdlaczDB()) {
        UstawAkcje();
        // The backup and restore run with the program itself disconnected, then it reconnects and
        // asks for a login again.
        Form_KopiaDB->Pokaz();
        ZapiszOpcje();
        if (PolaczDB())
            Zaloguj();
    }
    UstawAkcje();
}

void TForm_Trambel::aOpcjeExecute()
{
    // The options edited in the dialog are written to the file straight afterwards.
    Form_Opcje->Pokaz({}, m_srodowisko.opcje);
    ZapiszOpcje();
    UstawAkcje();
}

void TForm_Trambel::aParametryExecute()
{
    // The company data is read before the dialog, and it is written back together with the
    // permissions after the dialog closes.
    DaneFirmy firma = CzytajDaneFirmy(m_srodowisko.dm);
    Form_Parametry->Pokaz({}, m_srodowisko.uprawnienia, firma);
    ZapiszUprawnienia(m_srodowisko.dm, m_srodowisko.uprawnienia);
    ZapiszDaneFirmy(m_srodowisko.dm, firma);
    UstawAkcje();
}

void TForm_Trambel::aZmianaHaslaExecute()
{
    // Uses the ID of the user logged in now; the action needs a login.
    Form_ZmianaHasla->Pokaz(m_srodowisko.sesja.ZalogowanyID);
    UstawAkcje();
}

void TForm_Trambel::aOProgramieExecute()
{
    Form_OProgramie->exec();
    UstawAkcje();
}

void TForm_Trambel::aVelmoraExecute()
{
    // Opens the address from StronaProducenta with the system's default handler.
    QDesktopServices::openUrl(QUrl(StronaProducenta()));
}
