/*
 * Implements the shared catalogue browser dialog. The dzialania table describes each action once,
 * tying the action kind to its QAction member and its handler. utworzAkcje builds the actions from
 * that table, and after each change UstawAkcjeKatalogu recomputes every action's enabled state and
 * shortcuts from one StanPrzegladarki snapshot. Data goes from the subclass's zapytanie into
 * m_zbior through OdswiezKatalog, is shown in the grid, and is changed through the dataset's
 * append, edit and cancel calls. otworz runs the dialog modally, and done closes the dataset and
 * saves the settings once per opening.
 */
#include "przegladarka.h"

#include "akcja_okna.h"
#include "model_zbioru.h"
#include "pole_filtra.h"

#include "db/srodowisko.h"
#include "db/uslugi_danych.h"
#include "util/kursor.h"
#include "util/opcje.h"
#include "util/plik_ini.h"
#include "util/raport_bledu.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString TytulAplikacji = QStringLiteral("Trambel");

// The pictures of the tool bar's icon buttons.
constexpr std::pair<AkcjaPrzegladarki, QStyle::StandardPixmap> Obrazki[] = {
    {AkcjaPrzegladarki::aSzukaj, QStyle::SP_FileDialogContentsView},
    {AkcjaPrzegladarki::aPrzeladuj, QStyle::SP_BrowserReload},
};

// Turns shortcut texts such as "Ctrl+F" into key sequences, read in QKeySequence's portable form
// whatever the interface language.
QList<QKeySequence> klawisze(const QStringList &teksty)
{
    QList<QKeySequence> wynik;
    for (const QString &t : teksty)
        wynik << QKeySequence(t, QKeySequence::PortableText);
    return wynik;
}

} // namespace

const std::array<TPrzegladarka::DzialanieAkcji, LiczbaAkcjiPrzegladarki> &TPrzegladarka::dzialania()
{
    using A = AkcjaPrzegladarki;
    using P = TPrzegladarka;
    // Built once because it is static. Its order must follow AkcjaPrzegladarki, because
    // utworzAkcje indexes both this table and the action descriptions by the action's value.
    static const std::array<DzialanieAkcji, LiczbaAkcjiPrzegladarki> d{{
        {A::aDodaj, &P::aDodaj, &P::aDodajExecute},
        {A::aEdytuj, &P::aEdytuj, &P::aEdytujExecute},
        {A::aUsun, &P::aUsun, &P::aUsunExecute},
        {A::aSzukaj, &P::aSzukaj, &P::aSzukajExecute},
        {A::aSzukaj2, &P::aSzukaj2, &P::aSzukaj2Execute},
        {A::aDrukuj, &P::aDrukuj, &P::aDrukujExecute},
        {A::aPrzeladuj, &P::aPrzeladuj, &P::aPrzeladujExecute},
        {A::aWybor, &P::aWybor, &P::aWyborExecute},
        {A::aKopiuj, &P::aKopiuj, &P::aKopiujExecute},
        {A::aKlawiszEsc, &P::aKlawiszEsc, &P::aKlawiszEscExecute},
    }};
    return d;
}

