/*
 * Hosts one open estimate as a page: a header strip, a tool bar of workbook actions with a formula
 * field, and one tab per sheet, all viewing a single ModelKosztorysu. Inicjalizuj must run first.
 * It sets the order id, creates the ArkuszeZlecenia store, reads the header (taking the edit lock
 * when editable) and loads the sheets. Each action handler, model change, current-cell change and
 * tab switch is followed by UstawAkcjeArkusza, which re-derives enabled states from m_edytowalny,
 * m_zmieniony and the merged-cost sheet's current row. m_zmieniony is raised by edits and group
 * changes and cleared by a load or a successful save. MoznaZamknac settles it and releases the
 * lock.
 */
#include "form_kosztorys.h"

#include "grupy_arkusza.h"
#include "model_arkusza.h"
#include "model_kosztorysu.h"
#include "pasek_naglowka.h"
#include "pasek_zlecenia.h"
#include "pole_formuly.h"
#include "widok_arkusza.h"
#include "wydruki_kosztorysu.h"

#include "catalogues/windows/akcja_okna.h"
#include "estimates/engine/przeliczanie.h"
#include "estimates/engine/uklad.h"
#include "estimates/engine/uzgadnianie.h"
#include "estimates/engine/zmianygrup.h"
#include "estimates/export/eksport_xls.h"
#include "estimates/export/typ_eksportu.h"
#include "estimates/offer/windows/wydruk_dokumentu.h"
#include "estimates/storage/zapytania_katalogu.h"
#include "util/formaty.h"
#include "util/komunikat.h"
#include "util/kursor.h"
#include "util/raport_bledu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QIcon Ikona(QStyle::StandardPixmap obrazek)
{
    return QApplication::style()->standardIcon(obrazek);
}

// Actions missing from this list get no icon; aGeneruj and aDodajEtapGrupe share the same picture.
constexpr std::pair<AkcjaKosztorysu, QStyle::StandardPixmap> Obrazki[] = {
    {AkcjaKosztorysu::aZapisz, QStyle::SP_DialogSaveButton},
    {AkcjaKosztorysu::aGeneruj, QStyle::SP_FileDialogNewFolder},
    {AkcjaKosztorysu::aEksport, QStyle::SP_DialogOpenButton},
    {AkcjaKosztorysu::aDopasujSzerKol, QStyle::SP_ToolBarHorizontalExtensionButton},
    {AkcjaKosztorysu::aPrzeladuj, QStyle::SP_BrowserReload},
    {AkcjaKosztorysu::aDodajEtapGrupe, QStyle::SP_FileDialogNewFolder},
    {AkcjaKosztorysu::aUsunGrupe, QStyle::SP_TrashIcon},
};

} // namespace

// The model is built here from the session's RolaSzef and a scale of the logical DPI over 96: at
// 144 DPI, for example, the scale is 1.5.
TForm_Kosztorys::TForm_Kosztorys(UslugiKosztorysu uslugi, QWidget *rodzic)
    : QWidget(rodzic), m_uslugi(std::move(uslugi)), m_model(new ModelKosztorysu(sesja().RolaSzef, logicalDpiX() / 96.0, this))
{
    // The actions must exist before the header strip and the tool bar are built, because both take
    // actions through akcja().
    utworzAkcje();
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    m_pasek = new PasekNaglowka(akcja(AkcjaKosztorysu::aEdytuj), this);
    uklad->addWidget(m_pasek);
    auto *narzedzia = new QToolBar(this);
    utworzPasekNarzedzi(narzedzia);
    uklad->addWidget(narzedzia);
    utworzKarty();
    uklad->addWidget(m_karty, 1);

    // Any edit in the model marks the estimate unsaved, which enables aZapisz and disables
    // aEksport.
    connect(m_model, &ModelKosztorysu::zmieniono, this, [this] {
        m_zmieniony = true;
        PokazFormule();
        UstawAkcjeArkusza();
    });
    connect(m_model, &ModelKosztorysu::odrzucono, this, [](const QString &powod) { Komunikat(powod, IkonaOstrzezenia); });
    connect(m_model, &ModelKosztorysu::wyszloPozaZakres, this, [] { Komunikat(KomunikatPozaZakresem(), IkonaOstrzezenia); });
}

TForm_Kosztorys::~TForm_Kosztorys() = default;

