/*
 * Dialog over the merged cost tree of stages, groups and positions. In managing mode it adds,
 * edits, deletes and reorders nodes and saves each group's automatic-adding box. In Wybieranie
 * mode the user ticks groups and gets them back. PokazKosztyScalone reads the three levels through
 * ZbudujDrzewo into ModelDrzewaKosztow and runs exec; done empties the model, closes the datasets
 * and saves the window size. Each level has its own Dataset in m_zbiory, opened only for one add,
 * edit or move and closed afterwards. After every action UstawAkcjeDrzewa recomputes what is
 * enabled. Database errors go to RaportBledu with a tag; a missing record or a statement that
 * changes no rows brings a message and a rebuild.
 */
#include "form_dbkosztyscalone.h"

#include "akcja_okna.h"
#include "form_edycjatabeli.h"
#include "model_drzewa_kosztow.h"
#include "pole_filtra.h"
#include "widok_drzewa_kosztow.h"

#include "catalogues/core/kolumny_kosztow.h"
#include "db/srodowisko.h"
#include "db/straz_transakcji.h"
#include "db/uslugi_danych.h"
#include "util/komunikat.h"
#include "util/kursor.h"
#include "util/opcje.h"
#include "util/plik_ini.h"
#include "util/raport_bledu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Names the settings section; the object name is the same text without its first character.
const QString Klasa = QStringLiteral("TForm_DBKosztyScalone");

using A = AkcjaDrzewa;

// The failure tags of adding and editing, by level.
QString tagDodania(RodzajWezla r)
{
    // Stages and groups have their own tags; any other kind gets the position's tag.
    return r == RodzajWezla::Etap ? "UDBKS.DE.280" : r == RodzajWezla::Grupa ? "UDBKS.DG.312" : "UDBKS.DPK2.1178";
}

QString tagEdycji(RodzajWezla r)
{
    return r == RodzajWezla::Etap ? "UDBKS.EE.346" : r == RodzajWezla::Grupa ? "UDBKS.EG.368" : "UDBKS.EP.387";
}

QString coUsunac(RodzajWezla r)
{
    return r == RodzajWezla::Etap    ? QStringLiteral("wybrany etap")
           : r == RodzajWezla::Grupa ? QStringLiteral("wybraną grupę")
                                     : QStringLiteral("wybraną pozycję");
}

// The node a level's dataset holds after the editor saved it.
std::unique_ptr<WezelKosztow> wezelZeZbioru(RodzajWezla r, const Dataset &d)
{
    // Builds the node from the dataset's current record; a group is built as in Zarzadzanie with
    // no present elements.
    switch (r) {
    case RodzajWezla::Etap: return WezelEtapu(BiezacyEtap(d));
    case RodzajWezla::Grupa: return WezelGrupy(BiezacaGrupa(d), Zarzadzanie, {});
    case RodzajWezla::Pozycja: return WezelPozycji(BiezacaPozycja(d));
    }
    // Reached only for a value outside the three kinds.
    return nullptr;
}

// Enter means both the main key and the one of the numeric pad.
QList<QKeySequence> skroty(const OpisAkcjiDrzewa &o)
{
    // A description whose shortcut text is empty gets no shortcuts.
    if (!*o.skrot)
        return {};
    if (o.akcja == A::aEdytuj)
        return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
    return {StalySkrot(o.skrot)};
}

} // namespace

TForm_DBKosztyScalone::TForm_DBKosztyScalone(Srodowisko &srodowisko, QWidget *rodzic)
    : QDialog(rodzic), m_srodowisko(srodowisko), m_zbiory{{Dataset(srodowisko.baza), Dataset(srodowisko.baza), Dataset(srodowisko.baza)}}
{
    setObjectName(Klasa.mid(1));
    setWindowTitle(QStringLiteral("Koszty scalone"));
    // Resizable, with the system menu only, like the browsers.
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    for (RodzajWezla r : {RodzajWezla::Etap, RodzajWezla::Grupa, RodzajWezla::Pozycja})
        InstrukcjeWezlow(r, zbior(r));
    // Actions come first because the view's toolbar and menus are built from them.
    utworzAkcje();
    utworzWidok();
    resize(1040, 640);
}