TPrzegladarka::TPrzegladarka(Srodowisko &srodowisko, KonfiguracjaPrzegladarki konfiguracja, QList<OpisKolumny> kolumny, QWidget *rodzic)
    : QDialog(rodzic), m_srodowisko(srodowisko), m_konfiguracja(std::move(konfiguracja)), m_zbior(srodowisko.baza),
      m_siatka(new SiatkaDanych(m_zbior, std::move(kolumny), this)), m_pasek(new QToolBar(this)),
      m_sortowanie(m_konfiguracja.domyslneSortowanie)
{
    // The object name is the configured class name without its first character, and sekcjaSiatki
    // later uses it to name the grid's settings section.
    setObjectName(m_konfiguracja.klasa.mid(1));
    // Resizable, with the system menu only.
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    m_pasek->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The actions must exist before the connections below, because the search-closed handler uses
    // aSzukaj.
    utworzAkcje();

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(m_pasek);
    uklad->addWidget(m_siatka, 1);

    // When the grid closes its search bar by itself, the toggle action is unchecked to match.
    connect(m_siatka, &SiatkaDanych::szukanieZamkniete, this, [this] {
        aSzukaj->setChecked(false);
        UstawAkcjeKatalogu();
    });
    connect(m_siatka, &SiatkaDanych::naglowekDwuklik, this, &TPrzegladarka::naglowekDwuklik);
    connect(m_siatka, &SiatkaDanych::wierszDwuklik, this, &TPrzegladarka::wierszDwuklik);
    connect(m_siatka, &SiatkaDanych::fokusZmieniony, this, &TPrzegladarka::UstawAkcjeKatalogu);

    // Every edit restarts the single-shot timer, so the refresh runs once, 500 ms after the last
    // keystroke.
    m_timerFiltra.setSingleShot(true);
    m_timerFiltra.setInterval(500);
    connect(&m_timerFiltra, &QTimer::timeout, this, &TPrzegladarka::OdswiezKatalog);
    // The dataset calls back after each move of its cursor, so the grid and the actions follow the
    // current row.
    m_zbior.poPrzewinieciu = [this] { poPrzewinieciu(); };
}

void TPrzegladarka::utworzAkcje()
{
    // Each action is created from its description, connected to its handler, and stored in its
    // member through the pointer-to-member.
    for (const DzialanieAkcji &d : dzialania()) {
        const OpisAkcjiPrzegladarki &opis = OpisyAkcjiPrzegladarki()[size_t(d.akcja)];
        QAction *a = NowaAkcja(opis, this);
        connect(a, &QAction::triggered, this, d.obsluga);
        this->*d.pole = a;
    }
    // Only the actions listed in Obrazki get icons; each QAction is found by indexing the table
    // with the action's value.
    for (const auto &[akcja, obrazek] : Obrazki)
        (this->*dzialania()[size_t(akcja)].pole)->setIcon(style()->standardIcon(obrazek));
    // Copy is added to the grid's view only when the configuration allows copying; otherwise it is
    // taken off the dialog's action list.
    if (m_konfiguracja.kopiowanie)
        m_siatka->widok()->addAction(aKopiuj);
    else
        removeAction(aKopiuj);

    for (QAction *a : {aDodaj, aEdytuj, aUsun})
        m_pasek->addAction(a);
    m_pasek->addSeparator();
    // With a user-defined order, search, second search and print are dropped from the dialog and
    // only reload joins the tool bar; otherwise search, print and reload all do.
    if (m_konfiguracja.kolejnoscUzytkownika) {
        for (QAction *a : {aSzukaj, aSzukaj2, aDrukuj})
            removeAction(a);
        m_pasek->addAction(aPrzeladuj);
    } else {
        for (QAction *a : {aSzukaj, aDrukuj, aPrzeladuj})
            m_pasek->addAction(a);
    }
    UstawAkcjeKatalogu();
}

void TPrzegladarka::dodajEtykieteFiltra()
{
    m_pasek->addSeparator();
    auto *etykieta = new QLabel(QStringLiteral(" Filtr: "), m_pasek);
    m_pasek->addWidget(etykieta);
}

void TPrzegladarka::dodajFiltr(PoleFiltra *pole, const QString &kluczSzerokosci)
{
    m_pasek->addWidget(pole);
    // A field without a key is shown, but its width is neither read nor saved.
    if (!kluczSzerokosci.isEmpty())
        m_filtry.emplace_back(kluczSzerokosci, pole);
}

PoleFiltra *TPrzegladarka::dodajFiltrTekstowy(QLineEdit *pole, const QString &kluczSzerokosci, int szerokosc)
{
    pole->setClearButtonEnabled(true);
    // Typing restarts the timer, while Enter refreshes at once through odswiezTeraz.
    connect(pole, &QLineEdit::textChanged, &m_timerFiltra, qOverload<>(&QTimer::start));
    connect(pole, &QLineEdit::returnPressed, this, &TPrzegladarka::odswiezTeraz);
    auto *filtr = new PoleFiltra(pole, szerokosc, m_pasek);
    dodajFiltr(filtr, kluczSzerokosci);
    return filtr;
}