// Every described action gets a QAction, but only the actions listed in obslugi get a handler.
// aGeneruj has none: it is only the face of the drop-down button.
void TForm_Kosztorys::utworzAkcje()
{
    using Obsluga = void (TForm_Kosztorys::*)();
    const std::pair<AkcjaKosztorysu, Obsluga> obslugi[] = {
        {AkcjaKosztorysu::aEdytuj, &TForm_Kosztorys::aEdytujExecute},
        {AkcjaKosztorysu::aZapisz, &TForm_Kosztorys::aZapiszExecute},
        {AkcjaKosztorysu::aGenerujWszystko, &TForm_Kosztorys::aGenerujWszystkoExecute},
        {AkcjaKosztorysu::aGenerujAktualny, &TForm_Kosztorys::aGenerujAktualnyExecute},
        {AkcjaKosztorysu::aEksport, &TForm_Kosztorys::aEksportExecute},
        {AkcjaKosztorysu::aDopasujSzerKol, &TForm_Kosztorys::aDopasujSzerKolExecute},
        {AkcjaKosztorysu::aPrzeladuj, &TForm_Kosztorys::aPrzeladujExecute},
        {AkcjaKosztorysu::aKopiuj, &TForm_Kosztorys::aKopiujExecute},
        {AkcjaKosztorysu::aDodajEtapGrupe, &TForm_Kosztorys::aDodajEtapGrupeExecute},
        {AkcjaKosztorysu::aDodajGrupeAEtapu, &TForm_Kosztorys::aDodajGrupeAEtapuExecute},
        {AkcjaKosztorysu::aUsunGrupe, &TForm_Kosztorys::aUsunGrupeExecute},
    };
    for (const OpisAkcjiKosztorysu &opis : OpisyAkcjiKosztorysu()) {
        QAction *a = NowaAkcja(opis, this);
        if (*opis.skrot) {
            a->setShortcut(StalySkrot(opis.skrot));
            // Every open estimate has its own actions: a key reaches the page it is pressed on.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        // The array is indexed by the enum value, so akcja() does not depend on the table's row
        // order.
        m_akcje[size_t(opis.akcja)] = a;
    }
    for (const auto &[a, obrazek] : Obrazki)
        akcja(a)->setIcon(Ikona(obrazek));
    // Enabled states are recomputed after each handler, because handlers change m_zmieniony, the
    // rows or the current cell.
    for (const auto &[a, obsluga] : obslugi)
        connect(akcja(a), &QAction::triggered, this, [this, obsluga] {
            (this->*obsluga)();
            UstawAkcjeArkusza();
        });
}

void TForm_Kosztorys::utworzPasekNarzedzi(QWidget *pasek)
{
    // The constructor passes a QToolBar; any other widget would break this cast.
    auto *narzedzia = static_cast<QToolBar *>(pasek);
    narzedzia->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    narzedzia->addAction(akcja(AkcjaKosztorysu::aZapisz));

    auto *menu = new QMenu(this);
    menu->addAction(akcja(AkcjaKosztorysu::aGenerujWszystko));
    menu->addAction(akcja(AkcjaKosztorysu::aGenerujAktualny));
    // The drop-down opens only once the cell being edited has been taken.
    connect(menu, &QMenu::aboutToShow, this, &TForm_Kosztorys::zakonczEdycje);
    m_generuj = new QToolButton(this);
    m_generuj->setObjectName(QStringLiteral("btnGeneruj"));
    m_generuj->setDefaultAction(akcja(AkcjaKosztorysu::aGeneruj));
    m_generuj->setMenu(menu);
    // With InstantPopup, a click only opens the menu, so the Generuj button triggers nothing
    // itself.
    m_generuj->setPopupMode(QToolButton::InstantPopup);
    m_generuj->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    narzedzia->addWidget(m_generuj);

    narzedzia->addAction(akcja(AkcjaKosztorysu::aEksport));
    m_otworzPoEksporcie = new QCheckBox(QStringLiteral("Otwórz po eksporcie"), this);
    m_otworzPoEksporcie->setChecked(true);
    // Focus returns to the active sheet after the box is toggled.
    connect(m_otworzPoEksporcie, &QCheckBox::clicked, this, [this] {
        if (WidokArkusza *s = aktywnaSiatka())
            s->setFocus();
    });
    narzedzia->addWidget(m_otworzPoEksporcie);
    // The printouts receive getters instead of copies, so each printout reads the workbook and
    // header as they are when it is printed.
    DodajWydruki(narzedzia, this,
                 {m_uslugi.srodowisko, [this]() -> const Skoroszyt & { return m_model->skoroszyt(); },
                  [this]() -> const DaneZlecenia & { return m_dane; }});
    for (AkcjaKosztorysu a : {AkcjaKosztorysu::aDopasujSzerKol, AkcjaKosztorysu::aPrzeladuj}) {
        auto *przycisk = new QToolButton(this);
        przycisk->setDefaultAction(akcja(a));
        przycisk->setToolButtonStyle(Qt::ToolButtonIconOnly);
        przycisk->setAutoRaise(true);
        narzedzia->addWidget(przycisk);
    }
    narzedzia->addSeparator();
    narzedzia->addWidget(new QLabel(QStringLiteral(" ƒx "), this));
    m_poleFormuly = new PoleFormuly(this);
    narzedzia->addWidget(m_poleFormuly);
}

void TForm_Kosztorys::utworzKarty()
{
    m_karty = new QTabWidget(this);
    m_karty->setObjectName(QStringLiteral("Karty"));
    m_karty->setTabPosition(QTabWidget::South);
    // Sheets are numbered from 1, while the tab index and the m_siatki slot are nr - 1; UstawKarty
    // and the export settings rely on this mapping.
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr) {
        auto *siatka = new WidokArkusza(*m_model, nr, m_karty);
        siatka->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(siatka, &QWidget::customContextMenuRequested, this, [this, siatka](const QPoint &p) { pokazMenu(siatka, p); });
        // A new current cell changes the formula shown and, on the merged-cost sheet, the row kind
        // that the group actions depend on.
        connect(siatka->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            PokazFormule();
            UstawAkcjeArkusza();
        });
        // When values change, for example after a recalculation, the formula field is refreshed so
        // it follows them.
        connect(m_model->model(nr), &QAbstractItemModel::dataChanged, this, &TForm_Kosztorys::PokazFormule);
        m_siatki[size_t(nr - 1)] = siatka;
        m_karty->addTab(siatka, NazwaArkusza(nr));
    }
    connect(m_karty, &QTabWidget::currentChanged, this, [this] {
        if (WidokArkusza *s = aktywnaSiatka())
            s->setFocus();
        PokazFormule();
        UstawAkcjeArkusza();
    });
}