TForm_DBKosztyScalone::~TForm_DBKosztyScalone() = default;

Dataset &TForm_DBKosztyScalone::zbior(RodzajWezla rodzaj)
{
    return m_zbiory[size_t(rodzaj)];
}

void TForm_DBKosztyScalone::utworzAkcje()
{
    const std::pair<A, QStyle::StandardPixmap> obrazki[] = {
        {A::aDodaj, QStyle::SP_FileDialogNewFolder},
        {A::aEdytuj, QStyle::SP_FileDialogContentsView},
        {A::aUsun, QStyle::SP_TrashIcon},
        {A::aPrzesunWGore, QStyle::SP_ArrowUp},
        {A::aPrzesunWDol, QStyle::SP_ArrowDown},
        {A::aPrzeladuj, QStyle::SP_BrowserReload},
        {A::aSzukajNastepne, QStyle::SP_ArrowForward},
        {A::aSzukajPoprzednie, QStyle::SP_ArrowBack},
    };
    for (const OpisAkcjiDrzewa &o : OpisyAkcjiDrzewa()) {
        QAction *a = NowaAkcja(o, this);
        // View-only actions get their shortcuts later, in UstawAkcjeDrzewa, and only while the
        // tree has focus.
        if (!o.tylkoWidok)
            a->setShortcuts(skroty(o));
        m_akcje[size_t(o.akcja)] = a;
    }
    for (const auto &[a, obrazek] : obrazki)
        akcja(a)->setIcon(style()->standardIcon(obrazek));

    // Every action but the searches forgets the last hit, and each one ends by recomputing
    // what is enabled.
    for (const OpisAkcjiDrzewa &o : OpisyAkcjiDrzewa()) {
        if (o.akcja != A::aSzukajNastepne && o.akcja != A::aSzukajPoprzednie)
            connect(akcja(o.akcja), &QAction::triggered, this, [this] { m_ostatniTrafiony = nullptr; });
    }
    const std::pair<A, std::function<void()>> wykonanie[] = {
        {A::aDodajEtap, [this] { DodajWezel(RodzajWezla::Etap); }},
        {A::aDodajGrupe, [this] { DodajWezel(RodzajWezla::Grupa); }},
        {A::aDodajPozycjeM, [this] { DodajWezel(RodzajWezla::Pozycja, QStringLiteral("M")); }},
        {A::aDodajPozycjeR, [this] { DodajWezel(RodzajWezla::Pozycja, QStringLiteral("R")); }},
        {A::aEdytuj, [this] { EdytujWezel(); }},
        {A::aUsun, [this] { UsunWezel(); }},
        {A::aPrzesunWGore, [this] { PrzesunWezel(-1); }},
        {A::aPrzesunWDol, [this] { PrzesunWezel(+1); }},
        {A::aZwinWszystko, [this] { rozwin(false, false); }},
        {A::aRozwinEtapy, [this] { rozwin(true, false); }},
        {A::aRozwinGrupy, [this] { rozwin(true, true); }},
        {A::aPrzeladuj,
         [this] {
             ZbudujDrzewo();
             m_drzewo->setFocus();
         }},
        {A::aSzukaj,
         [this] {
             m_szukany->setFocus();
             m_szukany->selectAll();
         }},
        {A::aSzukajNastepne, [this] { Szukaj(Kierunek::Naprzod); }},
        {A::aSzukajPoprzednie, [this] { Szukaj(Kierunek::Wstecz); }},
        {A::aKlawiszEsc,
         [this] {
             // Esc closes the dialog only when choosing; in managing mode it does nothing.
             if (m_tryb == Wybieranie)
                 reject();
         }},
        {A::aKopiuj, [this] { kopiuj(); }},
    };
    for (const auto &[a, f] : wykonanie)
        connect(akcja(a), &QAction::triggered, this, [this, f = f] {
            f();
            UstawAkcjeDrzewa();
        });

    m_menuDodaj = new QMenu(this);
    m_menuDodaj->addActions({akcja(A::aDodajEtap), akcja(A::aDodajGrupe), akcja(A::aDodajPozycjeM), akcja(A::aDodajPozycjeR)});
    akcja(A::aDodaj)->setMenu(m_menuDodaj);
}

