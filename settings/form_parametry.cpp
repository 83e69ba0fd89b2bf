/*
 * The shared settings dialog has three pages: general options with default percentages, a grid of
 * sheets against worker and manager rights, and the firm's data printed on offers. Pokaz lends the
 * caller's Uprawnienia and DaneFirmy while pokazStrone runs. wypelnij copies them into the widgets
 * and zatwierdz copies the widgets back, both using the same column indexes and the PolaFirmy
 * table. The grid never toggles a box itself: an event filter on its viewport turns clicks on a
 * box into przelacz, which keeps at least one box ticked in each column.
 */
#include "form_parametry.h"

#include "zaznaczenie.h"

#include "estimates/engine/uklad.h"
#include "util/komunikat.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Fixed row height of the rights grid. It also sizes the grid to show every row and bounds the
// clickable square of each box.
constexpr int WysokoscWiersza = 26;
// Column 0 holds the sheet name; these two column indexes choose whether a box reads or writes
// PracownikA or MenadzerA.
constexpr int KolumnaPracownika = 1;
constexpr int KolumnaMenadzera = 2;

// A percentage box in the Polish locale, so the decimal separator is a comma. It shows two
// decimals and no group separators, and accepts values from 0 to 9999.99.
QDoubleSpinBox *poleProcentu(const QString &nazwa)
{
    auto *pole = new QDoubleSpinBox;
    pole->setObjectName(nazwa);
    pole->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    pole->setDecimals(2);
    pole->setRange(0, 9999.99);
    pole->setGroupSeparatorShown(false);
    pole->setAlignment(Qt::AlignRight);
    pole->setMaximumWidth(120);
    return pole;
}

// The firm's fields in the order of the page; PARAMETRY holds 64 characters a value.
struct PoleFirmy {
    const char *nazwa;
    const char *etykieta;
    // A pointer to the DaneFirmy member this field edits, so a single loop fills all seven fields
    // and a single loop stores them.
    QString DaneFirmy::*wartosc;
};
// The order here is the order of the rows on the Firma page and of the entries in m_polaFirmy.
constexpr std::array<PoleFirmy, 7> PolaFirmy{{
    {"edFirmaNazwa", "Nazwa:", &DaneFirmy::nazwa},
    {"edFirmaAdres", "Adres:", &DaneFirmy::adres},
    {"edFirmaKodP", "Kod pocztowy:", &DaneFirmy::kodP},
    {"edFirmaPoczta", "Poczta:", &DaneFirmy::poczta},
    {"edFirmaNIP", "NIP:", &DaneFirmy::nip},
    {"edFirmaEmail", "E-mail:", &DaneFirmy::email},
    {"edFirmaTelef", "Telefon:", &DaneFirmy::telef},
}};
constexpr int DlugoscParametru = 64;
} // namespace