QComboBox *TPrzegladarka::dodajFiltrJednostek(const QString &kluczSzerokosci)
{
    // Created without a parent because PoleFiltra's constructor reparents it.
    auto *filtr = new QComboBox;
    filtr->setEditable(true);
    // NoInsert keeps typed units out of the list, so the typed text only filters.
    filtr->setInsertPolicy(QComboBox::NoInsert);
    filtr->lineEdit()->setPlaceholderText(QStringLiteral("J.m."));
    filtr->setToolTip(QStringLiteral("J.m."));
    dodajFiltr(new PoleFiltra(filtr, 80, m_pasek), kluczSzerokosci);
    connect(filtr, &QComboBox::editTextChanged, &m_timerFiltra, qOverload<>(&QTimer::start));
    connect(filtr->lineEdit(), &QLineEdit::returnPressed, this, &TPrzegladarka::odswiezTeraz);
    return filtr;
}

void TPrzegladarka::wczytajJednostki(QComboBox *filtr)
{
    QStringList jednostki;
    // Takes the distinct JM values of DB_USLUGI under the current TYPMR condition, so each half
    // lists only its own units.
    m_srodowisko.dm.BudujListeNiepowtarzalnychWartosci(QStringLiteral("DB_USLUGI"), QStringLiteral("JM"), jednostki,
                                                       WarunekTypuMR(m_kodTypMR));
    filtr->clear();
    filtr->addItems(jednostki);
    // No entry is selected and the text is cleared, so the list does not start out filtering by
    // its first unit.
    filtr->setCurrentIndex(-1);
    filtr->setEditText(QString());
}

void TPrzegladarka::odswiezTeraz()
{
    // The timer is stopped first so it cannot fire a second refresh afterwards.
    m_timerFiltra.stop();
    OdswiezKatalog();
    m_siatka->widok()->setFocus();
}

// The code, mode and start id must be stored before the captions, filters and refresh that read
// them.
int TPrzegladarka::otworz(const QString &kod, int tryb, int id)
{
    m_kodTypMR = kod;
    m_trybOkna = tryb;
    m_idStartowe = id;
    setWindowTitle(m_konfiguracja.teksty.tytul.dla(m_kodTypMR));
    UstawOpisy();
    WyczyscFiltry();
    m_timerFiltra.stop();

    {
        // The wait cursor lasts only for this block. The previous pick is cleared so that a
        // cancelled pick returns 0.
        const StrazKursora kursor;
        m_wybor = {};
        OdswiezKatalog();
        // Moves to the row whose ID is the start id, so the window opens on that record.
        ZnajdzRekord(m_zbior, QStringLiteral("ID"), m_idStartowe, true);
        m_siatka->pokazBiezacy();
        m_siatka->widok()->setFocus();
        // Row heights are set on a 10 ms timer, which fires from the event loop that exec starts
        // below.
        QTimer::singleShot(10, m_siatka, &SiatkaDanych::ustawWysokoscWierszy);
        UstawAkcjeKatalogu();
    }
    // Marks this opening so that done tears it down exactly once.
    m_otwarte = true;
    // The window that opened this one is active again afterwards, whatever the window
    // manager does.
    const QPointer<QWidget> poprzednie = QApplication::activeWindow();
    // exec blocks until done. The returned m_wybor.id is set only by aWyborExecute, so it is 0
    // after a cancel or in browse mode.
    exec();
    if (poprzednie)
        poprzednie->activateWindow();
    return m_wybor.id;
}

void TPrzegladarka::done(int wynik)
{
    // The flag makes the cleanup run once per otworz, even if done is called again.
    if (m_otwarte) {
        m_otwarte = false;
        m_timerFiltra.stop();
        m_siatka->ukryjSzukanie();
        m_zbior.zamknij();
        zapiszUstawienia();
    }
    QDialog::done(wynik);
}

void TPrzegladarka::keyPressEvent(QKeyEvent *zdarzenie)
{
    // Esc means what aKlawiszEsc says, never the dialog's own cancel.
    if (zdarzenie->key() == Qt::Key_Escape && zdarzenie->modifiers() == Qt::NoModifier)
        aKlawiszEscExecute();
    else
        QDialog::keyPressEvent(zdarzenie);
}

