/*
 * Shows the estimate list: a grid over the ZLECENIA dataset m_zbior, with a tool bar of actions
 * and a filter bar, and one handler for each action. The filter bar feeds ZbudujZapytanieListy
 * together with m_sortowanie. Typed filter changes refresh after a 500 ms pause; other changes
 * refresh at once. Each handler that acts on a row reads that row again first, because another
 * workstation may have locked or deleted it. Every handler ends with UstawAkcjeListy, which sets
 * every action's enabled state from the current row. OtworzListe starts a timer that does the
 * first fill; ZamknijListe stops the timers and closes the data.
 */
#include "form_listazlecen.h"

#include "form_danekosztorysu.h"
#include "pasek_filtrow.h"

#include "catalogues/windows/akcja_okna.h"
#include "catalogues/windows/drukowanie.h"
#include "catalogues/windows/model_zbioru.h"
#include "catalogues/windows/siatka_danych.h"
#include "db/srodowisko.h"
#include "db/uslugi_danych.h"
#include "estimates/storage/lista_zlecen.h"
#include "estimates/storage/zlecenie.h"
#include "util/kody.h"
#include "util/komunikat.h"
#include "util/kursor.h"
#include "util/opcje.h"
#include "util/plik_ini.h"
#include "util/raport_bledu.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The options-file section for the sort order and the filter widths. The grid layout goes in its
// own section, named by SekcjaSiatki.
const QString Sekcja = QStringLiteral("TForm_ListaZlecen");

// Completed estimates green, cancelled ones grey, by the status text shown.
class KolorStatusu : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call fills the text that is shown first. The colour is then picked from its first
    // character: text starting with 'W' is drawn in (0,128,0), text starting with 'A' in
    // (128,128,128), and anything else in black.
    void initStyleOption(QStyleOptionViewItem *opcja, const QModelIndex &indeks) const override
    {
        QStyledItemDelegate::initStyleOption(opcja, indeks);
        const QColor kolor = opcja->text.startsWith(u'W')   ? QColor(0, 128, 0)
                             : opcja->text.startsWith(u'A') ? QColor(128, 128, 128)
                                                            : Qt::black;
        // HighlightedText is set as well, so a selected row keeps its status colour instead of
        // taking the selection's text colour.
        for (QPalette::ColorRole rola : {QPalette::Text, QPalette::HighlightedText})
            opcja->palette.setColor(rola, kolor);
    }
};

// The grid's columns, in this order: field name, caption, width and alignment. sortuj looks up a
// column in this list by its grid index. The STATUS column shows codes through the status
// dictionary's lines, and KOSZT is formatted as an amount.
QList<OpisKolumny> KolumnyListy()
{
    OpisKolumny status = Kolumna(QStringLiteral("STATUS"), QStringLiteral("Status"), 100, Qt::AlignHCenter);
    status.wyswietlanie = Wyswietlanie::Kody;
    status.ComboItems = LinieZeSlownika(SlownikStatusow());
    OpisKolumny koszt = Kolumna(QStringLiteral("KOSZT"), QStringLiteral("Koszt"), 100, Qt::AlignRight);
    koszt.wyswietlanie = Wyswietlanie::Kwota;
    return {Kolumna(QStringLiteral("ID"), QString(), 60, Qt::AlignHCenter),
            Kolumna(QStringLiteral("KLIENT_NAZWA"), QStringLiteral("Klient"), 200),
            Kolumna(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 200),
            Kolumna(QStringLiteral("DATAU"), QStringLiteral("Utworzono"), 100, Qt::AlignHCenter),
            Kolumna(QStringLiteral("DATAZ"), QStringLiteral("Zakończono"), 100, Qt::AlignHCenter),
            Kolumna(QStringLiteral("TERMIN"), QStringLiteral("Termin"), 100, Qt::AlignHCenter),
            Kolumna(QStringLiteral("KATEGORIA"), QStringLiteral("Kategoria"), 100),
            status,
            koszt,
            Kolumna(QStringLiteral("PRACOWNIK_NAZWISKO"), QStringLiteral("Pracownik"), 120),
            Kolumna(QStringLiteral("BLOKUSER_NAZWISKO"), QStringLiteral("Blokowane przez"), 100)};
}