WidokArkusza *TForm_Kosztorys::aktywnaSiatka() const
{
    // This is null when the tab widget has no current page, so every caller checks it.
    return qobject_cast<WidokArkusza *>(m_karty->currentWidget());
}

void TForm_Kosztorys::odswiezWierszListy()
{
    // The list-refresh callback is optional; without it, nothing is refreshed.
    if (m_uslugi.srodowisko.rama.OdswiezWierszListy)
        m_uslugi.srodowisko.rama.OdswiezWierszListy(m_zlecId);
}

QString TForm_Kosztorys::kontekst() const
{
    return FormatujOpis(QStringLiteral("ZlecID=%s"), QString::number(m_zlecId));
}

// Tab visibility is set before a current tab is chosen. The header is read, which sets edytowalny
// on the model and may take the lock, before the sheets load. Default margin and VAT go into the
// workbook before the sheets are read.
void TForm_Kosztorys::Inicjalizuj(QWidget *strona, int ZlecID)
{
    m_strona = strona;
    m_zlecId = ZlecID;
    m_arkusze = std::make_unique<ArkuszeZlecenia>(baza(), ZlecID);
    UstawKarty();
    DomyslneProcenty(m_model->skoroszyt(), uprawnienia().DefMarza, uprawnienia().DefVAT);
    WczytajDaneZlecenia(true);
    WczytajArkusze();
    // The first visible tab becomes current; if no tab is visible, the current tab is left as it
    // is.
    for (int i = 0; i < m_karty->count(); ++i)
        if (m_karty->isTabVisible(i)) {
            m_karty->setCurrentIndex(i);
            break;
        }
    if (WidokArkusza *s = aktywnaSiatka())
        s->setFocus();
    PokazFormule();
    UstawAkcjeArkusza();
}