void TPrzegladarka::PrzyjmijWybor(WynikWyboru &wynik) const
{
    // Each listed field is copied as text into its member through a pointer-to-member, and CENA is
    // then read as a Kwota.
    for (auto [pole, cel] :
         {std::pair{"NAZWA", &WynikWyboru::nazwa}, {"JM", &WynikWyboru::jm}, {"ADRES", &WynikWyboru::adres}, {"OPIS", &WynikWyboru::opis}})
        wynik.*cel = m_zbior.wartosc(QString::fromLatin1(pole)).toString();
    wynik.cena = m_zbior.wartosc(QStringLiteral("CENA")).value<Kwota>();
}

QVariant TPrzegladarka::wartoscBiezacego(const QString &pole) const
{
    // An empty dataset has no current row, so an invalid QVariant is returned instead of a field's
    // value.
    return m_zbior.pusty() ? QVariant() : m_zbior.wartosc(pole);
}

bool TPrzegladarka::wiersz() const
{
    // A row counts only when its ID is non-zero, and a closed dataset gives 0.
    return biezaceId() != 0;
}

int TPrzegladarka::biezaceId() const
{
    return m_zbior.otwarty() ? m_zbior.wartosc(QStringLiteral("ID")).toInt() : 0;
}

void TPrzegladarka::OdswiezKatalog()
{
    {
        // Scroll callbacks are held back while the dataset closes, takes the statement and
        // reopens. poPrzewinieciu then runs once, after the guard ends with the block.
        Dataset::PrzewijanieWstrzymane wstrzymane(m_zbior);
        try {
            m_zbior.zamknij();
            zapytanie().ustaw(m_zbior);
            m_zbior.otworz();
        } catch (const BladBazy &e) {
            bladOtwarcia(e);
        }
        m_siatka->pokazSortowanie(m_sortowanie);
    }
    poPrzewinieciu();
}

void TPrzegladarka::bladOtwarcia(const BladBazy &blad)
{
    m_zbior.zamknij();
    // The report carries the SELECT statement's lines joined by newlines.
    RaportBledu(m_konfiguracja.tagi.otworz, blad.tekst(), m_zbior.selectSql.join(u'\n'));
}

void TPrzegladarka::poPrzewinieciu()
{
    m_siatka->pokazBiezacy();
    UstawAkcjeKatalogu();
}

void TPrzegladarka::UstawAkcjeKatalogu()
{
    // The snapshot gathers every input the enable and shortcut rules read, so both are decided
    // from one consistent state.
    StanPrzegladarki stan;
    stan.otwarty = m_zbior.otwarty();
    stan.wiersz = wiersz();
    stan.moznaUsunac = moznaUsunac();
    stan.wybor = m_trybOkna == Wybor;
    stan.fokus = m_siatka->widok()->hasFocus();
    stan.skrotyZawsze = m_konfiguracja.skrotyZawsze;
    stan.kopiowanie = m_konfiguracja.kopiowanie;
    for (const DzialanieAkcji &d : dzialania()) {
        QAction *a = this->*d.pole;
        a->setEnabled(AkcjaPrzegladarkiWlaczona(d.akcja, stan));
        // Shortcuts are recomputed on each call, so an action's keys can depend on the state, for
        // example on the grid's focus.
        a->setShortcuts(klawisze(SkrotyAkcjiPrzegladarki(d.akcja, stan)));
    }
    // Subclasses update their own actions last, from the same snapshot.
    UstawAkcjeOkna(stan);
}

void TPrzegladarka::EdytujWpis()
{
    ::EdytujRekord(m_siatka->zrodloEdycji(), m_konfiguracja.teksty.tytulEdycji.dla(m_kodTypMR),
                   m_konfiguracja.kodEdycji ? m_kodTypMR : QString(), m_srodowisko, this);
    m_siatka->pokazSortowanie(m_sortowanie);
    m_siatka->widok()->setFocus();
    UstawAkcjeKatalogu();
}

void TPrzegladarka::aDodajExecute()
{
    DodajWpis(domyslneNowego(), m_konfiguracja.tagi.dodaj);
}