QIcon Ikona(QStyle::StandardPixmap obrazek)
{
    // A standard icon from the application style, so the tool bar matches the platform look.
    return QApplication::style()->standardIcon(obrazek);
}

// The style has no printer; the desktop's theme may.
QIcon IkonaDrukarki()
{
    // A 32×32 printer drawing on a transparent background. It is used only when the theme gives no
    // "document-print" icon.
    QPixmap obraz(32, 32);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x48, 0x58), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10)); // the sheet going in
    p.setBrush(QColor(0x70, 0x7a, 0x8a));
    p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 10)); // the printed sheet
    p.setPen(QPen(QColor(0x40, 0x48, 0x58), 1));
    for (int y : {23, 26})
        p.drawLine(QPointF(12, y), QPointF(20, y));
    return QIcon::fromTheme(QStringLiteral("document-print"), QIcon(obraz));
}

} // namespace

TForm_ListaZlecen::TForm_ListaZlecen(Srodowisko &srodowisko, QWidget *rodzic)
    : QWidget(rodzic), m_srodowisko(srodowisko), m_zbior(srodowisko.baza), m_daneKosztorysu(new TForm_DaneKosztorysu(srodowisko, this)),
      m_siatka(new SiatkaDanych(m_zbior, KolumnyListy(), this)), m_pasek(new QToolBar(this))
{
    // The object name is also used by SekcjaSiatki to name the grid's options-file section.
    setObjectName(QStringLiteral("Form_ListaZlecen"));
    InstrukcjeListyZlecen(m_zbior);
    QTableView *widok = m_siatka->widok();
    // The delegate is placed on the column found by the STATUS field name, so it stays correct if
    // the column order changes. It is parented to the view, which deletes it.
    widok->setItemDelegateForColumn(m_siatka->model()->kolumnaPola(QStringLiteral("STATUS")), new KolorStatusu(widok));

    // utworzPasek creates m_filtry, so it must run before the connects to m_filtry below.
    utworzAkcje();
    utworzPasek();

    // The first fill runs 200 ms after OtworzListe, once the page has painted. It then focuses the
    // grid and enables the actions that need rows.
    m_timerStartu.setSingleShot(true);
    m_timerStartu.setInterval(200);
    connect(&m_timerStartu, &QTimer::timeout, this, [this] {
        OdswiezListe();
        m_siatka->widok()->setFocus();
        UstawAkcjeListy();
    });
    // Every typed change restarts this 500 ms countdown. Typing "abc" quickly therefore runs one
    // query, 500 ms after the last key.
    m_timerFiltra.setSingleShot(true);
    m_timerFiltra.setInterval(500);
    connect(&m_timerFiltra, &QTimer::timeout, this, &TForm_ListaZlecen::OdswiezListe);
    connect(m_filtry, &PasekFiltrow::zmienionoWpisywany, &m_timerFiltra, qOverload<>(&QTimer::start));
    // Changes that are not typed refresh at once. odswiezTeraz also stops any pending filter
    // countdown, so the refresh does not run twice.
    connect(m_filtry, &PasekFiltrow::zmieniono, this, &TForm_ListaZlecen::odswiezTeraz);

    connect(m_siatka, &SiatkaDanych::naglowekDwuklik, this, &TForm_ListaZlecen::sortuj);
    connect(m_siatka, &SiatkaDanych::wierszDwuklik, this, &TForm_ListaZlecen::otworzZSiatki);
    connect(m_siatka, &SiatkaDanych::fokusZmieniony, this, &TForm_ListaZlecen::UstawAkcjeListy);
    connect(m_siatka, &SiatkaDanych::szukanieZamkniete, this, [this] {
        akcja(AkcjaListy::aSzukaj)->setChecked(false);
        UstawAkcjeListy();
    });
    // Scrolling in the dataset updates the grid's current row and the actions' enabled states.
    m_zbior.poPrzewinieciu = [this] { poPrzewinieciu(); };
    // The workbook calls this hook after it changes an estimate, so that estimate's row is read
    // again here.
    m_srodowisko.rama.OdswiezWierszListy = [this](int ZlecID) { OdswiezWierszListy(ZlecID); };
    UstawAkcjeListy();
}