void TForm_DBKosztyScalone::utworzWidok()
{
    m_pasek = new QToolBar(this);
    m_pasek->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pasek->addAction(akcja(A::aDodaj));
    auto *dodaj = qobject_cast<QToolButton *>(m_pasek->widgetForAction(akcja(A::aDodaj)));
    // The arrow part of the button opens the menu of additions.
    dodaj->setPopupMode(QToolButton::MenuButtonPopup);
    // "Dodaj" itself, by click or by Ins, drops the menu of the four additions down.
    connect(akcja(A::aDodaj), &QAction::triggered, dodaj, &QToolButton::showMenu);
    m_pasek->addActions({akcja(A::aEdytuj), akcja(A::aUsun)});
    m_pasek->addSeparator();
    m_pasek->addActions({akcja(A::aPrzesunWGore), akcja(A::aPrzesunWDol)});
    m_pasek->addSeparator();
    m_pasek->addAction(akcja(A::aPrzeladuj));
    m_pasek->addSeparator();
    m_szukany = new QLineEdit;
    m_szukany->setPlaceholderText(QStringLiteral("Szukaj"));
    m_szukany->setClearButtonEnabled(true);
    m_poleSzukania = new PoleFiltra(m_szukany, 160, m_pasek);
    m_pasek->addWidget(m_poleSzukania);
    m_pasek->addActions({akcja(A::aSzukajNastepne), akcja(A::aSzukajPoprzednie)});
    // New search text restarts the search, and the enabled state is recomputed because it depends
    // on the text being blank.
    connect(m_szukany, &QLineEdit::textChanged, this, [this] {
        m_ostatniTrafiony = nullptr;
        UstawAkcjeDrzewa();
    });
    // Return in the box searches only when "next" is enabled.
    connect(m_szukany, &QLineEdit::returnPressed, this, [this] {
        if (akcja(A::aSzukajNastepne)->isEnabled())
            akcja(A::aSzukajNastepne)->trigger();
    });

    m_model = new ModelDrzewaKosztow(this);
    m_drzewo = new WidokDrzewaKosztow(this);
    m_drzewo->setObjectName(QStringLiteral("TreeList1"));
    m_drzewo->ustawModel(m_model);
    connect(m_drzewo->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TForm_DBKosztyScalone::UstawAkcjeDrzewa);
    connect(m_drzewo, &QTreeView::expanded, this, &TForm_DBKosztyScalone::UstawAkcjeDrzewa);
    connect(m_drzewo, &QTreeView::collapsed, this, &TForm_DBKosztyScalone::UstawAkcjeDrzewa);
    connect(m_drzewo, &WidokDrzewaKosztow::fokusZmieniony, this, &TForm_DBKosztyScalone::UstawAkcjeDrzewa);
    // States are recomputed before the check, because the double-click may have moved the current
    // node.
    connect(m_drzewo, &WidokDrzewaKosztow::wezelDwuklik, this, [this] {
        UstawAkcjeDrzewa();
        if (akcja(A::aEdytuj)->isEnabled())
            akcja(A::aEdytuj)->trigger();
    });
    // A ticked box is saved to the database at once in managing mode; in choosing mode only the
    // counters change.
    connect(m_model, &ModelDrzewaKosztow::zaznaczenieZmienione, this, [this](WezelKosztow *grupa) {
        m_ostatniTrafiony = nullptr;
        if (m_tryb == Zarzadzanie)
            UstawAutoDodawanie(grupa);
        else
            PoliczWybrane();
    });

    m_menu = new QMenu(this);
    m_menu->addActions({akcja(A::aDodajEtap), akcja(A::aDodajGrupe), akcja(A::aDodajPozycjeM), akcja(A::aDodajPozycjeR), akcja(A::aEdytuj),
                        akcja(A::aUsun)});
    m_menu->addSeparator();
    m_menu->addActions({akcja(A::aZwinWszystko), akcja(A::aRozwinEtapy), akcja(A::aRozwinGrupy)});
    m_menu->addSeparator();
    m_menu->addAction(akcja(A::aKopiuj));
    connect(m_drzewo, &QWidget::customContextMenuRequested, this, [this](const QPoint &punkt) {
        // The node under the cursor becomes current before the menu opens, so the menu's actions
        // apply to it.
        m_drzewo->setFocus(Qt::MouseFocusReason);
        m_drzewo->wybierz(m_model->wezel(m_drzewo->indexAt(punkt)));
        UstawAkcjeDrzewa();
        m_menu->popup(m_drzewo->viewport()->mapToGlobal(punkt));
    });

    m_panelWyboru = new QWidget(this);
    auto *liczniki = new QFormLayout;
    // Labels in the order PoliczWybrane fills m_liczniki: earlier, now, total.
    const char *const podpisy[] = {"Pozycji wybranych wcześniej:", "Wybranych teraz:", "Razem:"};
    for (size_t i = 0; i < m_liczniki.size(); ++i) {
        m_liczniki[i] = new QLabel(QStringLiteral("0"), m_panelWyboru);
        liczniki->addRow(QString::fromUtf8(podpisy[i]), m_liczniki[i]);
    }
    m_przyciski = new QDialogButtonBox(m_panelWyboru);
    // PoliczWybrane enables or disables the first of the box's buttons.
    m_przyciski->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_przyciski->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(m_przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *panel = new QHBoxLayout(m_panelWyboru);
    panel->addLayout(liczniki);
    panel->addStretch(1);
    panel->addWidget(m_przyciski, 0, Qt::AlignBottom);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(m_pasek);
    uklad->addWidget(m_drzewo, 1);
    uklad->addWidget(m_panelWyboru);
}

// Mode and present elements are set before ZbudujDrzewo, which builds the tree from them;
// m_otwarte then arms the cleanup in done.
int TForm_DBKosztyScalone::PokazKosztyScalone(int tryb, const QList<TEleEG> &obecne)
{
    m_tryb = tryb;
    m_obecne = obecne;
    m_wybraneGrupy.clear();
    // The counters and OK/Cancel appear only when choosing.
    m_panelWyboru->setVisible(tryb == Wybieranie);
    m_ostatniTrafiony = nullptr;
    ZbudujDrzewo();
    m_drzewo->setFocus();
    PoliczWybrane();
    UstawAkcjeDrzewa();
    m_otwarte = true;
    // The chosen groups are in m_wybraneGrupy only when the result is Accepted in Wybieranie mode.
    return exec();
}

void TForm_DBKosztyScalone::done(int wynik)
{
    // Cleanup runs once per showing even if done is reached again.
    if (m_otwarte) {
        m_otwarte = false;
        // Any other close leaves the list empty, as PokazKosztyScalone cleared it.
        if (wynik == Accepted && m_tryb == Wybieranie)
            m_wybraneGrupy = m_wybor.grupy;
        m_ostatniTrafiony = nullptr;
        m_model->wyczysc();
        for (Dataset &d : m_zbiory)
            d.zamknij();
        zapiszUstawienia();
    }
    QDialog::done(wynik);
}

void TForm_DBKosztyScalone::czytajUstawienia()
{
    // Only the size is restored; the current geometry is the default.
    const PolozenieOkna p = CzytajPolozenieOkna(m_srodowisko.plikOpcji, Klasa, {x(), y(), width(), height(), 0}, false, false);
    resize(p.width, p.height);
}

void TForm_DBKosztyScalone::zapiszUstawienia()
{
    // Only the normal state's size is kept.
    const int stan = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    // Position, size and state code (1 minimized, 2 maximized, 0 normal) are saved.
    ZapiszPolozenieOkna(m_srodowisko.plikOpcji, Klasa, {x(), y(), width(), height(), stan}, false, false);
}

void TForm_DBKosztyScalone::ZbudujDrzewo()
{
    StrazKursora kursor;
    m_ostatniTrafiony = nullptr;
    std::vector<WierszEtapu> etapy;
    std::vector<WierszGrupy> grupy;
    std::vector<WierszPozycji> pozycje;
    // A failed step leaves the levels read before it.
    const auto czytaj = [](auto &wiersze, auto czytanie, Baza &baza, const char *tag) {
        // On BladBazy the error is reported and the vector keeps its earlier, empty, content.
        try {
            wiersze = czytanie(baza);
            return true;
        } catch (const BladBazy &e) {
            RaportBledu(QString::fromLatin1(tag), e.tekst());
            return false;
        }
    };
    Baza &baza = m_srodowisko.baza;
    // && stops at the first failure, so groups are read only after the stages and positions only
    // after the groups; later levels stay empty.
    if (czytaj(etapy, CzytajEtapy, baza, "UDBKS.WE.581") && czytaj(grupy, CzytajGrupy, baza, "UDBKS.WG.631"))
        czytaj(pozycje, CzytajPozycje, baza, "UDBKS.WP.690");
    // :: calls the free ZbudujDrzewo, which this member shadows.
    m_model->ustawDrzewo(::ZbudujDrzewo(etapy, grupy, pozycje, m_tryb, m_obecne));
}

void TForm_DBKosztyScalone::UstawAkcjeDrzewa()
{
    // The state holds the mode, the current node, whether the tree is empty and whether the search
    // text is non-blank.
    const StanDrzewa stan{m_tryb, m_drzewo->biezacy(), m_model->pusty(), !m_szukany->text().trimmed().isEmpty()};
    const bool fokus = m_drzewo->hasFocus();
    for (const OpisAkcjiDrzewa &o : OpisyAkcjiDrzewa()) {
        QAction *a = akcja(o.akcja);
        a->setEnabled(AkcjaDrzewaWlaczona(o.akcja, stan));
        // Away from the tree, Ins, Enter and Ctrl+Del belong to the search box.
        if (o.tylkoWidok)
            a->setShortcuts(fokus ? skroty(o) : QList<QKeySequence>());
    }
}

void TForm_DBKosztyScalone::PoliczWybrane()
{
    m_wybor = ::PoliczWybrane(m_model->korzen());
    m_liczniki[0]->setNum(m_wybor.wczesniej);
    m_liczniki[1]->setNum(m_wybor.teraz);
    m_liczniki[2]->setNum(m_wybor.razem());
    // OK is enabled only while the selection allows it.
    m_przyciski->buttons().first()->setEnabled(m_wybor.mozna());
}

bool TForm_DBKosztyScalone::otworz(Dataset &d, const ZapytanieDrzewa &z)
{
    try {
        // Closing first lets a dataset left open be reopened with new SQL; on failure it is closed
        // again and the SQL goes into the report.
        d.zamknij();
        d.selectSql = z.linie;
        d.otworz();
        return true;
    } catch (const BladBazy &e) {
        d.zamknij();
        RaportBledu(z.tag, e.tekst(), z.linie.join(u'\n'));
        return false;
    }
}

bool TForm_DBKosztyScalone::edytujRekord(RodzajWezla rodzaj, const QString &kod)
{
    ZrodloEdycji zrodlo;
    zrodlo.kolumny = KolumnyWezla(rodzaj, kod);
    zrodlo.zbior = &zbior(rodzaj);
    zrodlo.biezacePole = QStringLiteral("NAZWA");
    zrodlo.siatka = m_drzewo;
    const QString kontekst = rodzaj == RodzajWezla::Pozycja ? kod : QString();
    // Positions pass their type code as context; other kinds pass none.
    return ::EdytujRekord(zrodlo, TytulEdycjiWezla(rodzaj, kod), kontekst, m_srodowisko, this);
}

void TForm_DBKosztyScalone::DodajWezel(RodzajWezla rodzaj, const QString &kod)
{
    const WezelKosztow *biezacy = m_drzewo->biezacy();
    // A stage goes to the top level, a group to the focused stage (or the focused group's),
    // a position to the focused group (or the focused position's).
    const WezelKosztow *rodzic = &m_model->korzen();
    if (rodzaj != RodzajWezla::Etap) {
        // Groups and positions need a current node to find a parent; without one nothing happens.
        if (!biezacy)
            return;
        const RodzajWezla rodzajRodzica = rodzaj == RodzajWezla::Grupa ? RodzajWezla::Etap : RodzajWezla::Grupa;
        rodzic = biezacy->rodzaj == rodzajRodzica ? biezacy : biezacy->rodzic;
    }
    Dataset &d = zbior(rodzaj);
    // Id 0 opens the level's dataset so a new record can be appended.
    if (!otworz(d, ZapytanieWezla(rodzaj, 0)))
        return;
    try {
        d.dolacz();
        // KOLEJ is the sibling count plus one, so the new node goes last: with three children it
        // gets 4.
        d.ustawWartosc(QStringLiteral("KOLEJ"), int(rodzic->dzieci.size()) + 1);
        if (rodzaj == RodzajWezla::Grupa) {
            d.ustawWartosc(QStringLiteral("ETAP_ID"), rodzic->id);
            // A new group copies the focused group's box; added under a stage it starts ticked.
            const bool auto_ = biezacy->rodzaj == RodzajWezla::Grupa ? biezacy->zaznaczony : true;
            d.ustawWartosc(QStringLiteral("AUTO"), auto_ ? QStringLiteral("T") : QStringLiteral("N"));
        } else if (rodzaj == RodzajWezla::Pozycja) {
            d.ustawWartosc(QStringLiteral("DB_KSCALONE1_ID"), rodzic->id);
            d.ustawWartosc(QStringLiteral("MNOZNIK"), QVariant::fromValue(Kwota()));
            d.ustawWartosc(QStringLiteral("USLUGA_TYPMR"), kod);
        }
        if (edytujRekord(rodzaj, kod)) {
            // The parent is expanded, unless it is the root, so the new node is visible before it
            // is selected.
            if (!rodzic->korzen())
                m_drzewo->expand(m_model->indeks(rodzic));
            m_drzewo->wybierz(m_model->wezel(m_model->dodaj(rodzic, wezelZeZbioru(rodzaj, d))));
        }
    } catch (const BladBazy &e) {
        RaportBledu(tagDodania(rodzaj), e.tekst());
    }
    // The dataset is closed after saving, cancelling or failing alike.
    d.zamknij();
    m_drzewo->setFocus();
}

void TForm_DBKosztyScalone::EdytujWezel()
{
    WezelKosztow *w = m_drzewo->biezacy();
    if (!w)
        return;
    const RodzajWezla rodzaj = w->rodzaj;
    Dataset &d = zbior(rodzaj);
    if (!otworz(d, ZapytanieWezla(rodzaj, w->id)))
        return;
    // The record was removed elsewhere, so the tree is rebuilt.
    if (d.pusty()) {
        d.zamknij();
        wezelZniknal();
        return;
    }
    try {
        d.edytuj();
        // A position's type code picks its columns and title in edytujRekord.
        const QString kod = rodzaj == RodzajWezla::Pozycja ? d.wartosc(QStringLiteral("USLUGA_TYPMR")).toString() : QString();
        if (edytujRekord(rodzaj, kod)) {
            const auto nowy = wezelZeZbioru(rodzaj, d);
            // Only texts and the box are copied into the existing node, so its place and children
            // stay.
            w->teksty = nowy->teksty;
            w->zaznaczony = nowy->zaznaczony;
            m_model->zmieniono(w);
        }
    } catch (const BladBazy &e) {
        RaportBledu(tagEdycji(rodzaj), e.tekst());
    }
    d.zamknij();
    m_drzewo->setFocus();
}

void TForm_DBKosztyScalone::UsunWezel()
{
    const WezelKosztow *w = m_drzewo->biezacy();
    if (!w)
        return;
    // The node's first text, trimmed, is shown as the message's detail.
    if (Komunikat(QStringLiteral("Czy na pewno usunąć %1?").arg(coUsunac(w->rodzaj)), IkonaPytania, PrzyciskTak | PrzyciskNie,
                  w->teksty.value(0).trimmed()) != WynikTak)
        return;
    if (!wykonajNaWezle(SqlUsunieciaWezla(w->rodzaj, w->id), QStringLiteral("UDBKS.UEGP.446")))
        return;
    const auto &rodzenstwo = w->rodzic->dzieci;
    const size_t i = size_t(w->wiersz);
    // The next selection is the following sibling, else the preceding one, else none; deleting the
    // last of three (wiersz 2) selects wiersz 1. It is found before usun, which removes w.
    const WezelKosztow *nastepny = i + 1 < rodzenstwo.size() ? rodzenstwo[i + 1].get() : i > 0 ? rodzenstwo[i - 1].get() : nullptr;
    m_model->usun(w);
    m_drzewo->wybierz(nastepny);
    m_drzewo->setFocus();
}

void TForm_DBKosztyScalone::PrzesunWezel(int krok)
{
    const WezelKosztow *w = m_drzewo->biezacy();
    if (!w)
        return;
    const auto &rodzenstwo = w->rodzic->dzieci;
    // Moving the first node up or the last one down does nothing.
    const int cel = w->wiersz + krok;
    if (cel < 0 || size_t(cel) >= rodzenstwo.size())
        return;
    Dataset &d = zbior(w->rodzaj);
    // All siblings under the same parent are opened, so the record moves among them in database
    // order.
    if (!otworz(d, ZapytanieRodzenstwa(w->rodzaj, w->rodzic->id)))
        return;
    if (!d.znajdz(QStringLiteral("ID"), w->id)) {
        d.zamknij();
        wezelZniknal();
        return;
    }
    // The database's neighbour must be the tree's; when another workstation changed the
    // order, the tree is read again instead of guessing.
    const int sasiad = d.biezacy() + krok;
    // Example: moving down from database row 2 checks that row 3's ID equals the ID of the tree's
    // sibling at cel.
    const bool zgodny = sasiad >= 0 && sasiad < d.liczbaWierszy() &&
                        d.wartosc(sasiad, d.indeksPola(QStringLiteral("ID"))).toInt() == rodzenstwo[size_t(cel)]->id;
    // The move is made even when the orders differ; the rebuild below then shows the database's
    // order.
    const bool przesunieto = PrzesunRekord(d, krok, false);
    d.zamknij();
    if (!przesunieto)
        return;
    if (!zgodny) {
        // Id and kind are copied first because the rebuild replaces the node w points to.
        const int id = w->id;
        const RodzajWezla rodzaj = w->rodzaj;
        ZbudujDrzewo();
        // Walks the whole rebuilt tree and selects the moved node if it is still there.
        for (const WezelKosztow *n = Pierwszy(m_model->korzen()); n; n = Nastepny(n))
            if (n->id == id && n->rodzaj == rodzaj)
                m_drzewo->wybierz(n);
        return;
    }
    m_model->przesun(w, krok);
    // Stage texts include KOLEJ, which the move changed, so stages are reread.
    if (w->rodzaj == RodzajWezla::Etap)
        przepiszEtapy();
    m_drzewo->wybierz(w);
}

void TForm_DBKosztyScalone::przepiszEtapy()
{
    // The shown numbers are the KOLEJ values, which the move changed.
    try {
        // Every stage row is matched by id to a top-level node, and only matched nodes are
        // rewritten.
        for (const WierszEtapu &e : CzytajEtapy(m_srodowisko.baza))
            for (const auto &wezel : m_model->korzen().dzieci)
                if (wezel->id == e.id) {
                    wezel->teksty = QStringList{TekstEtapu(e.kolej, e.nazwa)};
                    m_model->zmieniono(wezel.get());
                }
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("UDBKS.OWE.959"), e.tekst(), SqlWszystkich(RodzajWezla::Etap).join(u'\n'));
    }
}

