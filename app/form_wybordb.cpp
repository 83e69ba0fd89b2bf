/*
 * Lets the user pick a local or remote database server, its address and the database file, test
 * that choice, and optionally replace or reset the stored database account, then writes it all
 * back on OK. Pokaz fills the controls from the context's options and from the recent-entry lists
 * of the options file, with m_wypelnianie muting the change handler while it does so. Every later
 * edit runs zmiana, which sets m_zmiany and re-evaluates the allowed actions through UstawAkcje.
 * OK and the Yes answer of reject both go through ZapiszUstawienia, and the dialog closes only if
 * that save succeeds.
 */
#include "form_wybordb.h"
#include "catalogues/windows/przyciski_dialogu.h"

#include "polaczenie.h"
#include "pole_hasla.h"
#include "pole_logu.h"

#include "db/parametry_polaczenia.h"
#include "db/srodowisko.h"
#include "util/komunikat.h"
#include "util/kursor.h"
#include "util/opcje.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor Granatowy(0x00, 0x00, 0x80);
const QColor Zielony(0x00, 0x80, 0x00);
const QColor Czerwony(0xFF, 0x00, 0x00);
const QColor Kasztanowy(0x80, 0x00, 0x00);

// Editable lists use NoInsert, so Enter never adds the typed text as an item; entries are added
// only when uaktualnijListe rebuilds the list.
QComboBox *lista(const char *nazwa, bool edytowalna)
{
    auto *l = new QComboBox;
    l->setObjectName(QString::fromLatin1(nazwa));
    l->setEditable(edytowalna);
    if (edytowalna)
        l->setInsertPolicy(QComboBox::NoInsert);
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return l;
}
} // namespace