TForm_ListaZlecen::~TForm_ListaZlecen()
{
    // The hook is cleared so the context cannot call into a list that no longer exists.
    m_srodowisko.rama.OdswiezWierszListy = nullptr;
}

void TForm_ListaZlecen::utworzAkcje()
{
    for (const OpisAkcjiListy &opis : OpisyAkcjiListy()) {
        QAction *a = NowaAkcja(opis, this);
        // An empty shortcut string means the action has no key.
        if (*opis.skrot)
            a->setShortcut(StalySkrot(opis.skrot));
        // Only while the list has the focus, so the workbook pages keep their keys.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Actions are stored by their enum value, so akcja() and UstawAkcjeListy can index m_akcje
        // directly.
        m_akcje[size_t(opis.akcja)] = a;
    }
    akcja(AkcjaListy::aDodaj)->setIcon(Ikona(QStyle::SP_FileDialogNewFolder));
    akcja(AkcjaListy::aOtworz)->setIcon(Ikona(QStyle::SP_DialogOpenButton));
    akcja(AkcjaListy::aKopiujKosztorys)->setIcon(Ikona(QStyle::SP_FileLinkIcon));
    akcja(AkcjaListy::aEdytuj)->setIcon(Ikona(QStyle::SP_FileDialogDetailedView));
    akcja(AkcjaListy::aUsun)->setIcon(Ikona(QStyle::SP_TrashIcon));
    akcja(AkcjaListy::aSzukaj)->setIcon(Ikona(QStyle::SP_FileDialogContentsView));
    akcja(AkcjaListy::aSzukaj)->setCheckable(true);
    akcja(AkcjaListy::aDrukuj)->setIcon(IkonaDrukarki());
    akcja(AkcjaListy::aPrzeladuj)->setIcon(Ikona(QStyle::SP_BrowserReload));

    // Enter opens the estimate from the grid; in a filter it is the filter's own key.
    for (Qt::Key klawisz : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(klawisz), m_siatka->widok(), nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated, this,
                &TForm_ListaZlecen::otworzZSiatki);

    // Handlers that are plain member functions. Copy, search and Search2 are connected separately
    // below, because they go to the grid or need the toggled state.
    const std::pair<AkcjaListy, void (TForm_ListaZlecen::*)()> obslugi[] = {
        {AkcjaListy::aDodaj, &TForm_ListaZlecen::aDodajExecute},         {AkcjaListy::aOtworz, &TForm_ListaZlecen::aOtworzExecute},
        {AkcjaListy::aEdytuj, &TForm_ListaZlecen::aEdytujExecute},       {AkcjaListy::aUsun, &TForm_ListaZlecen::aUsunExecute},
        {AkcjaListy::aOdblokuj, &TForm_ListaZlecen::aOdblokujExecute},   {AkcjaListy::aDrukuj, &TForm_ListaZlecen::aDrukujExecute},
        {AkcjaListy::aPrzeladuj, &TForm_ListaZlecen::aPrzeladujExecute},
        {AkcjaListy::aKopiujKosztorys, &TForm_ListaZlecen::aKopiujKosztorysExecute},
    };
    for (const auto &[a, obsluga] : obslugi)
        connect(akcja(a), &QAction::triggered, this, obsluga);
    connect(akcja(AkcjaListy::aKopiuj), &QAction::triggered, m_siatka, &SiatkaDanych::kopiuj);
    // The checked state of aSzukaj is what shows or hides the search bar. When the grid's search
    // bar is closed, the constructor unchecks the action again.
    connect(akcja(AkcjaListy::aSzukaj), &QAction::toggled, this, [this](bool widoczne) {
        if (widoczne)
            m_siatka->pokazSzukanie();
        else
            m_siatka->ukryjSzukanie();
    });
    connect(akcja(AkcjaListy::aSzukaj2), &QAction::triggered, this, [this] {
        akcja(AkcjaListy::aSzukaj)->setChecked(true);
        // The call is made directly because setChecked does not emit toggled when aSzukaj is
        // already checked.
        m_siatka->pokazSzukanie();
    });

    // The grid's context menu.
    QTableView *widok = m_siatka->widok();
    // Each call makes a new separator. A widget holds a given action only once, so a single shared
    // separator would appear only once in the menu.
    auto separator = [this] {
        auto *s = new QAction(this);
        s->setSeparator(true);
        return s;
    };
    widok->addActions({akcja(AkcjaListy::aDodaj), akcja(AkcjaListy::aKopiujKosztorys), akcja(AkcjaListy::aOtworz), akcja(AkcjaListy::aEdytuj), akcja(AkcjaListy::aUsun),
                       separator(), akcja(AkcjaListy::aKopiuj), separator(), akcja(AkcjaListy::aOdblokuj)});
}