void TPrzegladarka::DodajWpis(const std::vector<std::pair<QString, QVariant>> &wartosci, const QString &tag)
{
    try {
        m_siatka->widok()->setFocus();
        // Appends a row in insert state. TYPMR is set before the given values, so a value for
        // TYPMR among them overrides it.
        m_zbior.dolacz();
        // A row of a TYPMR-split table belongs to the window's half.
        if (!m_kodTypMR.isEmpty() && m_zbior.pole(QStringLiteral("TYPMR")))
            m_zbior.ustawWartosc(QStringLiteral("TYPMR"), m_kodTypMR);
        for (const auto &[pole, wartosc] : wartosci)
            m_zbior.ustawWartosc(pole, wartosc);
        EdytujWpis();
    } catch (const BladBazy &e) {
        // Any failure cancels the pending append, so the dataset is not left in insert state.
        m_zbior.anuluj();
        RaportBledu(tag, e.tekst());
    }
}

void TPrzegladarka::aEdytujExecute()
{
    // A subclass may refuse editing; then nothing happens and nothing is reported.
    if (!moznaEdytowac())
        return;
    try {
        m_siatka->widok()->setFocus();
        m_zbior.edytuj();
        EdytujWpis();
    } catch (const BladBazy &e) {
        m_zbior.anuluj();
        RaportBledu(m_konfiguracja.tagi.edytuj, e.tekst());
    }
}

void TPrzegladarka::aUsunExecute()
{
    try {
        m_siatka->widok()->setFocus();
        m_srodowisko.dm.UsunRekord(m_konfiguracja.tabela, m_zbior, m_konfiguracja.poleNazwy, true);
        // Also after a refusal or a row another workstation deleted: show what is there.
        OtworzTabele(m_zbior, 0);
    } catch (const BladBazy &e) {
        // On a failure the dataset is not reopened, but the grid and actions are refreshed either
        // way.
        RaportBledu(m_konfiguracja.tagi.usun, e.tekst());
    }
    m_siatka->pokazBiezacy();
    m_siatka->pokazSortowanie(m_sortowanie);
    UstawAkcjeKatalogu();
}

void TPrzegladarka::aDrukujExecute()
{
    const TekstyPrzegladarki &t = m_konfiguracja.teksty;
    Wydruk wydruk;
    // The title is the application name, " - ", and the print title for the current code.
    wydruk.tytul = QStringList{TytulAplikacji + QStringLiteral(" - ") + t.tytulWydruku.dla(m_kodTypMR)};
    wydruk.nazwaZadania = t.nazwaZadania.dla(m_kodTypMR);
    wydruk.tabela = m_siatka->tabelaWydruku();
    DrukujWykaz(this, wydruk);
}

void TPrzegladarka::aSzukajExecute()
{
    // aSzukaj is a toggle, and its checked state after the trigger decides whether the search bar
    // is shown or hidden.
    if (aSzukaj->isChecked())
        m_siatka->pokazSzukanie();
    else
        m_siatka->ukryjSzukanie();
}

void TPrzegladarka::aSzukaj2Execute()
{
    // The toggle is checked first so that its state matches the bar that opens.
    aSzukaj->setChecked(true);
    m_siatka->pokazSzukanie();
}

void TPrzegladarka::aPrzeladujExecute()
{
    OtworzTabele(m_zbior, 0);
    m_siatka->pokazBiezacy();
    m_siatka->pokazSortowanie(m_sortowanie);
    UstawAkcjeKatalogu();
}

void TPrzegladarka::aWyborExecute()
{
    // Without a current row nothing happens. Otherwise the pick takes the ID and the row's fields,
    // and the dialog is accepted.
    if (!wiersz())
        return;
    m_wybor = {};
    m_wybor.id = biezaceId();
    PrzyjmijWybor(m_wybor);
    accept();
}

void TPrzegladarka::aKopiujExecute()
{
    m_siatka->kopiuj();
}

void TPrzegladarka::aKlawiszEscExecute()
{
    // Esc first closes a focused search bar and only otherwise cancels a pick window; in browse
    // mode it does nothing more.
    if (m_siatka->poleSzukania()->hasFocus())
        m_siatka->ukryjSzukanie();
    else if (m_trybOkna == Wybor)
        reject();
}