TForm_WyborDB::TForm_WyborDB(Srodowisko &srodowisko, TFunCData &kodek, QWidget *rodzic)
    : QDialog(rodzic), m_srodowisko(srodowisko), m_kodek(kodek), m_serwer(lista("cbSerwer", false)), m_adres(lista("cbAdres", true)),
      m_baza(lista("cbBaza", true)), m_rozwin(new QToolButton), m_panelDostepu(new QWidget), m_uzytkownik(new QLineEdit),
      m_haslo(PoleHasla()), m_pokaz(new QCheckBox(QStringLiteral("Pokaż"))),
      m_przywroc(new QPushButton(QStringLiteral("Przywróć domyślne"))), m_log(new PoleLogu)
{
    setObjectName(QStringLiteral("Form_WyborDB"));
    setWindowTitle(QStringLiteral("Wybór Bazy Danych"));
    setMinimumSize(550, 430);
    // The order matters: zdalny() treats index 1 as the remote server.
    m_serwer->addItems({QStringLiteral("Lokalny"), QStringLiteral("Zdalny")});
    m_uzytkownik->setObjectName(QStringLiteral("edUzytkownik"));
    m_haslo->setObjectName(QStringLiteral("edHaslo"));
    m_pokaz->setObjectName(QStringLiteral("cbPokaz"));
    m_przywroc->setObjectName(QStringLiteral("btnPrzywroc"));
    m_przywroc->setToolTip(QStringLiteral("Przywróć parametry domyślne"));
    // Enter in the password field means OK, never this.
    m_przywroc->setAutoDefault(false);
    m_log->setObjectName(QStringLiteral("memLog"));

    auto *wybierz = new QToolButton;
    wybierz->setObjectName(QStringLiteral("btnWybierzBaze"));
    wybierz->setText(QStringLiteral("..."));
    auto *wierszBazy = new QHBoxLayout;
    wierszBazy->addWidget(m_baza);
    wierszBazy->addWidget(wybierz);
    auto *pola = new QFormLayout;
    pola->addRow(QStringLiteral("Serwer:"), m_serwer);
    pola->addRow(QStringLiteral("Adres:"), m_adres);
    pola->addRow(QStringLiteral("Baza danych:"), wierszBazy);

    m_rozwin->setObjectName(QStringLiteral("btnZmianaParametrow"));
    m_rozwin->setText(QStringLiteral("Zmiana parametrów dostępu"));
    m_rozwin->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_rozwin->setCheckable(true);
    m_rozwin->setAutoRaise(true);
    m_panelDostepu->setObjectName(QStringLiteral("pnlDostep"));
    auto *dostep = new QFormLayout(m_panelDostepu);
    auto *wierszHasla = new QHBoxLayout;
    wierszHasla->addWidget(m_haslo);
    wierszHasla->addWidget(m_pokaz);
    dostep->addRow(QStringLiteral("Użytkownik:"), m_uzytkownik);
    dostep->addRow(QStringLiteral("Hasło:"), wierszHasla);
    dostep->addRow(QString(), m_przywroc);
    // Example: with a panel hint of 90 pixels, opening a 430-pixel-high window makes it 520 high,
    // and closing returns it to 430. While the dialog is hidden, only the panel's visibility
    // changes.
    auto rozwin = [this](bool rozwiniety) {
        m_rozwin->setArrowType(rozwiniety ? Qt::DownArrow : Qt::RightArrow);
        // The open panel takes its room from the window, not from the log.
        const int wysokosc = m_panelDostepu->sizeHint().height();
        m_panelDostepu->setVisible(rozwiniety);
        if (isVisible())
            resize(width(), height() + (rozwiniety ? wysokosc : -wysokosc));
    };
    connect(m_rozwin, &QToolButton::toggled, this, rozwin);
    // Starts collapsed; the dialog is not visible yet, so no resize happens here.
    rozwin(false);

    auto *pasek = new QToolBar;
    m_testuj = pasek->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Testuj połączenie"));
    m_testuj->setObjectName(QStringLiteral("aTestuj"));
    m_testuj->setToolTip(QStringLiteral("Testuj połączenie z bazą danych"));
    pasek->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    const auto [przyciski, ok, anuluj] = UtworzPrzyciskiOkAnuluj();

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pola);
    uklad->addWidget(m_rozwin);
    uklad->addWidget(m_panelDostepu);
    uklad->addWidget(pasek);
    uklad->addWidget(m_log, 1);
    uklad->addWidget(przyciski);

    // Every field that makes up the choice reports to zmiana, which counts any edit, including the
    // server switch, as an unsaved change.
    connect(m_serwer, &QComboBox::currentIndexChanged, this, &TForm_WyborDB::zmiana);
    for (QComboBox *l : {m_adres, m_baza})
        connect(l, &QComboBox::editTextChanged, this, &TForm_WyborDB::zmiana);
    for (QLineEdit *p : {m_uzytkownik, m_haslo})
        connect(p, &QLineEdit::textChanged, this, &TForm_WyborDB::zmiana);
    connect(m_pokaz, &QCheckBox::toggled, this,
            [this](bool jawne) { m_haslo->setEchoMode(jawne ? QLineEdit::Normal : QLineEdit::Password); });
    connect(m_przywroc, &QPushButton::clicked, this, &TForm_WyborDB::przywrocDomyslne);
    connect(wybierz, &QToolButton::clicked, this, &TForm_WyborDB::wybierzPlik);
    connect(m_testuj, &QAction::triggered, this, &TForm_WyborDB::TestujPolaczenie);
    connect(ok, &QPushButton::clicked, this, &TForm_WyborDB::ok);
    // Cancel drops the changes and calls QDialog::reject directly, so unlike the close box and Esc
    // it never asks whether to save.
    connect(anuluj, &QPushButton::clicked, this, [this] {
        m_zmiany = false;
        QDialog::reject();
    });
}

bool TForm_WyborDB::Pokaz()
{
    PokazUstawienia();
    // The controls are refilled from the options on each call, so edits left from an earlier
    // cancelled showing do not survive.
    return exec() == QDialog::Accepted;
}