void TForm_ListaZlecen::utworzPasek()
{
    QToolBar *pasek = m_pasek;
    pasek->setObjectName(QStringLiteral("ToolBar1"));
    pasek->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    pasek->addAction(akcja(AkcjaListy::aDodaj));
    pasek->addAction(akcja(AkcjaListy::aKopiujKosztorys));
    pasek->addAction(akcja(AkcjaListy::aOtworz));
    pasek->addAction(akcja(AkcjaListy::aEdytuj));
    // The Edit button gets a drop-down with Unlock. MenuButtonPopup keeps the main part of the
    // button triggering Edit.
    if (auto *edytuj = qobject_cast<QToolButton *>(pasek->widgetForAction(akcja(AkcjaListy::aEdytuj)))) {
        auto *menu = new QMenu(edytuj);
        menu->addAction(akcja(AkcjaListy::aOdblokuj));
        edytuj->setMenu(menu);
        edytuj->setPopupMode(QToolButton::MenuButtonPopup);
    }
    pasek->addSeparator();
    // Search, print and reload are shown as icons only. The other buttons keep their text beside
    // the icon.
    for (AkcjaListy a : {AkcjaListy::aSzukaj, AkcjaListy::aDrukuj, AkcjaListy::aPrzeladuj}) {
        pasek->addAction(akcja(a));
        if (auto *przycisk = qobject_cast<QToolButton *>(pasek->widgetForAction(akcja(a))))
            przycisk->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    pasek->addSeparator();
    pasek->addWidget(new QLabel(QStringLiteral(" Filtr: ")));
    // PasekFiltrow adds its own widgets to the tool bar, after the "Filtr:" label.
    m_filtry = new PasekFiltrow(m_srodowisko, pasek);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(pasek);
    uklad->addWidget(m_siatka, 1);
}

void TForm_ListaZlecen::OtworzListe(QWidget *strona)
{
    // The page gets a layout only if it has none. The check below also stops a second login from
    // adding the list to the page twice.
    if (!strona->layout()) {
        auto *uklad = new QVBoxLayout(strona);
        uklad->setContentsMargins(0, 0, 0, 0);
    }
    if (strona->layout()->indexOf(this) < 0)
        strona->layout()->addWidget(this);
    show();
    QStringList kategorie;
    // The category filter offers the distinct KATEGORIA values that are already in ZLECENIA.
    m_srodowisko.dm.BudujListeNiepowtarzalnychWartosci(QStringLiteral("ZLECENIA"), QStringLiteral("KATEGORIA"), kategorie);
    m_filtry->DomyslneFiltry(m_srodowisko.sesja, kategorie);
    // The list stays not-open until the start timer's refresh succeeds. Until then,
    // UstawAkcjeListy treats the list as closed.
    m_otwarta = false;
    // The row height is set 10 ms later, after the grid has been laid out on the shown page.
    QTimer::singleShot(10, m_siatka, &SiatkaDanych::ustawWysokoscWierszy);
    UstawAkcjeListy();
    m_timerStartu.start();
}

void TForm_ListaZlecen::ZamknijListe()
{
    m_timerStartu.stop();
    m_timerFiltra.stop();
    m_zbior.zamknij();
    m_otwarta = false;
    m_siatka->ukryjSzukanie();
    akcja(AkcjaListy::aSzukaj)->setChecked(false);
    UstawAkcjeListy();
}

void TForm_ListaZlecen::odswiezTeraz()
{
    m_timerFiltra.stop();
    OdswiezListe();
    m_siatka->widok()->setFocus();
}

void TForm_ListaZlecen::OdswiezListe()
{
    QTableView *widok = m_siatka->widok();
    const int id = biezaceId();
    // The current row's pixel offset in the viewport, so the same estimate can be put back at the
    // same height after the query.
    const int wysokosc = m_zbior.biezacy() >= 0 ? widok->rowViewportPosition(m_zbior.biezacy()) : 0;
    {
        // Scroll callbacks are held back inside this block. poPrzewinieciu then runs once, after
        // the block ends.
        Dataset::PrzewijanieWstrzymane wstrzymane(m_zbior);
        try {
            m_zbior.zamknij();
            ZbudujZapytanieListy(m_filtry->filtry(), m_sortowanie).ustaw(m_zbior);
            m_zbior.otworz();
            m_otwarta = true;
        } catch (const BladBazy &e) {
            m_zbior.zamknij();
            m_otwarta = false;
            // On a failed query the dataset is closed and the SQL is reported with the error.
            RaportBledu(QStringLiteral("ULZ.OTZ.455"), e.tekst(), m_zbior.selectSql.join(u'\n'));
        }
        // The row that was current stays current, at the same height in the grid.
        const bool jest = id != 0 && m_zbior.znajdz(QStringLiteral("ID"), id);
        if (jest) {
            // The view lays out the new rows first, so rowViewportPosition returns the row's new
            // position.
            widok->doItemsLayout();
            // Example: the row was at y=120 and is now at y=360. The scroll bar moves by 240
            // pixels. In ScrollPerItem mode with 24-pixel rows, it moves by 10 rows instead. The
            // max guards against a zero row height.
            int przesuniecie = widok->rowViewportPosition(m_zbior.biezacy()) - wysokosc;
            if (widok->verticalScrollMode() == QAbstractItemView::ScrollPerItem)
                przesuniecie /= std::max(1, widok->rowHeight(m_zbior.biezacy()));
            widok->verticalScrollBar()->setValue(widok->verticalScrollBar()->value() + przesuniecie);
        }
        m_siatka->pokazSortowanie(m_sortowanie);
    }
    poPrzewinieciu();
}

void TForm_ListaZlecen::poPrzewinieciu()
{
    m_siatka->pokazBiezacy();
    UstawAkcjeListy();
}

int TForm_ListaZlecen::biezaceId() const
{
    // 0 when the dataset is closed. Callers use 0 as "no row".
    return m_zbior.otwarty() ? m_zbior.wartosc(QStringLiteral("ID")).toInt() : 0;
}

WierszListy TForm_ListaZlecen::biezacyWiersz() const
{
    // An empty row when the dataset is closed, so the enable rules and the lock checks see no
    // estimate.
    if (!m_zbior.otwarty())
        return {};
    return {m_zbior.wartosc(QStringLiteral("ID")).toInt(), m_zbior.wartosc(QStringLiteral("PRACOWNIK_ID")).toInt(),
            m_zbior.wartosc(QStringLiteral("BLOKUSER")).toInt()};
}

void TForm_ListaZlecen::UstawAkcjeListy()
{
    const WierszListy wiersz = biezacyWiersz();
    // Both must hold: the last fill must have succeeded, and the dataset must still be open.
    const bool otwarta = m_otwarta && m_zbior.otwarty();
    // Every action's enabled state comes from AkcjaListyWlaczona, using the current row, the
    // session and the permission to open other users' estimates.
    for (int a = 0; a < LiczbaAkcjiListy; ++a)
        m_akcje[size_t(a)]->setEnabled(
            AkcjaListyWlaczona(AkcjaListy(a), otwarta, wiersz, m_srodowisko.sesja, m_srodowisko.uprawnienia.OtworzObce));
}

// Reads the current row again with scroll callbacks held, then updates the grid once. It returns
// false if the current row's ID changed, which means the row left the database. It also returns
// false if there was no row to start with.
bool TForm_ListaZlecen::odswiezBiezacy()
{
    const int id = biezaceId();
    {
        Dataset::PrzewijanieWstrzymane wstrzymane(m_zbior);
        m_zbior.odswiezWiersz();
    }
    poPrzewinieciu();
    return id != 0 && biezaceId() == id;
}

// Reads the row again, then returns true only if it still exists and has no lock holder. When
// czynnosc is empty, it checks without showing a message; aOdblokujExecute uses that.
bool TForm_ListaZlecen::SprawdzBlokade(const QString &czynnosc)
{
    if (!odswiezBiezacy())
        return false;
    const bool wolne = biezacyWiersz().blokuser == 0;
    if (!wolne && !czynnosc.isEmpty())
        Komunikat(QStringLiteral("Nie można %1 zablokowaniego kosztorysu.").arg(czynnosc), IkonaInformacji, PrzyciskOK);
    return wolne;
}

// Moves to ZlecID, reads it again, then moves back to the row that was current, all with scroll
// callbacks held so the grid does not jump. An estimate that the filters keep out of the list is
// not read.
void TForm_ListaZlecen::OdswiezWierszListy(int ZlecID)
{
    if (!m_zbior.otwarty())
        return;
    {
        Dataset::PrzewijanieWstrzymane wstrzymane(m_zbior);
        const int biezacy = biezaceId();
        try {
            if (m_zbior.znajdz(QStringLiteral("ID"), ZlecID))
                m_zbior.odswiezWiersz();
            m_zbior.znajdz(QStringLiteral("ID"), biezacy);
        } catch (const BladBazy &e) {
            RaportBledu(QStringLiteral("ULZ.OZ.148"), e.tekst());
        }
    }
    poPrzewinieciu();
}

void TForm_ListaZlecen::aDodajExecute()
{
    StrazKursora kursor;
    // For a new estimate (ID 0) the dialog only collects the values, with the logged-in user as
    // the employee. DodajZlecenie stores them.
    if (m_daneKosztorysu->PokazDaneKosztorysu(0, m_srodowisko.sesja.ZalogowanyNazwisko)) {
        int id = 0;
        try {
            id = DodajZlecenie(m_zbior, m_daneKosztorysu->dane(), m_srodowisko.sesja);
        } catch (const BladBazy &e) {
            RaportBledu(QStringLiteral("ULZ.DZ.596"), e.tekst());
        }
        // If storing failed, id stays 0, so otworzNowe only updates the grid and opens nothing.
        otworzNowe(id);
    }
    UstawAkcjeListy();
}

void TForm_ListaZlecen::aKopiujKosztorysExecute()
{
    StrazKursora kursor;
    const int zrodlo = biezaceId();
    try {
        // The source estimate is read before the dialog. KopiujZlecenie runs only on OK and
        // returns the new estimate's ID.
        if (m_daneKosztorysu->PokazKopie(CzytajDaneZlecenia(m_srodowisko.baza, zrodlo)))
            otworzNowe(KopiujZlecenie(m_zbior, m_daneKosztorysu->dane(), m_srodowisko.sesja, zrodlo));
    } catch (const BladBazy &e) {
        // The source ID goes into the error report to identify which copy failed.
        RaportBledu(QStringLiteral("ULZ.KZ.612"), e.tekst(), QStringLiteral("ZlecID=%1").arg(zrodlo));
        poPrzewinieciu();
    }
    UstawAkcjeListy();
}

void TForm_ListaZlecen::otworzNowe(int id)
{
    // The grid and the actions are updated before the new page opens. Both OtworzKosztorys and
    // OdswiezKosztorys are optional hooks and are checked before they are called.
    poPrzewinieciu();
    if (id != 0 && m_srodowisko.rama.OtworzKosztorys)
        m_srodowisko.rama.OtworzKosztorys(id);
}

void TForm_ListaZlecen::otworzZSiatki()
{
    // The enabled state is recomputed first. A double click or Enter may land on a row whose state
    // was not read yet.
    UstawAkcjeListy();
    if (akcja(AkcjaListy::aOtworz)->isEnabled())
        aOtworzExecute();
}

void TForm_ListaZlecen::aOtworzExecute()
{
    StrazKursora kursor;
    // The ID is taken before the row is read again. If the estimate is gone, odswiezBiezacy
    // returns false and nothing opens.
    const int id = biezaceId();
    try {
        // An estimate deleted meanwhile leaves the list instead of opening.
        if (odswiezBiezacy() && m_srodowisko.rama.OtworzKosztorys)
            m_srodowisko.rama.OtworzKosztorys(id);
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("ULZ.OZ.148"), e.tekst());
    }
    UstawAkcjeListy();
}