TForm_Parametry::TForm_Parametry(QWidget *rodzic)
    : RamkaUstawien(QStringLiteral("Parametry (wspólne na wszystkich komputerach)"), rodzic),
      m_otworzObce(new QCheckBox(QStringLiteral("Otwieranie kosztorysów innych pracowników (tylko do odczytu)"))),
      m_defMarza(poleProcentu(QStringLiteral("edDefMarza"))), m_defVAT(poleProcentu(QStringLiteral("edDefVAT"))),
      SG1(new QTableWidget(LiczbaArkuszy, 3))
{
    setObjectName(QStringLiteral("Form_Parametry"));
    m_otworzObce->setObjectName(QStringLiteral("cbOtworzObce"));
    // clicked, unlike toggled, is emitted only by user interaction, so setChecked in wypelnij does
    // not mark a change.
    connect(m_otworzObce, &QCheckBox::clicked, this, &TForm_Parametry::oznaczZmiane);
    connect(m_defMarza, &QDoubleSpinBox::valueChanged, this, &TForm_Parametry::oznaczZmiane);
    connect(m_defVAT, &QDoubleSpinBox::valueChanged, this, &TForm_Parametry::oznaczZmiane);

    auto *lista = new QGroupBox(QStringLiteral("Lista kosztorysów"));
    (new QVBoxLayout(lista))->addWidget(m_otworzObce);
    auto *wartosci = new QGroupBox(QStringLiteral("Wartości domyślne"));
    auto *pola = new QFormLayout(wartosci);
    pola->addRow(QStringLiteral("Marża [%]:"), m_defMarza);
    pola->addRow(QStringLiteral("Stawka VAT [%]:"), m_defVAT);

    auto *tsOgolne = new QWidget;
    tsOgolne->setObjectName(QStringLiteral("tsOgolne"));
    auto *ogolne = new QVBoxLayout(tsOgolne);
    ogolne->addWidget(lista);
    ogolne->addWidget(wartosci);
    ogolne->addStretch();
    dodajStrone(QStringLiteral("Ogólne"), tsOgolne);

    SG1->setObjectName(QStringLiteral("SG1"));
    SG1->setHorizontalHeaderLabels({QStringLiteral("Karta kosztorysu"), QStringLiteral("Pracownik"), QStringLiteral("Menadżer")});
    SG1->verticalHeader()->hide();
    SG1->verticalHeader()->setDefaultSectionSize(WysokoscWiersza);
    // The name column takes all spare width; the two box columns stay fixed at 100 pixels.
    SG1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    SG1->horizontalHeader()->setSectionResizeMode(KolumnaPracownika, QHeaderView::Fixed);
    SG1->horizontalHeader()->setSectionResizeMode(KolumnaMenadzera, QHeaderView::Fixed);
    SG1->setColumnWidth(KolumnaPracownika, 100);
    SG1->setColumnWidth(KolumnaMenadzera, 100);
    SG1->setSelectionMode(QAbstractItemView::SingleSelection);
    SG1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int w = 0; w < LiczbaArkuszy; ++w) {
        // Row w shows sheet w + 1, because sheets are numbered from 1.
        SG1->setItem(w, 0, new QTableWidgetItem(NazwaArkusza(w + 1)));
        for (int k : {KolumnaPracownika, KolumnaMenadzera}) {
            auto *pole = new QTableWidgetItem;
            // Without ItemIsUserCheckable the table never toggles the box on a click; only
            // przelacz changes it.
            pole->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            SG1->setItem(w, k, pole);
        }
    }
    KolorZaznaczeniaWgFokusu(SG1, QColor(0x87, 0xce, 0xeb), QColor(0xc0, 0xc0, 0xc0));
    // The filter goes on the viewport, which is the widget that receives the mouse presses, not on
    // the table itself.
    SG1->viewport()->installEventFilter(this);

    auto *tsUprawnienia = new QWidget;
    tsUprawnienia->setObjectName(QStringLiteral("tsUprawnienia"));
    // The height is the header, plus one WysokoscWiersza per sheet, plus the frame on both sides,
    // so every row shows without a scroll bar. For example, a 30-pixel header, 7 sheets and a
    // 1-pixel frame give 30 + 182 + 2 = 214.
    SG1->setFixedHeight(SG1->horizontalHeader()->sizeHint().height() + LiczbaArkuszy * WysokoscWiersza + 2 * SG1->frameWidth());
    auto *uprawnienia = new QVBoxLayout(tsUprawnienia);
    uprawnienia->addWidget(SG1);
    uprawnienia->addStretch();
    dodajStrone(QStringLiteral("Uprawnienia"), tsUprawnienia);

    auto *firma = new QGroupBox(QStringLiteral("Dane firmy na ofertach"));
    auto *polaFirmy = new QFormLayout(firma);
    for (size_t i = 0; i < PolaFirmy.size(); ++i) {
        auto *pole = new QLineEdit;
        pole->setObjectName(QString::fromLatin1(PolaFirmy[i].nazwa));
        // setMaxLength caps set text as well as typed text, so a longer stored value is cut when
        // the page is filled.
        pole->setMaxLength(DlugoscParametru);
        // textEdited, unlike textChanged, is not emitted by setText in wypelnij, so only the
        // user's typing marks a change.
        connect(pole, &QLineEdit::textEdited, this, &TForm_Parametry::oznaczZmiane);
        polaFirmy->addRow(QString::fromUtf8(PolaFirmy[i].etykieta), pole);
        m_polaFirmy[i] = pole;
    }
    auto *tsFirma = new QWidget;
    tsFirma->setObjectName(QStringLiteral("tsFirma"));
    auto *stronaFirmy = new QVBoxLayout(tsFirma);
    stronaFirmy->addWidget(firma);
    stronaFirmy->addStretch();
    dodajStrone(QStringLiteral("Firma"), tsFirma);

    setFixedSize(640, 360);
}

