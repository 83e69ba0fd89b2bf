/*
 * Runs the registry lookup dialog: a toolbar with the kind combo, the identifier edit and two
 * actions sits above a read-only two-column grid fed by ModelOdpowiedziBIR. Any change to the kind
 * or the identifier clears the grid and re-evaluates the actions through UstawAkcje, which depends
 * on m_zajety, the identifier check and the model's first name. PobierzDoSiatki raises m_zajety
 * for the length of one fetch, then stores the answer's client fields in m_gus and the answer
 * itself in the model. "Dodaj klienta" only accepts the dialog, so PokazGUS returns true and the
 * caller reads gus().
 */
#include "form_fungus.h"

#include "model_odpowiedzi_bir.h"

#include "util/komunikat.h"
#include "util/kursor.h"
#include "util/raport_bledu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Second argument of m_model->ustaw: WierszyPoOtwarciu goes with every clear, WierszyOdpowiedzi
// with a stored answer or a failed call.
constexpr int WierszyPoOtwarciu = 2;
constexpr int WierszyOdpowiedzi = 1;

} // namespace

TFunGUS::TFunGUS(const UstawieniaBIR &ustawienia, QWidget *rodzic)
    : QDialog(rodzic), m_klient(ustawienia), m_rodzaj(new QComboBox), m_identyfikator(new QLineEdit), m_siatka(new QTableView),
      m_model(new ModelOdpowiedziBIR(this))
{
    setObjectName(QStringLiteral("FunGUS"));
    setWindowTitle(QStringLiteral("Pobieranie danych klienta z GUS"));

    m_rodzaj->addItems({QStringLiteral("Nip"), QStringLiteral("Regon"), QStringLiteral("Krs")});
    m_identyfikator->setMinimumWidth(160);
    aPobierzDane = new QAction(QStringLiteral("Pobierz dane z GUS"), this);
    aDodajKlienta = new QAction(QStringLiteral("Dodaj klienta"), this);
    aKopiuj = new QAction(QStringLiteral("Kopiuj"), this);
    for (QAction *a : {aPobierzDane, aDodajKlienta})
        a->setToolTip(a->text());
    // Because the action is added to the grid, this context lets Ctrl+C copy only while the grid
    // or one of its children has the focus.
    aKopiuj->setShortcut(QKeySequence::Copy);
    aKopiuj->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    auto *pasek = new QToolBar;
    pasek->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pasek->addWidget(m_rodzaj);
    pasek->addWidget(m_identyfikator);
    pasek->addAction(aPobierzDane);
    pasek->addAction(aDodajKlienta);

    m_siatka->setObjectName(QStringLiteral("SG1"));
    m_siatka->setModel(m_model);
    m_siatka->horizontalHeader()->hide();
    m_siatka->verticalHeader()->hide();
    m_siatka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Right-clicking the grid offers its own actions as the menu, here just the copy action.
    m_siatka->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_siatka->addAction(aKopiuj);
    // Sky blue while the grid has the focus, silver otherwise.
    m_siatka->setStyleSheet(QStringLiteral("QTableView { selection-background-color: rgb(192, 192, 192); selection-color: black; }"
                                           "QTableView:focus { selection-background-color: rgb(166, 202, 240); }"));
    m_model->ustaw({}, WierszyPoOtwarciu);
    m_siatka->setColumnWidth(0, 150);
    m_siatka->setColumnWidth(1, 400);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(pasek);
    uklad->addWidget(m_siatka);
    resize(600, 380);

    // Any edit of the kind or the number drops the shown answer, so the grid never shows data for
    // a number other than the typed one; m_gus is left as it was.
    auto zmiana = [this] {
        wyczysc();
        UstawAkcje();
    };
    connect(m_rodzaj, &QComboBox::currentIndexChanged, this, zmiana);
    connect(m_identyfikator, &QLineEdit::textChanged, this, zmiana);
    // Enter fetches only when the action is enabled, that is, when the identifier passes
    // PoprawnyIdentyfikator and no fetch is running.
    connect(m_identyfikator, &QLineEdit::returnPressed, this, [this] {
        if (aPobierzDane->isEnabled())
            aPobierzDane->trigger();
    });
    connect(aPobierzDane, &QAction::triggered, this, &TFunGUS::PobierzDoSiatki);
    connect(aDodajKlienta, &QAction::triggered, this, &QDialog::accept);
    connect(aKopiuj, &QAction::triggered, this, &TFunGUS::aKopiujExecute);
}