void TForm_ListaZlecen::aEdytujExecute()
{
    StrazKursora kursor;
    const int id = biezaceId();
    const int uzytkownik = m_srodowisko.sesja.ZalogowanyID;
    try {
        // The lock is taken only where nobody holds it, in the database's own decision,
        // so a lock another workstation took after this list was read is never overwritten.
        const bool zablokowane = ZablokujZlecenie(m_srodowisko.baza, id, uzytkownik);
        if (!zablokowane) {
            SprawdzBlokade(QStringLiteral("edytować"));
        } else {
            // The row is read again so it shows this user's lock and the current employee name
            // before the dialog opens.
            odswiezBiezacy();
            if (m_daneKosztorysu->PokazDaneKosztorysu(id, m_zbior.wartosc(QStringLiteral("PRACOWNIK_NAZWISKO")).toString()) &&
                m_srodowisko.rama.OdswiezKosztorys)
                m_srodowisko.rama.OdswiezKosztorys(id);
            // The lock is released whether the dialog closed with OK or not. The row is then read
            // again so the lock holder column clears.
            OdblokujZlecenie(m_srodowisko.baza, id, uzytkownik);
            OdswiezWierszListy(id);
        }
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("ULZ.ZOAZ.640"), e.tekst());
        // After a database error the row is read again, so the grid shows the lock state the
        // database now holds.
        OdswiezWierszListy(id);
    }
    UstawAkcjeListy();
}

