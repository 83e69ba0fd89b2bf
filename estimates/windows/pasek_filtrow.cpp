/*
 * Builds the estimate list's filter widgets on its tool bar. filtry() copies their state into a
 * FiltryListy, and ustaw() puts one back with this object's signals blocked. The bar sends two
 * kinds of change signal. zmienionoWpisywany covers edits made in steps: the name text, the two
 * dates and their check boxes; the list waits for a pause before it refreshes. zmieniono covers
 * single choices: Enter in the name field, the date kind, the status buttons, closing the category
 * filter, and picking or clearing a client or employee. The widths of the four fields are read
 * from and written to the options file.
 */
#include "pasek_filtrow.h"

#include "filtr_kategorii.h"

#include "catalogues/windows/pole_filtra.h"
#include "db/srodowisko.h"
#include "util/plik_ini.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

struct OpisRodzaju {
    RodzajDaty rodzaj;
    const char *tytul;
};
// The order here is the order of the date-kind menu's actions. ustawRodzajDaty matches them by
// index.
const OpisRodzaju RodzajeDat[] = {
    {RodzajDaty::Utworzono, "Utworzono"}, {RodzajDaty::Zakonczono, "Zakończono"}, {RodzajDaty::Termin, "Termin"}};

struct OpisStatusu {
    const char *kod;
    const char *podpowiedz;
};
// The order matches m_statusy: index 0 is N, 1 is W and 2 is A, both in filtry() and in ustaw().
const OpisStatusu Statusy[] = {{"N", "Nowe"}, {"W", "Wykonane"}, {"A", "Anulowane"}};

QDateEdit *PoleDaty(const QString &nazwa, const QString &podpowiedz)
{
    // A date field with a calendar popup, shown as day.month.year.
    auto *pole = new QDateEdit;
    pole->setObjectName(nazwa);
    pole->setCalendarPopup(true);
    pole->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    pole->setToolTip(podpowiedz);
    return pole;
}

QCheckBox *PoleWyboruDaty(const QString &nazwa, const QString &podpowiedz)
{
    auto *pole = new QCheckBox;
    pole->setObjectName(nazwa);
    pole->setToolTip(podpowiedz);
    return pole;
}

} // namespace