void TForm_Parametry::Pokaz(const QString &strona, Uprawnienia &uprawnienia, DaneFirmy &firma)
{
    // Both pointers are valid only while pokazStrone runs; wypelnij and zatwierdz depend on that.
    m_uprawnienia = &uprawnienia;
    m_firma = &firma;
    pokazStrone(strona);
    m_uprawnienia = nullptr;
    m_firma = nullptr;
}

void TForm_Parametry::wypelnij()
{
    const Uprawnienia &u = *m_uprawnienia;
    m_otworzObce->setChecked(u.OtworzObce);
    // The boxes show two decimals, so an amount with more places is displayed rounded, and it is
    // stored rounded on OK.
    m_defMarza->setValue(u.DefMarza.naDouble());
    m_defVAT->setValue(u.DefVAT.naDouble());
    for (int w = 0; w < LiczbaArkuszy; ++w) {
        // Row w of the grid stands for index w of both rights arrays.
        SG1->item(w, KolumnaPracownika)->setCheckState(u.PracownikA[size_t(w)] ? Qt::Checked : Qt::Unchecked);
        SG1->item(w, KolumnaMenadzera)->setCheckState(u.MenadzerA[size_t(w)] ? Qt::Checked : Qt::Unchecked);
    }
    for (size_t i = 0; i < PolaFirmy.size(); ++i)
        m_polaFirmy[i]->setText(m_firma->*PolaFirmy[i].wartosc);
}

void TForm_Parametry::zatwierdz()
{
    Uprawnienia &u = *m_uprawnienia;
    u.OtworzObce = m_otworzObce->isChecked();
    u.DefMarza = Kwota::zDouble(m_defMarza->value());
    u.DefVAT = Kwota::zDouble(m_defVAT->value());
    for (int w = 0; w < LiczbaArkuszy; ++w) {
        u.PracownikA[size_t(w)] = SG1->item(w, KolumnaPracownika)->checkState() == Qt::Checked;
        u.MenadzerA[size_t(w)] = SG1->item(w, KolumnaMenadzera)->checkState() == Qt::Checked;
    }
    for (size_t i = 0; i < PolaFirmy.size(); ++i)
        m_firma->*PolaFirmy[i].wartosc = m_polaFirmy[i]->text().trimmed();
}

bool TForm_Parametry::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Only presses on the grid's viewport are inspected. The event is always passed on to the base
    // filter afterwards, so the table still selects the clicked cell.
    if (obiekt == SG1->viewport() && zdarzenie->type() == QEvent::MouseButtonPress) {
        const auto *mysz = static_cast<QMouseEvent *>(zdarzenie);
        // For example, with rows 26 pixels high, a press 10 pixels from a box cell's left edge
        // toggles the box, while one 30 pixels in only selects the cell. Column 0, the names,
        // never toggles anything.
        const QModelIndex pole = SG1->indexAt(mysz->position().toPoint());
        // Only a click on the box itself, the cell's left square, toggles it.
        if (mysz->button() == Qt::LeftButton && pole.isValid() && pole.column() != 0 &&
            mysz->position().x() - SG1->visualRect(pole).left() < SG1->rowHeight(pole.row()))
            przelacz(pole.row(), pole.column());
    }
    return RamkaUstawien::eventFilter(obiekt, zdarzenie);
}

void TForm_Parametry::przelacz(int wiersz, int kolumna)
{
    QTableWidgetItem *pole = SG1->item(wiersz, kolumna);
    // The box is toggled and the change marked first; only then is the column checked for a
    // remaining ticked box.
    pole->setCheckState(pole->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    oznaczZmiane();
    // For example, if only worker row 3 is ticked, clicking it clears it. This loop then finds
    // nothing ticked, so row 3 is ticked again and the message is shown.
    for (int w = 0; w < LiczbaArkuszy; ++w)
        if (SG1->item(w, kolumna)->checkState() == Qt::Checked)
            return;
    pole->setCheckState(Qt::Checked);
    Komunikat(QStringLiteral("Przynajmniej jedno uprawnienie musi być włączone."), IkonaInformacji);
}