void TForm_ListaZlecen::aUsunExecute()
{
    try {
        // The estimate's name is passed to the confirmation question.
        if (SprawdzBlokade(QStringLiteral("usunąć")) &&
            Komunikat(QStringLiteral("Na pewno usunąć kosztorys?"), IkonaPytania, PrzyciskTak | PrzyciskNie,
                      m_zbior.wartosc(QStringLiteral("NAZWA")).toString()) == WynikTak) {
            const int id = biezaceId();
            // A lock taken while the question was open still stops the delete.
            if (!UsunZlecenie(m_zbior) && biezaceId() == id)
                Komunikat(QStringLiteral("Nie można usunąć zablokowaniego kosztorysu."), IkonaInformacji, PrzyciskOK);
            poPrzewinieciu();
        }
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("ULZ.UAZ.612"), e.tekst());
    }
    UstawAkcjeListy();
}

void TForm_ListaZlecen::aOdblokujExecute()
{
    try {
        // An empty action name makes SprawdzBlokade check silently. A free estimate gets only an
        // information message.
        if (SprawdzBlokade(QString())) {
            Komunikat(QStringLiteral("To zlecenie nie jest już blokowane."), IkonaInformacji);
        } else if (Komunikat(QStringLiteral("Na pewno odblokować kosztorys?"), IkonaPytania, PrzyciskTak | PrzyciskNie,
                             QStringLiteral("Odblokowanie kosztorysu"), {}, {},
                             QStringLiteral(
                                 "Odblokowanie kosztorysu może spowodować nadpisanie danych edytowanych przez innych użytkowników.")) ==
                   WynikTak) {
            // The lock holder as read at the check. Only that user's lock is passed to
            // OdblokujZlecenie.
            const WierszListy wiersz = biezacyWiersz();
            // Frees only the lock the user agreed to free: one taken since stays.
            const bool zwolnione = OdblokujZlecenie(m_srodowisko.baza, wiersz.id, wiersz.blokuser);
            odswiezBiezacy();
            // A failed unlock gets a message only while the estimate is still current. The lock
            // was either gone already, or another user took it meanwhile, whose name is shown.
            if (!zwolnione && biezacyWiersz().id == wiersz.id) {
                if (biezacyWiersz().blokuser == 0)
                    Komunikat(QStringLiteral("To zlecenie nie jest już blokowane."), IkonaInformacji);
                else
                    Komunikat(QStringLiteral("Kosztorys zablokował w międzyczasie użytkownik %1; blokada nie została zdjęta.")
                                  .arg(m_zbior.wartosc(QStringLiteral("BLOKUSER_NAZWISKO")).toString()),
                              IkonaInformacji);
            }
        }
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("ULZ.ZOAZ.640"), e.tekst());
    }
    UstawAkcjeListy();
}

