/*
 * The modal dialog for an estimate's header, used for a new, an existing or a copied estimate.
 * Each entry point first fills the category and status lists, then loads m_dane (from the
 * database, from defaults, or from a source), copies it into the widgets and runs Pokaz. Edits to
 * the fields re-evaluate the OK button. The client and employee pickers write straight into
 * m_dane. On OK, ok copies the edited texts back into m_dane and writes only an estimate that
 * already has an ID; with ID 0 it just accepts.
 */
#include "form_danekosztorysu.h"
#include "catalogues/windows/przyciski_dialogu.h"

#include "dane_kosztorysu.h"
#include "estimates/storage/lista_zlecen.h"

#include "db/srodowisko.h"
#include "util/formaty.h"
#include "util/kody.h"
#include "util/komunikat.h"
#include "util/raport_bledu.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A read-only (grey) field.
QLineEdit *PoleTylkoDoOdczytu(const QString &nazwa)
{
    // The base colour is set to the window colour, so the field looks grey like a disabled one
    // while its text can still be selected.
    auto *pole = new QLineEdit;
    pole->setObjectName(nazwa);
    pole->setReadOnly(true);
    QPalette paleta = pole->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Window));
    pole->setPalette(paleta);
    return pole;
}

// The deadline picker shows no date at its minimum.
QDate Termin(const QDateEdit *pole)
{
    // The minimum date stands for "no date". The special value text makes it show as a blank.
    return pole->date() == pole->minimumDate() ? QDate() : pole->date();
}

} // namespace

TForm_DaneKosztorysu::TForm_DaneKosztorysu(Srodowisko &srodowisko, QWidget *rodzic)
    : QDialog(rodzic), m_srodowisko(srodowisko), m_nazwa(new QLineEdit), m_termin(new QDateEdit), m_kategoria(new QComboBox),
      m_status(new QComboBox), m_utworzono(PoleTylkoDoOdczytu(QStringLiteral("edUtworzono"))),
      m_zakonczono(PoleTylkoDoOdczytu(QStringLiteral("edZakonczono"))), m_pracownik(PoleTylkoDoOdczytu(QStringLiteral("edPracownik"))),
      m_klientId(PoleTylkoDoOdczytu(QStringLiteral("edKlientID"))), m_klientNazwa(PoleTylkoDoOdczytu(QStringLiteral("edKlientNazwa"))),
      m_klientAdres(PoleTylkoDoOdczytu(QStringLiteral("edKlientAdres"))), m_klientOpis(PoleTylkoDoOdczytu(QStringLiteral("edKlientOpis")))
{
    setObjectName(QStringLiteral("Form_DaneKosztorysu"));
    setWindowTitle(QStringLiteral("Dane Kosztorysu"));
    m_nazwa->setObjectName(QStringLiteral("edNazwa"));
    // The same 64 characters KopiaZlecenia cuts to.
    m_nazwa->setMaxLength(64);
    m_termin->setObjectName(QStringLiteral("dtTermin"));
    m_termin->setCalendarPopup(true);
    m_termin->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_termin->setSpecialValueText(QStringLiteral(" "));
    // Filtered for focus-in; see eventFilter.
    m_termin->installEventFilter(this);
    m_kategoria->setObjectName(QStringLiteral("cbKategoria"));
    m_kategoria->setEditable(true);
    // A typed category is not added to the list; it is read back from currentText.
    m_kategoria->setInsertPolicy(QComboBox::NoInsert);
    m_kategoria->lineEdit()->setMaxLength(16);
    m_status->setObjectName(QStringLiteral("cbStatus"));
    m_klientId->setAlignment(Qt::AlignCenter);

    auto *wyborPracownika = new QPushButton(QStringLiteral("···"));
    wyborPracownika->setObjectName(QStringLiteral("btnPracownik"));
    wyborPracownika->setToolTip(QStringLiteral("Wybór pracownika"));
    // Keeps Enter in a field from pressing this button.
    wyborPracownika->setAutoDefault(false);
    auto *pracownik = new QHBoxLayout;
    pracownik->setSpacing(2);
    pracownik->addWidget(m_pracownik, 1);
    pracownik->addWidget(wyborPracownika);

    auto *podstawowe = new QGroupBox(QStringLiteral("Dane podstawowe"));
    auto *pola = new QFormLayout(podstawowe);
    pola->addRow(QStringLiteral("Nazwa:"), m_nazwa);
    pola->addRow(QStringLiteral("Termin:"), m_termin);
    pola->addRow(QStringLiteral("Kategoria:"), m_kategoria);
    pola->addRow(QStringLiteral("Status:"), m_status);
    pola->addRow(QStringLiteral("Utworzono:"), m_utworzono);
    pola->addRow(QStringLiteral("Zakończono:"), m_zakonczono);
    pola->addRow(QStringLiteral("Pracownik:"), pracownik);

    auto *wyborKlienta = new QPushButton(QStringLiteral("Wybór klienta"));
    wyborKlienta->setObjectName(QStringLiteral("btnKlient"));
    wyborKlienta->setToolTip(QStringLiteral("Wybór klienta"));
    wyborKlienta->setAutoDefault(false);
    auto *klient = new QGroupBox(QStringLiteral("Klient"));
    auto *polaKlienta = new QFormLayout(klient);
    polaKlienta->addRow(wyborKlienta);
    polaKlienta->addRow(QStringLiteral("ID:"), m_klientId);
    polaKlienta->addRow(QStringLiteral("Nazwa:"), m_klientNazwa);
    polaKlienta->addRow(QStringLiteral("Adres:"), m_klientAdres);
    polaKlienta->addRow(QStringLiteral("Opis:"), m_klientOpis);

    const auto [przyciski, ok, anuluj] = UtworzPrzyciskiOkAnuluj();
    m_ok = ok;

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(podstawowe);
    uklad->addWidget(klient);
    uklad->addWidget(przyciski);
    // Fixed at 420 wide, with the height the finished layout asks for.
    setFixedSize(420, sizeHint().height());

    connect(m_ok, &QPushButton::clicked, this, &TForm_DaneKosztorysu::ok);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_nazwa, &QLineEdit::textChanged, this, &TForm_DaneKosztorysu::UstawOK);
    connect(m_termin, &QDateEdit::dateChanged, this, &TForm_DaneKosztorysu::UstawOK);
    connect(m_kategoria, &QComboBox::editTextChanged, this, &TForm_DaneKosztorysu::UstawOK);
    // activated fires only on a user's choice, so setting the status in PokazDane does not run
    // ZmienStatus.
    connect(m_status, &QComboBox::activated, this, &TForm_DaneKosztorysu::ZmienStatus);
    connect(wyborKlienta, &QPushButton::clicked, this, &TForm_DaneKosztorysu::WybierzKlienta);
    connect(wyborPracownika, &QPushButton::clicked, this, &TForm_DaneKosztorysu::WybierzPracownika);
}