void TForm_DBKosztyScalone::UstawAutoDodawanie(WezelKosztow *grupa)
{
    // After a failure the check box keeps the new state until the next rebuild.
    wykonajNaWezle(SqlAutoDodawania(grupa->id, grupa->zaznaczony), QStringLiteral("UDBKS.UAG.549"));
    UstawAkcjeDrzewa();
}

bool TForm_DBKosztyScalone::wykonajNaWezle(const QStringList &linie, const QString &tag)
{
    const QString sql = linie.join(u'\n');
    Baza &baza = m_srodowisko.baza;
    quint64 wierszy = 0;
    try {
        StrazTransakcji transakcja(baza);
        // The result is the number of rows changed; the transaction is committed only when the
        // statement succeeded.
        wierszy = Wykonaj(baza, sql);
        transakcja.zatwierdz();
    } catch (const BladBazy &e) {
        RaportBledu(tag, e.tekst(), sql);
        return false;
    }
    // No row changed means the record is gone, so the tree is rebuilt.
    if (wierszy == 0) {
        wezelZniknal();
        return false;
    }
    return true;
}

void TForm_DBKosztyScalone::wezelZniknal()
{
    Komunikat(QStringLiteral(
                  "Wybrany wpis nie istnieje już w bazie danych (usunięto go na innym stanowisku). Drzewo zostanie odczytane ponownie."),
              IkonaInformacji);
    ZbudujDrzewo();
    m_drzewo->setFocus();
}