void TForm_ListaZlecen::aDrukujExecute()
{
    Wydruk wydruk;
    // The first title line is left empty, and the page is printed in landscape.
    wydruk.tytul = QStringList{QString(), QStringLiteral("Lista kosztorysów")};
    wydruk.nazwaZadania = QStringLiteral("ListaKosztorysow");
    wydruk.tabela = m_siatka->tabelaWydruku();
    wydruk.orientacja = QPageLayout::Landscape;
    DrukujWykaz(this, wydruk);
}

void TForm_ListaZlecen::aPrzeladujExecute()
{
    StrazKursora kursor;
    // The current column is kept, so after the reload the cursor returns to the same column on the
    // current row.
    const int kolumna = m_siatka->widok()->currentIndex().column();
    {
        Dataset::PrzewijanieWstrzymane wstrzymane(m_zbior);
        try {
            OtworzTabele(m_zbior, 0);
        } catch (const BladBazy &e) {
            m_zbior.zamknij();
            RaportBledu(QStringLiteral("ULZ.OTZ.455"), e.tekst(), m_zbior.selectSql.join(u'\n'));
        }
    }
    poPrzewinieciu();
    if (kolumna >= 0 && m_zbior.biezacy() >= 0)
        m_siatka->widok()->setCurrentIndex(m_siatka->model()->index(m_zbior.biezacy(), kolumna));
    m_siatka->widok()->setFocus();
    UstawAkcjeListy();
}