bool TForm_DaneKosztorysu::PokazDaneKosztorysu(int ZlecID, const QString &nazwisko)
{
    // If the read fails, the dialog shows only this ID and the given name. A new estimate replaces
    // the whole of m_dane.
    m_dane = {};
    m_dane.id = ZlecID;
    m_dane.pracownik = nazwisko;
    // Filled first so PokazDane can find the status text in the list.
    WypelnijListy();
    if (ZlecID != 0)
        WczytajZlecenie();
    else
        NoweZlecenie();
    return Pokaz();
}

bool TForm_DaneKosztorysu::PokazKopie(const DaneZlecenia &zrodlo)
{
    WypelnijListy();
    // A copy has ID 0, so its OK writes nothing here.
    m_dane = KopiaZlecenia(zrodlo, m_srodowisko.sesja, QDate::currentDate());
    PokazDane();
    PokazKlienta();
    return Pokaz();
}

void TForm_DaneKosztorysu::WypelnijListy()
{
    QStringList kategorie;
    m_srodowisko.dm.BudujListeNiepowtarzalnychWartosci(QStringLiteral("ZLECENIA"), QStringLiteral("KATEGORIA"), kategorie);
    m_kategoria->clear();
    m_kategoria->addItems(kategorie);
    m_status->clear();
    m_status->addItems(ListaStatusow());
}

bool TForm_DaneKosztorysu::Pokaz()
{
    // Sets the button from the loaded values before the dialog appears.
    UstawOK();
    m_nazwa->setFocus();
    return exec() == Accepted;
}

void TForm_DaneKosztorysu::NoweZlecenie()
{
    m_dane = ::NoweZlecenie(m_srodowisko.sesja, QDate::currentDate());
    PokazDane();
    PokazKlienta();
}

void TForm_DaneKosztorysu::WczytajZlecenie()
{
    try {
        // On failure, the error is reported and the dialog still opens with what m_dane holds.
        m_dane = CzytajDaneZlecenia(m_srodowisko.baza, m_dane.id);
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("UDK.OTZ.113"), e.tekst());
    }
    PokazDane();
    PokazKlienta();
}

void TForm_DaneKosztorysu::PokazDane()
{
    m_nazwa->setText(m_dane.nazwa);
    // A deadline the database holds no date for stays empty until the user gives one.
    m_termin->setDate(m_dane.termin.isValid() ? m_dane.termin : m_termin->minimumDate());
    // Clearing the index first lets a category that is not in the list still show as text.
    m_kategoria->setCurrentIndex(-1);
    m_kategoria->setEditText(m_dane.kategoria);
    // An unknown status finds -1 and leaves no status selected.
    m_status->setCurrentIndex(m_status->findText(StatusNaTekst(m_dane.status)));
    m_utworzono->setText(DataNaTekst(m_dane.dataU));
    m_zakonczono->setText(DataNaTekst(m_dane.dataZ));
    m_pracownik->setText(m_dane.pracownik);
}