void TForm_DBKosztyScalone::Szukaj(Kierunek kierunek)
{
    const QString tekst = m_szukany->text().trimmed();
    // The current node and the last hit are passed so that repeated searches continue past the
    // last match.
    const WezelKosztow *trafiony = ::Szukaj(m_model->korzen(), m_drzewo->biezacy(), m_ostatniTrafiony, tekst, kierunek);
    m_ostatniTrafiony = trafiony;
    m_drzewo->wybierz(trafiony);
    if (!trafiony)
        Komunikat(QStringLiteral("Nie znaleziono '%1'").arg(tekst), IkonaInformacji);
    m_drzewo->setFocus();
}

void TForm_DBKosztyScalone::rozwin(bool etapy, bool grupy)
{
    // Expanding groups opens everything; otherwise all is collapsed and, for stages, only
    // top-level rows are opened.
    if (grupy) {
        m_drzewo->expandAll();
    } else {
        m_drzewo->collapseAll();
        if (etapy)
            for (int w = 0; w < m_model->rowCount(); ++w)
                m_drzewo->expand(m_model->index(w, 0));
    }
    // The selection is cleared after any expand or collapse.
    m_drzewo->selectionModel()->clear();
}

void TForm_DBKosztyScalone::kopiuj()
{
    // With no current node the clipboard is left unchanged.
    if (const WezelKosztow *w = m_drzewo->biezacy())
        QApplication::clipboard()->setText(TekstDoSchowka(*w));
}