void TForm_ListaZlecen::sortuj(int kolumna)
{
    // The column index comes from a header double click. NoweSortowanie combines the current sort
    // with the clicked column's field name.
    const QString nowe = NoweSortowanie(m_sortowanie, m_siatka->model()->kolumny()[kolumna].FieldName);
    try {
        // The new sort is kept only when UstawSortowanie accepts it. On error the dataset is
        // closed and the sort stays as it was. The header indicator is redrawn in every case.
        if (UstawSortowanie(m_zbior, nowe))
            m_sortowanie = nowe;
    } catch (const BladBazy &e) {
        m_zbior.zamknij();
        RaportBledu(QStringLiteral("ULZ.OTZ.455"), e.tekst(), m_zbior.selectSql.join(u'\n'));
    }
    m_siatka->pokazSortowanie(m_sortowanie);
    UstawAkcjeListy();
}

void TForm_ListaZlecen::CzytajUstawienia()
{
    const PlikIni &ini = m_srodowisko.plikOpcji;
    // The stored sort is used only if it parses and its field is still a grid column. Otherwise
    // the sort falls back to "ID".
    const QString sortowanie = ini.czytajTekst(Sekcja, QStringLiteral("OrderBy"), QStringLiteral("ID")).trimmed();
    const bool znane = PoprawneSortowanie(sortowanie) && m_siatka->model()->kolumnaPola(CzytajSortowanie(sortowanie).pole) >= 0;
    m_sortowanie = znane ? sortowanie : QStringLiteral("ID");
    m_filtry->czytajSzerokosci(ini, Sekcja);
    m_siatka->czytajUklad(ini, SekcjaSiatki(objectName(), m_siatka->widok()->objectName()));
}

void TForm_ListaZlecen::ZapiszUstawienia()
{
    PlikIni &ini = m_srodowisko.plikOpcji;
    // The writes to the options file are grouped in one PlikIni::Partia.
    PlikIni::Partia partia(ini);
    ini.zapiszTekst(Sekcja, QStringLiteral("OrderBy"), m_sortowanie);
    m_filtry->zapiszSzerokosci(ini, Sekcja);
    m_siatka->zapiszUklad(ini, SekcjaSiatki(objectName(), m_siatka->widok()->objectName()));
}