void TForm_Kosztorys::UstawKarty()
{
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        m_karty->setTabVisible(nr - 1, ArkuszWidoczny(nr, sesja(), uprawnienia()));
}

void TForm_Kosztorys::ustawTytulStrony(const QString &tytul)
{
    // Walks up from the page's parent to the first enclosing QTabWidget and renames the page's tab
    // there; with no page or no such widget, nothing changes.
    for (QWidget *w = m_strona ? m_strona->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *karty = qobject_cast<QTabWidget *>(w)) {
            karty->setTabText(karty->indexOf(m_strona), tytul);
            return;
        }
}

// Only the first read (pierwszy) decides edytowalny and takes the lock; later reads, such as after
// aEdytuj, keep both. A database error is reported and the strip and model are left untouched.
void TForm_Kosztorys::WczytajDaneZlecenia(bool pierwszy)
{
    try {
        m_dane = CzytajDaneZlecenia(baza(), m_zlecId);
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("UK.WDP.376"), e.tekst(), kontekst());
        return;
    }
    if (pierwszy)
        m_edytowalny = MoznaEdytowacZlecenie(m_dane, sesja().ZalogowanyID, sesja().RolaSzef, sesja().RolaManager);
    ustawTytulStrony(m_dane.nazwa);
    m_pasek->pokaz(OpiszPasek(m_dane, m_edytowalny));
    if (pierwszy && m_edytowalny)
        ZablokujZlecenie();
    // This runs after ZablokujZlecenie, which may have cleared m_edytowalny, so the model gets the
    // final value.
    m_model->ustawEdytowalny(m_edytowalny);
}

void TForm_Kosztorys::ZablokujZlecenie()
{
    // If the call throws, wzieta stays false and the case is handled as a lock not taken.
    bool wzieta = false;
    try {
        wzieta = ::ZablokujZlecenie(baza(), m_zlecId, sesja().ZalogowanyID);
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("UK.ZOZ.423"), e.tekst(), kontekst());
    }
    // The list row is refreshed whether or not the lock was taken, so it shows the current lock
    // state.
    odswiezWierszListy();
    if (wzieta)
        return;
    // Without the lock the estimate is not this workbook's to change: another workstation
    // took it since the header was read, or the write failed.
    m_edytowalny = false;
    try {
        m_dane = CzytajDaneZlecenia(baza(), m_zlecId);
    } catch (const BladBazy &) {
        // The strip keeps what it showed; the panel "Tylko do odczytu" is what matters.
    }
    m_pasek->pokaz(OpiszPasek(m_dane, false));
}

void TForm_Kosztorys::ZwolnijBlokade()
{
    try {
        OdblokujZlecenie(baza(), m_zlecId, sesja().ZalogowanyID);
    } catch (const BladBazy &e) {
        // Even when the release fails, the page still closes; the message points the user to the
        // list to release the lock there.
        RaportBledu(QStringLiteral("UK.ZOZ.423"),
                    QStringLiteral("Nie udało się zwolnić blokady kosztorysu; można ją zwolnić na liście kosztorysów.\n") + e.tekst(),
                    kontekst());
    }
    odswiezWierszListy();
}

void TForm_Kosztorys::WczytajArkusze()
{
    const StrazKursora kursor;
    {
        const ModelKosztorysu::ZmianaWierszy zmiana(*m_model);
        Zglaszajac([&] { m_arkusze->WczytajArkusze(m_model->skoroszyt()); });
    }
    // The unsaved flag is cleared once the reload is done.
    m_zmieniony = false;
}

bool TForm_Kosztorys::ZapiszArkusze()
{
    const StrazKursora kursor;
    bool zapisane;
    {
        const ModelKosztorysu::ZmianaWierszy zmiana(*m_model);
        // Zglaszajac's result tells whether the save went through. On failure, m_zmieniony stays
        // set and the list row is left alone.
        zapisane = Zglaszajac([&] { m_arkusze->ZapiszArkusze(m_model->skoroszyt()); });
    }
    PokazFormule();
    if (!zapisane)
        return false;
    m_zmieniony = false;
    // A total out of range has no number to give the list; it keeps the last one.
    if (const Kwota koszt = m_model->skoroszyt().koszt; !koszt.pozaZakresem()) {
        try {
            AktualizujKoszt(baza(), m_zlecId, koszt);
        } catch (const BladBazy &e) {
            // A failed total update is only reported; the sheets are already saved, so the method
            // still returns true.
            RaportBledu(QStringLiteral("UK.ZKBK.400"), e.tekst(), kontekst());
        }
    }
    odswiezWierszListy();
    return true;
}