PasekFiltrow::PasekFiltrow(Srodowisko &srodowisko, QToolBar *pasek)
    : QObject(pasek), m_srodowisko(srodowisko), m_klient(new FiltrWyboru), m_nazwa(new QLineEdit), m_rodzajDaty(new QToolButton),
      m_dataOdWlaczona(PoleWyboruDaty(QStringLiteral("chkDataOd"), QStringLiteral("Data / Data od"))),
      m_dataOd(PoleDaty(QStringLiteral("dtDataOd"), QStringLiteral("Data / Data od"))),
      m_dataDoWlaczona(PoleWyboruDaty(QStringLiteral("chkDataDo"), QStringLiteral("Data do"))),
      m_dataDo(PoleDaty(QStringLiteral("dtDataDo"), QStringLiteral("Data do"))), m_kategorie(new FiltrKategorii),
      m_pracownik(new FiltrWyboru)
{
    m_klient->setObjectName(QStringLiteral("FiltrKlient"));
    m_klient->ustawOpis(QStringLiteral("Klient"));
    m_pracownik->setObjectName(QStringLiteral("FiltrPracownik"));
    m_pracownik->ustawOpis(QStringLiteral("Pracownik"));
    m_nazwa->setObjectName(QStringLiteral("FiltrNazwa"));
    m_nazwa->setPlaceholderText(QStringLiteral("Nazwa"));
    m_nazwa->setToolTip(QStringLiteral("Nazwa"));
    m_nazwa->setClearButtonEnabled(true);
    m_kategorie->setObjectName(QStringLiteral("FiltrKategoria"));

    m_rodzajDaty->setObjectName(QStringLiteral("btnRodzajDaty"));
    m_rodzajDaty->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_rodzajDaty);
    auto *grupa = new QActionGroup(menu);
    for (const OpisRodzaju &r : RodzajeDat) {
        QAction *a = menu->addAction(QString::fromUtf8(r.tytul));
        a->setCheckable(true);
        grupa->addAction(a);
        // A date-kind change refreshes at once only while the start date is on. Otherwise it sends
        // no signal.
        connect(a, &QAction::triggered, this, [this, rodzaj = r.rodzaj] {
            ustawRodzajDaty(rodzaj);
            if (m_dataOdWlaczona->isChecked())
                emit zmieniono();
        });
    }
    m_rodzajDaty->setMenu(menu);
    // Sets the button text and the checked menu item before the bar is shown.
    ustawRodzajDaty(RodzajDaty::Utworzono);

    // These widths are the defaults. czytajSzerokosci replaces them with the widths stored in the
    // options file.
    auto *klient = new PoleFiltra(m_klient, 150);
    auto *nazwa = new PoleFiltra(m_nazwa, 150);
    auto *kategorie = new PoleFiltra(m_kategorie, 120);
    auto *pracownik = new PoleFiltra(m_pracownik, 150);
    // The tool bar would stretch them; their width is the user's.
    for (PoleFiltra *pole : {klient, nazwa, kategorie, pracownik})
        pole->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The options-file key for each field's width.
    m_szerokosci = {
        {{"FiltrKlientSzer", klient}, {"FiltrNazwaSzer", nazwa}, {"FiltrKategoriaSzer", kategorie}, {"FiltrPracownikSzer", pracownik}}};
    pasek->addWidget(klient);
    pasek->addWidget(nazwa);
    pasek->addWidget(m_rodzajDaty);
    pasek->addWidget(m_dataOdWlaczona);
    pasek->addWidget(m_dataOd);
    pasek->addWidget(new QLabel(QStringLiteral("÷")));
    pasek->addWidget(m_dataDoWlaczona);
    pasek->addWidget(m_dataDo);
    pasek->addWidget(kategorie);
    // One checkable button per status, labelled with its code. A click refreshes at once.
    for (size_t i = 0; i < m_statusy.size(); ++i) {
        auto *przycisk = new QToolButton;
        przycisk->setObjectName(QStringLiteral("btnStatus") + QString::fromLatin1(Statusy[i].kod));
        przycisk->setText(QString::fromLatin1(Statusy[i].kod));
        przycisk->setToolTip(QString::fromUtf8(Statusy[i].podpowiedz));
        przycisk->setCheckable(true);
        przycisk->setAutoRaise(true);
        connect(przycisk, &QToolButton::clicked, this, &PasekFiltrow::zmieniono);
        m_statusy[i] = przycisk;
        pasek->addWidget(przycisk);
    }
    pasek->addWidget(pracownik);

    connect(m_nazwa, &QLineEdit::textChanged, this, &PasekFiltrow::zmienionoWpisywany);
    connect(m_nazwa, &QLineEdit::returnPressed, this, &PasekFiltrow::zmieniono);
    for (QDateEdit *data : {m_dataOd, m_dataDo})
        connect(data, &QDateEdit::dateChanged, this, &PasekFiltrow::zmienionoWpisywany);
    for (QCheckBox *pole : {m_dataOdWlaczona, m_dataDoWlaczona})
        connect(pole, &QCheckBox::toggled, this, [this] {
            ustawDostepnoscDatyDo();
            emit zmienionoWpisywany();
        });
    connect(m_kategorie, &FiltrKategorii::zamknieto, this, &PasekFiltrow::zmieniono);
    connect(m_klient, &FiltrWyboru::wybierz, this, [this] { wybierz(m_klient, true); });
    connect(m_pracownik, &FiltrWyboru::wybierz, this, [this] { wybierz(m_pracownik, false); });
    for (FiltrWyboru *filtr : {m_klient, m_pracownik})
        connect(filtr, &FiltrWyboru::wyczyszczono, this, &PasekFiltrow::zmieniono);
    ustawDostepnoscDatyDo();
}

