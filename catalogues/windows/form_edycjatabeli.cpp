/*
 * Runs the record editor dialog. EdytujRekord builds one editor row per field from the source's
 * columns and dataset row, sizes the rows and the caption column, adds a browse button where a
 * row's type needs one, and runs the dialog modally. OK commits any open cell editor, checks the
 * required rows, then writes every row from row 1 on into the dataset and posts and commits inside
 * one transaction. Closing any other way asks about unsaved changes. Keys, double clicks and row
 * buttons go to AkcjeWierszy first.
 */
#include "form_edycjatabeli.h"

#include "akcje_wierszy.h"
#include "delegat_edytora.h"
#include "model_edytora.h"

#include "catalogues/core/komunikat_duplikatu.h"
#include "db/dataset.h"
#include "db/srodowisko.h"
#include "db/straz_transakcji.h"
#include "util/formaty.h"
#include "util/komunikat.h"
#include "util/raport_bledu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Padding above and below the text in a row. Row height is the font height plus twice this plus 5;
// for example, a 13 px font gives 13 + 4 + 5 = 22.
constexpr int OdstepTekstu = 2;

} // namespace

TForm_EdycjaTabeli::TForm_EdycjaTabeli(Srodowisko &srodowisko, QWidget *rodzic)
    : QDialog(rodzic), m_dm(srodowisko.dm), m_siatka(new QTableView(this)), m_model(new ModelEdytora(this)),
      m_delegat(new DelegatEdytora(*m_model, this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_anuluj(new QPushButton(QStringLiteral("Anuluj"), this))
{
    setObjectName(QStringLiteral("Form_EdycjaTabeli"));
    setSizeGripEnabled(true);
    m_siatka->setObjectName(QStringLiteral("SG1"));
    m_siatka->setModel(m_model);
    m_siatka->setItemDelegate(m_delegat);
    m_siatka->horizontalHeader()->hide();
    // The value column takes all spare width, while the button column keeps the fixed width
    // ustawPrzyciski gives it, one row height.
    m_siatka->horizontalHeader()->setSectionResizeMode(ModelEdytora::Wartosc, QHeaderView::Stretch);
    m_siatka->horizontalHeader()->setSectionResizeMode(ModelEdytora::Przycisk, QHeaderView::Fixed);
    m_siatka->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_siatka->verticalHeader()->setHighlightSections(false);
    m_siatka->setSelectionMode(QAbstractItemView::SingleSelection);
    m_siatka->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                              QAbstractItemView::SelectedClicked);
    m_siatka->setContextMenuPolicy(Qt::CustomContextMenu);
    // Key presses on the grid pass through eventFilter first, which offers them to the row actions
    // and turns a plain Enter into editing.
    m_siatka->installEventFilter(this);
    const int wysokosc = m_siatka->fontMetrics().height() + 2 * OdstepTekstu + 5;
    m_siatka->verticalHeader()->setDefaultSectionSize(wysokosc);
    m_siatka->verticalHeader()->setMinimumSectionSize(wysokosc);

    // Neither button is auto-default, so a plain Enter does not close the dialog; saving needs
    // Ctrl+Enter or a click on OK.
    m_ok->setAutoDefault(false);
    m_anuluj->setAutoDefault(false);
    auto *panel = new QHBoxLayout;
    panel->addStretch();
    panel->addWidget(m_ok);
    panel->addWidget(m_anuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(m_siatka, 1);
    uklad->addLayout(panel);

    m_akcje = new AkcjeWierszy(*m_siatka, *m_model, srodowisko, m_ok, this);

    m_aOk = new QAction(QStringLiteral("OK"), this);
    m_aOk->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    m_aAnuluj = new QAction(QStringLiteral("Anuluj"), this);
    m_aKlawiszEsc = new QAction(this);
    // Escape is a separate action so it can first close a cell editor or leave a helper list, and
    // only then reject the dialog.
    m_aKlawiszEsc->setShortcut(Qt::Key_Escape);
    m_aKopiuj = new QAction(QStringLiteral("Kopiuj"), this);
    m_aKopiuj->setShortcut(QKeySequence::Copy);
    m_aUsun = new QAction(QStringLiteral("Usuń"), this);
    // Only these three actions have live shortcuts in the window; Anuluj and Usuń are reached
    // through the button and the context menu.
    addActions({m_aOk, m_aKlawiszEsc, m_aKopiuj});
    connect(m_aOk, &QAction::triggered, this, &TForm_EdycjaTabeli::aOkExecute);
    // Cancelling drops the open editor and clears the change flag, so done does not ask about
    // saving.
    connect(m_aAnuluj, &QAction::triggered, this, [this] {
        m_delegat->zamknijEdytor(false);
        m_zmieniono = false;
        reject();
    });
    connect(m_aKlawiszEsc, &QAction::triggered, this, &TForm_EdycjaTabeli::aKlawiszEscExecute);
    connect(m_aKopiuj, &QAction::triggered, this, &TForm_EdycjaTabeli::aKopiujExecute);
    connect(m_aUsun, &QAction::triggered, this, &TForm_EdycjaTabeli::aUsunExecute);
    // The push buttons trigger the actions, so a click and a shortcut run the same code.
    connect(m_ok, &QPushButton::clicked, m_aOk, &QAction::trigger);
    connect(m_anuluj, &QPushButton::clicked, m_aAnuluj, &QAction::trigger);

    connect(m_model, &ModelEdytora::zmieniono, this, [this] { m_zmieniono = true; });
    // The cursor stays in the value column.
    connect(m_siatka->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (i.isValid() && i.column() != ModelEdytora::Wartosc)
            m_siatka->setCurrentIndex(m_model->index(i.row(), ModelEdytora::Wartosc));
    });
    connect(m_siatka, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { m_akcje->dwuklik(i.row()); });
    connect(m_siatka, &QTableView::customContextMenuRequested, this, [this](const QPoint &gdzie) {
        const int w = biezacyWiersz();
        // Usuń applies only below row 0 and to types MoznaWyczyscic accepts; aUsunExecute checks
        // the same rule again itself.
        m_aUsun->setEnabled(w > 0 && MoznaWyczyscic(m_model->wiersz(w).typ));
        QMenu menu(this);
        menu.addAction(m_aKopiuj);
        menu.addAction(m_aUsun);
        menu.exec(m_siatka->viewport()->mapToGlobal(gdzie));
    });
}

TForm_EdycjaTabeli::~TForm_EdycjaTabeli() = default;

bool TForm_EdycjaTabeli::EdytujRekord(const ZrodloEdycji &zrodlo, const QString &tytul, const QString &kod)
{
    // The dataset and the browsing grid are kept for saving, for cancelling in done, and for
    // giving focus back after closing.
    m_zbior = zrodlo.zbior;
    m_siatkaPrzegladarki = zrodlo.siatka;
    setWindowTitle(tytul);
    m_akcje->ustawKod(kod);
    m_model->ustawWiersze(ZbudujWiersze(zrodlo.kolumny, *zrodlo.zbior, zrodlo.numerWiersza, m_dm));
    // The change flag is reset after the rows are filled, so freshly loaded values count as
    // unchanged.
    m_zmieniono = false;

    const int wysokosc = m_siatka->verticalHeader()->defaultSectionSize();
    int szerokoscPodpisu = 0;
    for (int w = 0; w < m_model->rowCount(); ++w) {
        const WierszEdytora &wiersz = m_model->wiersz(w);
        szerokoscPodpisu = std::max(szerokoscPodpisu, m_siatka->verticalHeader()->fontMetrics().horizontalAdvance(wiersz.podpis));
        // MEMO rows below row 0 start at twice the row height and can be resized by hand; every
        // other row keeps a fixed height.
        if (wiersz.typ == u"MEMO" && w > 0) {
            m_siatka->verticalHeader()->resizeSection(w, 2 * wysokosc);
            m_siatka->verticalHeader()->setSectionResizeMode(w, QHeaderView::Interactive);
        } else {
            m_siatka->verticalHeader()->setSectionResizeMode(w, QHeaderView::Fixed);
        }
        m_siatka->setRowHeight(w, wiersz.typ == u"MEMO" && w > 0 ? 2 * wysokosc : wysokosc);
    }
    // The caption column fits the widest caption plus 20 px but is never under 100 px. For
    // example, a 140 px caption gives 160 px and a 60 px one gives 100 px.
    m_siatka->verticalHeader()->setFixedWidth(std::max(szerokoscPodpisu + 20, 100));
    m_siatka->setWordWrap(true);
    ustawPrzyciski();

    // The cursor starts on the row of the source's current field. When that field maps below row
    // 1, it goes to row 1 instead, or to row 0 if the editor has only one row.
    int start = m_model->wierszPola(zrodlo.biezacePole);
    if (start < 1)
        start = m_model->rowCount() > 1 ? 1 : 0;
    m_siatka->setCurrentIndex(m_model->index(start, ModelEdytora::Wartosc));
    DopasujWysokosc();
    m_siatka->setFocus();
    // Focus is set a second time 100 ms later, when exec is already running the window.
    QTimer::singleShot(100, m_siatka, [this] { m_siatka->setFocus(); });
    // The previously active window is held through a QPointer, so it is reactivated only if it
    // still exists after the dialog closes.
    const QPointer<QWidget> poprzednie = QApplication::activeWindow();
    const bool zapisano = exec() == QDialog::Accepted;
    if (poprzednie)
        poprzednie->activateWindow();
    return zapisano;
}

void TForm_EdycjaTabeli::ustawPrzyciski()
{
    const int wysokosc = m_siatka->verticalHeader()->defaultSectionSize();
    const bool sa = m_model->maPrzyciski();
    // The button column shows only when some row has a button. Each button is 5 px smaller than
    // the row height so it fits inside its cell.
    m_siatka->setColumnHidden(ModelEdytora::Przycisk, !sa);
    m_siatka->setColumnWidth(ModelEdytora::Przycisk, wysokosc);
    for (int w = 1; w < m_model->rowCount(); ++w) {
        if (!MaPrzycisk(m_model->wiersz(w).typ))
            continue;
        auto *komorka = new QWidget;
        auto *uklad = new QHBoxLayout(komorka);
        uklad->setContentsMargins(0, 0, 0, 0);
        auto *przycisk = new QToolButton(komorka);
        przycisk->setText(QStringLiteral("···"));
        przycisk->setFixedSize(wysokosc - 5, wysokosc - 5);
        przycisk->setFocusPolicy(Qt::NoFocus);
        const QString &typ = m_model->wiersz(w).typ;
        if (typ == u"FILE")
            przycisk->setToolTip(QStringLiteral("Wybór pliku"));
        else if (typ == u"NIP")
            przycisk->setToolTip(QStringLiteral("Pobierz dane"));
        uklad->addWidget(przycisk, 0, Qt::AlignCenter);
        // A click passes the row and the global position of the button's bottom-left corner to the
        // row actions.
        connect(przycisk, &QToolButton::clicked, this,
                [this, w, przycisk] { m_akcje->przycisk(w, przycisk->mapToGlobal(przycisk->rect().bottomLeft())); });
        m_siatka->setIndexWidget(m_model->index(w, ModelEdytora::Przycisk), komorka);
    }
}

void TForm_EdycjaTabeli::DopasujWysokosc()
{
    int wiersze = 0;
    for (int w = 0; w < m_model->rowCount(); ++w)
        wiersze += m_siatka->rowHeight(w) + 1;
    const int panel = m_ok->sizeHint().height() + layout()->spacing();
    const QScreen *ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect obszar = ekran->availableGeometry();
    const int ramka = frameGeometry().height() - geometry().height();
    // Height is the rows plus the button panel plus 50 px, capped at the screen's free height
    // minus the frame. For example, 10 rows of 22 px count 230; with a 35 px panel that gives 315,
    // well under 870 on a 900 px screen with a 30 px frame.
    const int wysokosc = std::min(panel + 50 + wiersze, obszar.height() - ramka);
    resize(std::max(width(), 520), wysokosc);
    const QRect okno = frameGeometry();
    // If the resized window now runs past the bottom of the screen, it moves up by the overrun,
    // but never above the screen's top.
    if (okno.bottom() > obszar.bottom())
        move(x(), std::max(obszar.top(), y() - (okno.bottom() - obszar.bottom())));
}

int TForm_EdycjaTabeli::biezacyWiersz() const
{
    const QModelIndex i = m_siatka->currentIndex();
    return i.isValid() ? i.row() : -1;
}

bool TForm_EdycjaTabeli::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Only while no cell editor is open, so keys typed into an editor are left to it.
    if (obiekt == m_siatka && zdarzenie->type() == QEvent::KeyPress && !m_delegat->edytor()) {
        auto *klawisz = static_cast<QKeyEvent *>(zdarzenie);
        const int w = biezacyWiersz();
        // The row actions see each key first; a key they take never reaches the grid.
        if (m_akcje->klawisz(w, *klawisz))
            return true;
        // Enter starts editing a value, as F2 does.
        const bool enter = (klawisz->key() == Qt::Key_Return || klawisz->key() == Qt::Key_Enter) && klawisz->modifiers() == Qt::NoModifier;
        const QModelIndex i = m_siatka->currentIndex();
        if (enter && i.isValid() && (m_model->flags(i) & Qt::ItemIsEditable)) {
            m_siatka->edit(i);
            return true;
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TForm_EdycjaTabeli::aOkExecute()
{
    if (ZapiszRekord())
        done(QDialog::Accepted);
    else
        m_siatka->setFocus();
}

void TForm_EdycjaTabeli::aKlawiszEscExecute()
{
    if (m_delegat->edytor()) {
        m_delegat->zamknijEdytor(false);
        m_siatka->setFocus();
    } else if (m_akcje->listaMaFokus()) {
        m_siatka->setFocus();
    } else {
        reject();
    }
}

void TForm_EdycjaTabeli::aKopiujExecute()
{
    QStringList teksty;
    // Selection is single, so this copies at most one cell's text.
    for (const QModelIndex &i : m_siatka->selectionModel()->selectedIndexes())
        teksty << i.data().toString();
    QApplication::clipboard()->setText(teksty.join(u'\n'));
}

void TForm_EdycjaTabeli::aUsunExecute()
{
    const int w = biezacyWiersz();
    // Row 0 and types MoznaWyczyscic rejects are never cleared. Clearing works on a copy, which
    // then replaces the row through the model.
    if (w < 1 || !MoznaWyczyscic(m_model->wiersz(w).typ))
        return;
    WierszEdytora wiersz = m_model->wiersz(w);
    WyczyscWiersz(wiersz);
    m_model->zmienWiersz(w, wiersz);
}

bool TForm_EdycjaTabeli::ZapiszRekord()
{
    // An open cell editor is committed first, so its text is included in the check and the save.
    m_delegat->zamknijEdytor(true);
    const int brak = BrakujacyWymagany(m_model->wiersze());
    // A missing required row moves the cursor to it and stops before anything is written.
    if (brak >= 0) {
        m_siatka->setCurrentIndex(m_model->index(brak, ModelEdytora::Wartosc));
        Komunikat(FormatujOpis(QStringLiteral("Brak parametru '%s'"), m_model->wiersz(brak).podpis), IkonaOstrzezenia);
        return false;
    }
    QString blad;
    try {
        // All field writes, the post and the commit share one guard; an exception leaves its scope
        // without reaching zatwierdz.
        StrazTransakcji transakcja(m_zbior->baza());
        // Row 0 is never written. A row of unknown type is reported, and the save carries on with
        // the other rows.
        for (int w = 1; w < m_model->rowCount(); ++w) {
            const WierszEdytora &wiersz = m_model->wiersz(w);
            if (ZapiszDane(*m_zbior, wiersz) == WynikZapisuPola::NieznanyTyp)
                Komunikat(QStringLiteral("ZapiszDane() \n Nieznany typ danych: '") + wiersz.typ + u'\'');
        }
        m_zbior->zapisz();
        transakcja.zatwierdz();
        m_zmieniono = false;
        return true;
    } catch (const BladBazy &e) {
        blad = e.tekst();
    } catch (const BladWartosci &e) {
        blad = e.tekst();
    }
    // A duplicate-key error gets a readable message shown here; the last argument to RaportBledu
    // is true only when no such message was shown.
    const QString duplikat = TekstDuplikatu(blad);
    if (!duplikat.isEmpty())
        Komunikat(duplikat, IkonaBledu);
    RaportBledu(QStringLiteral("UET.ZD.192"), blad, duplikat, duplikat.isEmpty());
    return false;
}

void TForm_EdycjaTabeli::done(int wynik)
{
    // The editor is committed before the check, so a value still being typed reaches the model
    // before m_zmieniono is read.
    m_delegat->zamknijEdytor(true);
    // Only a close that is not Accepted, with changes, asks. Tak saves and turns the close into
    // Accepted, Nie drops the changes, and any other answer keeps the dialog open.
    if (wynik != QDialog::Accepted && m_zmieniono) {
        switch (ZapytajOZapisZmian()) {
        case WynikTak:
            // A failed save keeps the window open with what was typed.
            if (!ZapiszRekord())
                return;
            wynik = QDialog::Accepted;
            break;
        case WynikNie: break;
        default: return;
        }
    }
    m_akcje->ukryjPomocnicze();
    // Every close that gets this far calls anuluj on the dataset and empties the model, including
    // after a successful save.
    if (m_zbior)
        m_zbior->anuluj();
    m_model->wyczysc();
    QDialog::done(wynik);
    // Focus goes back to the browsing grid only if that grid is still visible.
    if (m_siatkaPrzegladarki && m_siatkaPrzegladarki->isVisible())
        m_siatkaPrzegladarki->setFocus();
}

// Builds the dialog on the stack for this one edit, so nothing carries over between calls.
bool EdytujRekord(const ZrodloEdycji &zrodlo, const QString &tytul, const QString &kod, Srodowisko &srodowisko, QWidget *rodzic)
{
    TForm_EdycjaTabeli okno(srodowisko, rodzic);
    return okno.EdytujRekord(zrodlo, tytul, kod);
}