bool TFunGUS::PokazGUS(const QString &rodzaj, const QString &identyfikator)
{
    // findText answers -1 for an unknown kind, which max turns into 0, the first entry "Nip".
    // m_zajety is cleared before exec so the inputs start enabled.
    m_rodzaj->setCurrentIndex(std::max(0, m_rodzaj->findText(rodzaj)));
    m_identyfikator->setText(identyfikator);
    m_zajety = false;
    return exec() == Accepted;
}

// The dialog is reused, so each showing focuses the identifier and clears the grid, even when
// PokazGUS changed neither input and no signal fired.
void TFunGUS::showEvent(QShowEvent *zdarzenie)
{
    QDialog::showEvent(zdarzenie);
    m_identyfikator->setFocus();
    wyczysc();
    UstawAkcje();
}

void TFunGUS::UstawAkcje()
{
    QString identyfikator = m_identyfikator->text().trimmed();
    aPobierzDane->setEnabled(!m_zajety && PoprawnyIdentyfikator(m_rodzaj->currentText(), identyfikator));
    aDodajKlienta->setEnabled(!m_zajety && !m_model->pierwszaNazwa().isEmpty());
    m_rodzaj->setEnabled(!m_zajety);
    m_identyfikator->setEnabled(!m_zajety);
}

void TFunGUS::wyczysc()
{
    m_model->ustaw({}, WierszyPoOtwarciu);
}

void TFunGUS::PobierzDoSiatki()
{
    StrazKursora kursor;
    // The inputs and both actions stay disabled while the call runs, so nothing can start a second
    // fetch or change the number meanwhile.
    m_zajety = true;
    UstawAkcje();
    try {
        const QString rodzaj = m_rodzaj->currentText();
        QString identyfikator = m_identyfikator->text().trimmed();
        // The identifier is checked again here; an invalid one fetches nothing and only restores
        // the actions below.
        if (PoprawnyIdentyfikator(rodzaj, identyfikator)) {
            try {
                const OdpowiedzBIR odpowiedz = m_klient.SzukajPodmiotu(rodzaj, identyfikator);
                // The client fields follow the grid: after the registry's error both keep
                // the answer shown before, so "Dodaj klienta" adds what the user sees.
                if (const QString blad = WartoscPola(odpowiedz, QStringLiteral("ErrorMessagePl")); !blad.isEmpty()) {
                    Komunikat(blad, IkonaOstrzezenia);
                } else {
                    m_gus = BirPolaKlienta(odpowiedz);
                    m_model->ustaw(odpowiedz, WierszyOdpowiedzi);
                }
            } catch (const BladBIR &e) {
                // A failed call empties both the client fields and the grid, unlike the registry's
                // error message above, which keeps the previous answer.
                m_gus = BirPolaKlienta({});
                m_model->ustaw({}, WierszyOdpowiedzi);
                Komunikat(e.tekst(), IkonaOstrzezenia);
            }
        }
    } catch (const std::exception &e) {
        RaportBledu(QStringLiteral("UFGUS.PDGUS.165"), QString::fromLocal8Bit(e.what()), {}, true);
    }
    m_zajety = false;
    // The grid takes the focus after a fetch, so Ctrl+C copies straight away.
    m_siatka->setFocus();
    UstawAkcje();
}

void TFunGUS::aKopiujExecute()
{
    QMap<int, QStringList> wiersze;
    QModelIndexList zaznaczone = m_siatka->selectionModel()->selectedIndexes();
    // Sorting puts indexes in row, then column order, so each row's cells join left to right.
    // Example: selected (1,1), (0,0), (1,0) become "A" then "B\tC" on the next line.
    std::sort(zaznaczone.begin(), zaznaczone.end());
    for (const QModelIndex &i : zaznaczone)
        wiersze[i.row()] << i.data().toString();
    QStringList linie;
    for (const QStringList &komorki : wiersze)
        linie << komorki.join(u'\t');
    QApplication::clipboard()->setText(linie.join(u'\n'));
}