FiltryListy PasekFiltrow::filtry() const
{
    FiltryListy f;
    f.klientId = m_klient->id();
    f.klientNazwa = m_klient->tekst();
    f.pracownikId = m_pracownik->id();
    f.pracownikNazwisko = m_pracownik->tekst();
    f.nazwa = m_nazwa->text();
    f.rodzajDaty = m_rodzaj;
    f.dataOdWlaczona = m_dataOdWlaczona->isChecked();
    f.dataOd = m_dataOd->date();
    f.dataDoWlaczona = m_dataDoWlaczona->isChecked();
    f.dataDo = m_dataDo->date();
    f.kategorie = m_kategorie->zaznaczone();
    f.statusN = m_statusy[0]->isChecked();
    f.statusW = m_statusy[1]->isChecked();
    f.statusA = m_statusy[2]->isChecked();
    return f;
}

void PasekFiltrow::DomyslneFiltry(const Sesja &sesja, const QStringList &kategorie)
{
    // Starts from the current state, then applies the session's defaults for today's date.
    FiltryListy f = filtry();
    ::DomyslneFiltry(f, sesja, QDate::currentDate());
    {
        // The categories are replaced without signals. ustaw then selects the default ones.
        const QSignalBlocker blokada(this);
        m_kategorie->ustawKategorie(kategorie);
    }
    ustaw(f);
}

void PasekFiltrow::ustaw(const FiltryListy &f)
{
    // Nothing of this is the user's change.
    const QSignalBlocker blokada(this);
    m_klient->ustaw(f.klientId, f.klientNazwa);
    m_pracownik->ustaw(f.pracownikId, f.pracownikNazwisko);
    m_nazwa->setText(f.nazwa);
    ustawRodzajDaty(f.rodzajDaty);
    m_dataOdWlaczona->setChecked(f.dataOdWlaczona);
    m_dataOd->setDate(f.dataOd);
    m_dataDoWlaczona->setChecked(f.dataDoWlaczona);
    m_dataDo->setDate(f.dataDo);
    m_kategorie->zaznacz(f.kategorie);
    m_statusy[0]->setChecked(f.statusN);
    m_statusy[1]->setChecked(f.statusW);
    m_statusy[2]->setChecked(f.statusA);
    ustawDostepnoscDatyDo();
}

void PasekFiltrow::czytajSzerokosci(const PlikIni &ini, const QString &sekcja)
{
    for (const auto &[klucz, pole] : m_szerokosci)
        pole->ustawSzerokosc(ini.czytajLiczbe(sekcja, QString::fromLatin1(klucz), pole->szerokosc()));
}

void PasekFiltrow::zapiszSzerokosci(PlikIni &ini, const QString &sekcja) const
{
    for (const auto &[klucz, pole] : m_szerokosci)
        ini.zapiszLiczbe(sekcja, QString::fromLatin1(klucz), pole->szerokosc());
}

void PasekFiltrow::ustawRodzajDaty(RodzajDaty rodzaj)
{
    m_rodzaj = rodzaj;
    for (const OpisRodzaju &r : RodzajeDat)
        if (r.rodzaj == rodzaj)
            m_rodzajDaty->setText(QString::fromUtf8(r.tytul) + u':');
    const QList<QAction *> akcje = m_rodzajDaty->menu()->actions();
    for (int i = 0; i < akcje.size(); ++i)
        akcje[i]->setChecked(RodzajeDat[i].rodzaj == rodzaj);
}

void PasekFiltrow::ustawDostepnoscDatyDo()
{
    // The "to" check box works only while "from" is on, and the "to" date only while both are on.
    // For example, with "from" on and "to" off, the "to" date field is disabled.
    const bool od = m_dataOdWlaczona->isChecked();
    m_dataDoWlaczona->setEnabled(od);
    m_dataDo->setEnabled(od && m_dataDoWlaczona->isChecked());
    m_dataOd->setEnabled(od);
}

void PasekFiltrow::wybierz(FiltrWyboru *filtr, bool klient)
{
    DostawcaWyboru *wybor = m_srodowisko.rama.wybor;
    if (!wybor)
        return;
    // The pick window opens on the filter's current ID. A result with ID 0 leaves the filter as it
    // is, but zmieniono is still sent. With no pick provider, nothing happens and no signal is
    // sent.
    const WynikWyboru wybrany = klient ? wybor->wybierzKlienta(filtr->id()) : wybor->wybierzPracownika(filtr->id());
    if (wybrany.id != 0)
        filtr->ustaw(wybrany.id, wybrany.nazwa);
    emit zmieniono();
}