void TForm_DaneKosztorysu::PokazKlienta()
{
    WynikWyboru klient;
    // Without a picker only the ID is shown; name, address and description stay empty.
    if (m_dane.klientId != 0 && m_srodowisko.rama.wybor)
        klient = m_srodowisko.rama.wybor->czytajKlienta(m_dane.klientId);
    m_klientId->setText(m_dane.klientId != 0 ? QString::number(m_dane.klientId) : QString());
    m_klientNazwa->setText(klient.nazwa);
    // Line breaks in the address become ", " so it fits the single-line field.
    m_klientAdres->setText(QString(klient.adres).replace(QStringLiteral("\r\n"), QStringLiteral(", ")));
    m_klientOpis->setText(klient.opis);
    for (QLineEdit *pole : {m_klientNazwa, m_klientAdres, m_klientOpis})
        pole->setCursorPosition(0);
}

void TForm_DaneKosztorysu::UstawOK()
{
    // The client comes from m_dane, not from the read-only ID field.
    m_ok->setEnabled(DaneKosztorysuKompletne(m_nazwa->text(), m_dane.klientId, Termin(m_termin)));
}

void TForm_DaneKosztorysu::ZmienStatus(int indeks)
{
    if (indeks < 0 || indeks >= int(SlownikStatusow().size()))
        return;
    // The code is taken from SlownikStatusow at the index of the chosen row.
    const QString kod = SlownikStatusow()[size_t(indeks)].first;
    // For example, "N" to "W" with no completion date sets today, and "W" to "N" with a date asks
    // whether to clear it.
    switch (ZmianaStatusu(m_dane.status, kod, m_dane.dataZ.isValid())) {
    case SkutekZmianyStatusu::DataDzisiejsza: m_dane.dataZ = QDate::currentDate(); break;
    case SkutekZmianyStatusu::PytanieOWyzerowanie:
        if (Komunikat(QStringLiteral("Wyzerować datę zakończenia?"), IkonaPytania, PrzyciskTak | PrzyciskNie,
                      QStringLiteral("Zmiana statusu")) == WynikTak)
            m_dane.dataZ = QDate();
        break;
    case SkutekZmianyStatusu::BezZmian: break;
    }
    // The status is stored after the comparison, so the next change is judged against this one.
    m_zakonczono->setText(DataNaTekst(m_dane.dataZ));
    m_dane.status = kod;
    UstawOK();
}

void TForm_DaneKosztorysu::WybierzKlienta()
{
    if (!m_srodowisko.rama.wybor)
        return;
    const WynikWyboru wybrany = m_srodowisko.rama.wybor->wybierzKlienta(m_dane.klientId);
    // An ID of 0 from the picker keeps the previous client.
    if (wybrany.id != 0)
        m_dane.klientId = wybrany.id;
    if (m_dane.klientId != 0) {
        PokazKlienta();
        UstawOK();
    }
}

void TForm_DaneKosztorysu::WybierzPracownika()
{
    if (!m_srodowisko.rama.wybor)
        return;
    const WynikWyboru wybrany = m_srodowisko.rama.wybor->wybierzPracownika(m_dane.pracownikId);
    if (wybrany.id != 0) {
        m_dane.pracownikId = wybrany.id;
        m_dane.pracownik = wybrany.nazwa;
        m_pracownik->setText(wybrany.nazwa);
    }
    UstawOK();
}

void TForm_DaneKosztorysu::ZbierzDane()
{
    // The client name is taken from the shown field, which PokazKlienta filled.
    m_dane.nazwa = m_nazwa->text().trimmed();
    m_dane.termin = Termin(m_termin);
    m_dane.kategoria = m_kategoria->currentText().trimmed();
    m_dane.klient = m_klientNazwa->text();
}

void TForm_DaneKosztorysu::ok()
{
    ZbierzDane();
    // A new estimate is not written here; the dialog only accepts.
    if (m_dane.id != 0) {
        try {
            ZapiszZlecenie(m_srodowisko.baza, m_dane);
        } catch (const BladBazy &e) {
            // What the user typed stays in the dialog; OK may be tried again, or cancelled.
            RaportBledu(QStringLiteral("UDK.AZ.203"), e.tekst());
            return;
        }
    }
    accept();
}

bool TForm_DaneKosztorysu::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // An empty deadline starts from today once the user enters it.
    if (obiekt == m_termin && zdarzenie->type() == QEvent::FocusIn && !Termin(m_termin).isValid())
        m_termin->setDate(QDate::currentDate());
    return QDialog::eventFilter(obiekt, zdarzenie);
}