void TForm_Kosztorys::zakonczEdycje()
{
    // Every sheet's editor is committed, not only the active one, since any sheet may hold an open
    // edit.
    for (WidokArkusza *s : m_siatki)
        s->zakonczEdycje();
}

bool TForm_Kosztorys::MoznaZamknac()
{
    zakonczEdycje();
    // The lock goes only once the page is sure to close: Cancel leaves the page editable
    // and still locked.
    if (m_zmieniony) {
        const int odpowiedz = ZapytajOZapisZmian(m_dane.nazwa);
        if (odpowiedz == WynikAnuluj)
            return false;
        // A save that failed keeps the page, so that nothing typed is lost unasked.
        if (odpowiedz == WynikTak && !ZapiszArkusze())
            return false;
    }
    // Only an editable page took the lock; a page whose lock attempt failed has m_edytowalny false
    // and releases nothing.
    if (m_edytowalny)
        ZwolnijBlokade();
    return true;
}

void TForm_Kosztorys::UstawAkcjeArkusza()
{
    StanKosztorysu stan;
    stan.edytowalny = m_edytowalny;
    stan.zmieniony = m_zmieniony;
    const Arkusz &a3 = m_model->skoroszyt().arkusz(ArkuszKosztyScalone);
    // The row kind is read from the merged-cost sheet's current row even when another tab is
    // active.
    const QString &rodzaj = a3.tekst(KolumnyKosztowScalonych(a3).rodzaj, siatka(ArkuszKosztyScalone)->biezacaKomorka().first);
    // "E" gives u'E'; an empty text or "EG" gives 0, which no enable rule matches.
    stan.rodzajWiersza3 = rodzaj.size() == 1 ? rodzaj.front().unicode() : 0;
    for (const OpisAkcjiKosztorysu &opis : OpisyAkcjiKosztorysu())
        akcja(opis.akcja)->setEnabled(AkcjaKosztorysuWlaczona(opis.akcja, stan));
    // The "open after export" box follows aEksport's state.
    m_otworzPoEksporcie->setEnabled(akcja(AkcjaKosztorysu::aEksport)->isEnabled());
}

void TForm_Kosztorys::PokazFormule()
{
    WidokArkusza *s = aktywnaSiatka();
    // With no active sheet, the cell is (0, 0), and a row of 0 leaves the formula field empty.
    const auto [wiersz, kolumna] = s ? s->biezacaKomorka() : std::pair{0, 0};
    m_poleFormuly->ustawTekst(wiersz > 0 ? m_model->formulaLubTekst(s->nr(), wiersz, kolumna) : QString());
}

void TForm_Kosztorys::pokazMenu(WidokArkusza *siatka, const QPoint &miejsce)
{
    // States are recomputed first, so the menu's actions match the current row.
    UstawAkcjeArkusza();
    QMenu menu(this);
    menu.addAction(akcja(AkcjaKosztorysu::aKopiuj));
    // Only the merged-cost sheet's menu offers the group actions.
    if (siatka->nr() == ArkuszKosztyScalone) {
        menu.addSeparator();
        menu.addAction(akcja(AkcjaKosztorysu::aDodajEtapGrupe));
        menu.addAction(akcja(AkcjaKosztorysu::aDodajGrupeAEtapu));
        menu.addAction(akcja(AkcjaKosztorysu::aUsunGrupe));
    }
    menu.exec(siatka->viewport()->mapToGlobal(miejsce));
}

void TForm_Kosztorys::aEdytujExecute()
{
    // The data window is optional and reports whether anything changed; on a cancel, nothing is
    // reread.
    if (!m_uslugi.PokazDaneKosztorysu || !m_uslugi.PokazDaneKosztorysu(m_zlecId, m_dane.pracownik))
        return;
    WczytajDaneZlecenia(false);
    odswiezWierszListy();
}

void TForm_Kosztorys::aZapiszExecute()
{
    // The cell being edited is committed first, so its text is part of the save.
    zakonczEdycje();
    ZapiszArkusze();
}