void TPrzegladarka::naglowekDwuklik(int kolumna)
{
    // Column 0 sorts only if the configuration allows it, and no column sorts when the order is
    // user-defined.
    if ((kolumna == 0 && !m_konfiguracja.sortujPierwsza) || m_konfiguracja.kolejnoscUzytkownika)
        return;
    // The next order is derived from the current one and the clicked field, and it is kept only if
    // UstawSortowanie reports success.
    const QString nowe = NoweSortowanie(m_sortowanie, m_siatka->model()->kolumny()[kolumna].FieldName);
    try {
        if (UstawSortowanie(m_zbior, nowe))
            m_sortowanie = nowe;
    } catch (const BladBazy &e) {
        bladOtwarcia(e);
    }
    m_siatka->pokazBiezacy();
    m_siatka->pokazSortowanie(m_sortowanie);
    UstawAkcjeKatalogu();
}

void TPrzegladarka::wierszDwuklik()
{
    // The state is refreshed before the check, so a double-click never triggers a disabled action.
    QAction *akcja = m_trybOkna == Wybor ? aWybor : aEdytuj;
    UstawAkcjeKatalogu();
    if (akcja->isEnabled())
        akcja->trigger();
}

QString TPrzegladarka::sekcjaSiatki() const
{
    return SekcjaSiatki(objectName(), m_siatka->widok()->objectName());
}

void TPrzegladarka::czytajUstawienia()
{
    const PlikIni &ini = m_srodowisko.plikOpcji;
    const QString &sekcja = m_konfiguracja.klasa;
    // Until the user sizes it, the window shows its tool bar and all its columns.
    int kolumny = 40;
    for (const OpisKolumny &k : m_siatka->model()->kolumny())
        kolumny += k.ukryta ? 0 : k.szerokosc;
    const int szerokosc = std::min(1100, std::max({640, kolumny, m_pasek->sizeHint().width()}));
    // A default height of 520 and state 0 are used when nothing is stored.
    const PolozenieOkna p = CzytajPolozenieOkna(ini, sekcja, {x(), y(), szerokosc, 520, 0}, false, false);
    resize(p.width, p.height);
    if (!m_konfiguracja.kolejnoscUzytkownika) {
        // A stored sort must name one of the columns; anything else falls back to the default.
        const QString sortowanie = ini.czytajTekst(sekcja, QStringLiteral("OrderBy"), m_konfiguracja.domyslneSortowanie);
        const bool znane = PoprawneSortowanie(sortowanie) && m_siatka->model()->kolumnaPola(CzytajSortowanie(sortowanie).pole) >= 0;
        m_sortowanie = znane ? sortowanie.trimmed() : m_konfiguracja.domyslneSortowanie;
    }
    // Each keyed filter reads its stored width, defaulting to its current one, and ustawSzerokosc
    // clamps it to 40 to 400.
    for (const auto &[klucz, pole] : m_filtry)
        pole->ustawSzerokosc(ini.czytajLiczbe(sekcja, klucz, pole->szerokosc()));
    m_siatka->czytajUklad(ini, sekcjaSiatki(), m_konfiguracja.kolejnoscUzytkownika);
}

void TPrzegladarka::zapiszUstawienia()
{
    PlikIni &ini = m_srodowisko.plikOpcji;
    PlikIni::Partia partia(ini);
    const QString &sekcja = m_konfiguracja.klasa;
    // Only the normal state's size is kept: a window the window manager maximised keeps
    // the size it had before.
    const int stan = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    ZapiszPolozenieOkna(ini, sekcja, {x(), y(), width(), height(), stan}, false, false);
    // The sort is stored only when columns sort; with a user-defined order it is left untouched.
    if (!m_konfiguracja.kolejnoscUzytkownika)
        ini.zapiszTekst(sekcja, QStringLiteral("OrderBy"), m_sortowanie);
    for (const auto &[klucz, pole] : m_filtry)
        ini.zapiszLiczbe(sekcja, klucz, pole->szerokosc());
    // The grid's layout goes to its own section, named from the window's and the view's object
    // names.
    m_siatka->zapiszUklad(ini, sekcjaSiatki());
}