void TForm_WyborDB::PokazUstawienia()
{
    const OpcjeProgramu &opcje = m_srodowisko.opcje;
    // Set for the whole fill so that zmiana ignores the signals fired by clear, addItems and
    // setEditText, and the filled dialog starts with no changes.
    m_wypelnianie = true;
    m_adresyLokalne = AdresyLokalne();
    m_serwer->setCurrentIndex(opcje.remote ? 1 : 0);
    m_adres->clear();
    m_adres->addItems(CzytajOstatnie(m_srodowisko.plikOpcji, QStringLiteral("FBHosts")));
    // A local server keeps the address empty; the stored host appears only when the remote server
    // is selected.
    m_adres->setEditText(opcje.remote ? opcje.host : QString());
    m_baza->clear();
    m_baza->addItems(CzytajOstatnie(m_srodowisko.plikOpcji, QStringLiteral("FBDatabases")));
    m_baza->setEditText(opcje.dataBase);
    // Through UaktualnijListe, the address list is merged with localhost and this computer's own
    // addresses, and the database list with the default database path.
    uaktualnijListe(m_adres, QStringList{QStringLiteral("localhost")} + m_adresyLokalne);
    uaktualnijListe(m_baza, {m_srodowisko.katalogi.domyslnaBaza});
    m_adres->setEnabled(zdalny());
    m_przywrocDomyslne = false;
    // The account fields start empty on every showing, and the reset flag is cleared above, so
    // nothing of a stored account is shown.
    m_uzytkownik->clear();
    m_haslo->clear();
    m_pokaz->setChecked(false);
    m_log->clear();
    // Collapses the access panel; the toggle handler skips resizing because exec has not shown the
    // dialog yet.
    m_rozwin->setChecked(false);
    m_wypelnianie = false;
    m_zmiany = false;
    m_serwer->setFocus();
    UstawAkcje();
}

void TForm_WyborDB::uaktualnijListe(QComboBox *lista, const QStringList &stale)
{
    // The typed text is taken before clear, which would erase it, and is put back after the
    // rebuild.
    const QString tekst = lista->currentText();
    QStringList wpisy;
    for (int i = 0; i < lista->count(); ++i)
        wpisy << lista->itemText(i);
    // Blocking the list's signals keeps the rebuild from reaching zmiana, which would otherwise
    // mark a change and clear the log.
    const QSignalBlocker cisza(lista);
    lista->clear();
    lista->addItems(UaktualnijListe(wpisy, tekst, stale));
    lista->setEditText(tekst);
}

void TForm_WyborDB::UstawAkcje()
{
    // Reset depends on whether params.cd exists in the data folder and on the access fields.
    // Testing depends on the server kind, the address and the database text. The rules themselves
    // are in MoznaPrzywrocicDomyslne and MoznaTestowac.
    m_przywroc->setEnabled(MoznaPrzywrocicDomyslne(QFileInfo::exists(SciezkaParametrowCd(m_srodowisko.katalogi.danych)), polaDostepu()));
    m_testuj->setEnabled(MoznaTestowac(zdalny(), m_adres->currentText(), m_baza->currentText()));
}

void TForm_WyborDB::zmiana()
{
    if (m_wypelnianie)
        return;
    // Switching to the local server wipes a typed address, with the list's signals blocked so the
    // wipe does not re-enter zmiana.
    if (!zdalny() && !m_adres->currentText().isEmpty()) {
        const QSignalBlocker cisza(m_adres);
        m_adres->setEditText(QString());
    }
    m_adres->setEnabled(zdalny());
    // A shown test result no longer describes the edited choice, so the log is emptied.
    m_log->clear();
    m_zmiany = true;
    UstawAkcje();
}

void TForm_WyborDB::przywrocDomyslne()
{
    // The flag travels in polaDostepu to both the test and the save; clearing the two fields also
    // fires zmiana.
    m_przywrocDomyslne = true;
    m_uzytkownik->clear();
    m_haslo->clear();
    m_zmiany = true;
    UstawAkcje();
}