void TForm_Kosztorys::aGenerujWszystkoExecute()
{
    zakonczEdycje();
    const StrazKursora kursor;
    {
        const ModelKosztorysu::ZmianaWierszy zmiana(*m_model);
        // All sheets are regenerated with the default margin and VAT from the permissions.
        Zglaszajac([&] { m_arkusze->GenerujWszystkie(m_model->skoroszyt(), uprawnienia().DefMarza, uprawnienia().DefVAT); });
    }
    PokazFormule();
}

void TForm_Kosztorys::aGenerujAktualnyExecute()
{
    zakonczEdycje();
    // There may be no current tab, and then there is nothing to regenerate.
    const WidokArkusza *s = aktywnaSiatka();
    if (!s)
        return;
    const StrazKursora kursor;
    {
        const ModelKosztorysu::ZmianaWierszy zmiana(*m_model);
        Zglaszajac([&] { m_arkusze->GenerujArkusz(m_model->skoroszyt(), s->nr(), uprawnienia().DefMarza, uprawnienia().DefVAT); });
    }
    PokazFormule();
}

void TForm_Kosztorys::aEksportExecute()
{
    zakonczEdycje();
    if (m_zmieniony) {
        Komunikat(QStringLiteral("Najpierw zapisz lub przeładuj dane."), IkonaInformacji, PrzyciskOK);
        return;
    }
    // The last export type preselects the filter and the default suffix.
    const xls::FileType ostatni = OstatniTypEksportu(m_uslugi.srodowisko.plikOpcji);
    QFileDialog dialog(this, QStringLiteral("Eksport"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(FiltryEksportu());
    dialog.selectNameFilter(FiltrTypu(ostatni));
    dialog.setDefaultSuffix(xls::suffixOf(ostatni));
    // Picking another filter changes the default suffix; a filter TypFiltra does not know keeps
    // the current one.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filtr) {
        if (const auto typ = TypFiltra(filtr))
            dialog.setDefaultSuffix(xls::suffixOf(*typ));
    });
    dialog.setDirectory(FolderZapisu());
    // With no estimate name, order 57, for example, is offered as "Kosztorys 57".
    dialog.selectFile(m_dane.nazwa.isEmpty() ? QStringLiteral("Kosztorys %1").arg(m_zlecId) : m_dane.nazwa);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString plik = dialog.selectedFiles().constFirst();
    // The type comes from the chosen file name, not from the selected filter.
    const xls::FileType typ = xls::fileTypeOf(plik);

    UstawieniaEksportu ustawienia;
    ustawienia.szef = sesja().RolaSzef;
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        ustawienia.widoczne[size_t(nr - 1)] = ArkuszWidoczny(nr, sesja(), uprawnienia());
    bool zapisany;
    {
        const StrazKursora kursor;
        zapisany = EksportujSkoroszyt(m_model->skoroszyt(), ustawienia, plik);
    }
    // The type is remembered only after a successful export that used a new type; a failure to
    // write the options is shown, but the export stands.
    if (zapisany && typ != ostatni && !ZapiszTypEksportu(m_uslugi.srodowisko.plikOpcji, typ))
        Komunikat(m_uslugi.srodowisko.plikOpcji.blad(), IkonaOstrzezenia);
    if (zapisany && m_otworzPoEksporcie->isChecked() && !QDesktopServices::openUrl(QUrl::fromLocalFile(plik)))
        Komunikat(QStringLiteral("Nie można otworzyć pliku „%1”: brak programu do plików %2.").arg(plik, xls::suffixOf(typ).toUpper()),
                  IkonaOstrzezenia);
}

void TForm_Kosztorys::aDopasujSzerKolExecute()
{
    if (WidokArkusza *s = aktywnaSiatka())
        s->dopasujSzerokosci();
}

void TForm_Kosztorys::aPrzeladujExecute()
{
    zakonczEdycje();
    // Any answer other than Tak, including closing the box, keeps the unsaved changes.
    if (m_zmieniony && Komunikat(QStringLiteral("Porzucić niezapisane zmiany?"), IkonaPytania, PrzyciskTak | PrzyciskAnuluj,
                                 QStringLiteral("Przeładuj")) != WynikTak)
        return;
    WczytajArkusze();
    PokazFormule();
}