void TForm_WyborDB::wybierzPlik()
{
    // The file dialog opens in the folder of the current path, with its file name preselected.
    const QFileInfo biezacy(m_baza->currentText());
    QFileDialog dialog(this, QString(), biezacy.absolutePath(), QStringLiteral("Pliki FDB (*.FDB);;Wszystkie pliki (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Only a file that already exists can be chosen; the filter offers *.FDB first and all files
    // as the fallback.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("fdb"));
    dialog.selectFile(biezacy.fileName());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_baza->setEditText(dialog.selectedFiles().constFirst());
}

void TForm_WyborDB::TestujPolaczenie()
{
    const StrazKursora kursor;
    m_log->clear();
    // The connection parameters are those stored in params.cd, read through the shared codec and
    // overridden by the access fields. The path is built from the current server kind, address and
    // database.
    ParametryPolaczenia p = ParametryDostepu(CzytajParametryPolaczenia(m_kodek, m_srodowisko.katalogi.danych), polaDostepu());
    p.sciezka = SciezkaPolaczenia(zdalny(), m_adres->currentText(), m_baza->currentText());
    m_log->dopisz(QStringLiteral("Baza danych:"), Granatowy);
    m_log->dopisz(p.sciezka);
    m_log->dopisz(QString());
    m_log->dopisz(QStringLiteral("Test połączenia ..."), Granatowy);
    // Paints the log now, so the heading is on screen while the connect call below runs in this
    // same thread.
    m_log->repaint();
    // The connection is only opened and closed again; nothing is saved. Only BladBazy is caught,
    // and its text goes to the log.
    try {
        Baza baza;
        baza.polacz(p);
        m_log->dopisz(QStringLiteral("Połączenie: OK"), Zielony);
        baza.rozlacz();
    } catch (const BladBazy &e) {
        m_log->dopisz(QStringLiteral("Błąd połączenia:"), Czerwony);
        m_log->dopisz(e.tekst(), Kasztanowy);
    }
}

void TForm_WyborDB::ok()
{
    // A failed save leaves the dialog open with the user's input.
    if (ZapiszUstawienia())
        QDialog::accept();
}

bool TForm_WyborDB::ZapiszUstawienia()
{
    QString blad;
    // The free function saves into the options, the options file and params.cd. On failure it
    // fills blad, which is shown while m_zmiany stays set.
    if (!::ZapiszUstawienia(wybor(), m_adresyLokalne, m_srodowisko.katalogi.domyslnaBaza, m_srodowisko.opcje, m_srodowisko.plikOpcji,
                            m_kodek, m_srodowisko.katalogi.danych, &blad)) {
        Komunikat(blad, IkonaBledu);
        return false;
    }
    m_zmiany = false;
    return true;
}

void TForm_WyborDB::reject()
{
    if (m_zmiany) {
        // Yes saves and closes only if the save succeeds, No discards and closes, and any other
        // answer keeps the dialog open.
        switch (ZapytajOZapisZmian()) {
        case WynikTak: ok(); return;
        case WynikNie: break;
        default: return;
        }
    }
    m_zmiany = false;
    QDialog::reject();
}

bool TForm_WyborDB::zdalny() const
{
    return m_serwer->currentIndex() == 1;
}

PolaDostepu TForm_WyborDB::polaDostepu() const
{
    return {m_przywrocDomyslne, m_uzytkownik->text(), m_haslo->text()};
}

WyborBazy TForm_WyborDB::wybor() const
{
    // The lists' full contents go along with the current texts, as the recent-entry lists handed
    // to the save.
    WyborBazy w{zdalny(), m_adres->currentText(), m_baza->currentText(), {}, {}, polaDostepu()};
    for (int i = 0; i < m_adres->count(); ++i)
        w.adresy << m_adres->itemText(i);
    for (int i = 0; i < m_baza->count(); ++i)
        w.bazy << m_baza->itemText(i);
    return w;
}