void TForm_Kosztorys::aKopiujExecute()
{
    if (WidokArkusza *s = aktywnaSiatka())
        QApplication::clipboard()->setText(s->zaznaczonyTekst());
}

// With an empty stage id, picked groups are added as stages and groups; otherwise they are added
// to that stage. A database error is reported with its SQL before the workbook is touched. Then
// the sheets are reconciled and recalculated from the merged-cost sheet, and the cursor moves to
// the row returned, if it is above 0.
void TForm_Kosztorys::dodajGrupy(const QString &eidEtapu)
{
    const Arkusz &a3 = m_model->skoroszyt().arkusz(ArkuszKosztyScalone);
    const QList<int> grupy = m_uslugi.WybierzGrupy ? m_uslugi.WybierzGrupy(GrupyArkusza(a3, eidEtapu)) : QList<int>();
    // An empty pick, or no picker at all, changes nothing.
    if (grupy.isEmpty())
        return;
    QList<WierszKosztuScalonego> rekordy;
    try {
        const StrazKursora kursor;
        rekordy = CzytajWybraneGrupy(baza(), grupy);
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("UK.OTDBKS.1268"), e.tekst(), SqlWybranychGrup(grupy));
        return;
    }
    int biezacy;
    {
        const ModelKosztorysu::ZmianaWierszy zmiana(*m_model);
        Skoroszyt &s = m_model->skoroszyt();
        biezacy = eidEtapu.isEmpty() ? DodajEtapyGrupy(s, rekordy) : DodajGrupyDoEtapu(s, rekordy, eidEtapu.toInt());
        UzgodnijArkusze(s, ArkuszKosztyScalone);
        PrzeliczArkusze(s, ArkuszKosztyScalone);
    }
    if (biezacy > 0)
        siatka(ArkuszKosztyScalone)->ustawBiezacaKomorke(biezacy, KolumnyKosztowScalonych::Etap);
    m_zmieniony = true;
    PokazFormule();
}

void TForm_Kosztorys::aDodajEtapGrupeExecute()
{
    dodajGrupy({});
}

void TForm_Kosztorys::aDodajGrupeAEtapuExecute()
{
    // aDodajGrupeAEtapu is enabled only on an 'E' row, so the current row's eid is a stage id.
    const Arkusz &a3 = m_model->skoroszyt().arkusz(ArkuszKosztyScalone);
    const int wiersz = siatka(ArkuszKosztyScalone)->biezacaKomorka().first;
    dodajGrupy(a3.tekst(KolumnyKosztowScalonych(a3).eid, wiersz));
}

void TForm_Kosztorys::aUsunGrupeExecute()
{
    const Arkusz &a3 = m_model->skoroszyt().arkusz(ArkuszKosztyScalone);
    // A sheet holding a single group keeps it.
    if (GrupyArkusza(a3).size() == 1) {
        Komunikat(QStringLiteral("Nie można usunąć ostatniej grupy."), IkonaInformacji, PrzyciskOK);
        return;
    }
    const KolumnyKosztowScalonych k(a3);
    const int wiersz = siatka(ArkuszKosztyScalone)->biezacaKomorka().first;
    if (Komunikat(QStringLiteral("Na pewno usunąć wybraną grupę?"), IkonaPytania, PrzyciskTak | PrzyciskNie,
                  a3.tekst(KolumnyKosztowScalonych::Grupa, wiersz)) != WynikTak)
        return;
    // The ids are read before the row is removed.
    const QString eid = a3.tekst(k.eid, wiersz), gid = a3.tekst(k.gid, wiersz);
    {
        const ModelKosztorysu::ZmianaWierszy zmiana(*m_model);
        Skoroszyt &s = m_model->skoroszyt();
        UsunGrupe(s, eid, gid);
        UzgodnijArkusze(s, ArkuszKosztyScalone);
        PrzeliczArkusze(s, ArkuszKosztyScalone);
    }
    // a3 refers to the live sheet, so ostatniWiersz already counts the deletion: deleting row 12
    // of 12 leaves the cursor on row 11.
    siatka(ArkuszKosztyScalone)->ustawBiezacaKomorke(std::min(wiersz, a3.ostatniWiersz()), KolumnyKosztowScalonych::Grupa);
    m_zmieniony = true;
    PokazFormule();
}
