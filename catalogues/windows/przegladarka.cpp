#include "przegladarka.h"

#include "model_zbioru.h"
#include "pole_filtra.h"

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
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString TytulAplikacji = QStringLiteral("Trambel");

QList<QKeySequence> enter(Qt::KeyboardModifiers modyfikatory = Qt::NoModifier)
{
    return {QKeySequence(modyfikatory | Qt::Key_Return), QKeySequence(modyfikatory | Qt::Key_Enter)};
}

} // namespace

TPrzegladarka::TPrzegladarka(UslugiWykazow &uslugi, KonfiguracjaPrzegladarki konfiguracja, QList<OpisKolumny> kolumny, QWidget *rodzic)
    : QDialog(rodzic), m_uslugi(uslugi), m_konfiguracja(std::move(konfiguracja)), m_zbior(uslugi.dm.baza()),
      m_siatka(new SiatkaDanych(m_zbior, std::move(kolumny), this)), m_pasek(new QToolBar(this)),
      m_sortowanie(m_konfiguracja.domyslneSortowanie)
{
    setObjectName(m_konfiguracja.klasa.mid(1));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    m_pasek->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto akcja = [this](const QString &tytul, const QString &podpowiedz = {}) {
        auto *a = new QAction(tytul, this);
        if (!podpowiedz.isEmpty())
            a->setToolTip(podpowiedz);
        addAction(a);
        return a;
    };
    aDodaj = akcja(QStringLiteral("Dodaj"), QStringLiteral("Dodaj wpis"));
    aEdytuj = akcja(QStringLiteral("Edytuj"), QStringLiteral("Edytuj wpis"));
    aUsun = akcja(QStringLiteral("Usuń"), QStringLiteral("Usuń wpis"));
    aSzukaj = akcja(QStringLiteral("Szukaj"), QStringLiteral("Szukaj (Ctrl+F)"));
    aSzukaj->setCheckable(true);
    aSzukaj2 = akcja(QStringLiteral("Szukaj"));
    aSzukaj2->setShortcut(QKeySequence::Find);
    aDrukuj = akcja(QStringLiteral("Drukuj"), QStringLiteral("Drukuj wykaz"));
    aDrukuj->setShortcut(QKeySequence::Print);
    aPrzeladuj = akcja(QStringLiteral("Przeładuj"));
    aWybor = akcja(QString());
    aKopiuj = akcja(QStringLiteral("Kopiuj"));
    aKopiuj->setShortcut(QKeySequence::Copy);
    aKlawiszEsc = akcja(QString());
    aKlawiszEsc->setShortcut(Qt::Key_Escape);
    if (!m_konfiguracja.kopiowanie) {
        removeAction(aKopiuj);
        aKopiuj->setEnabled(false);
    } else {
        m_siatka->widok()->addAction(aKopiuj);
    }
    if (m_konfiguracja.skrotyZawsze) {
        aDodaj->setShortcut(Qt::Key_Insert);
        aUsun->setShortcut(Qt::CTRL | Qt::Key_Delete);
    }

    m_pasek->addAction(aDodaj);
    m_pasek->addAction(aEdytuj);
    m_pasek->addAction(aUsun);
    m_pasek->addSeparator();
    m_pasek->addAction(aSzukaj);
    m_pasek->addAction(aDrukuj);
    m_pasek->addAction(aPrzeladuj);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(m_pasek);
    uklad->addWidget(m_siatka, 1);

    connect(aDodaj, &QAction::triggered, this, &TPrzegladarka::aDodajExecute);
    connect(aEdytuj, &QAction::triggered, this, &TPrzegladarka::aEdytujExecute);
    connect(aUsun, &QAction::triggered, this, &TPrzegladarka::aUsunExecute);
    connect(aDrukuj, &QAction::triggered, this, &TPrzegladarka::aDrukujExecute);
    connect(aPrzeladuj, &QAction::triggered, this, &TPrzegladarka::aPrzeladujExecute);
    connect(aWybor, &QAction::triggered, this, &TPrzegladarka::aWyborExecute);
    connect(aKopiuj, &QAction::triggered, m_siatka, &SiatkaDanych::kopiuj);
    connect(aKlawiszEsc, &QAction::triggered, this, &TPrzegladarka::aKlawiszEscExecute);
    connect(aSzukaj, &QAction::toggled, this, [this](bool widoczne) {
        if (widoczne)
            m_siatka->pokazSzukanie();
        else
            m_siatka->ukryjSzukanie();
    });
    connect(aSzukaj2, &QAction::triggered, this, [this] {
        aSzukaj->setChecked(true);
        m_siatka->pokazSzukanie();
    });
    connect(m_siatka, &SiatkaDanych::szukanieZamkniete, this, [this] {
        aSzukaj->setChecked(false);
        UstawAkcjeKatalogu();
    });
    connect(m_siatka, &SiatkaDanych::naglowekDwuklik, this, &TPrzegladarka::naglowekDwuklik);
    connect(m_siatka, &SiatkaDanych::wierszDwuklik, this, &TPrzegladarka::wierszDwuklik);
    connect(m_siatka, &SiatkaDanych::fokusZmieniony, this, &TPrzegladarka::UstawAkcjeKatalogu);

    m_timerFiltra.setSingleShot(true);
    m_timerFiltra.setInterval(500);
    connect(&m_timerFiltra, &QTimer::timeout, this, &TPrzegladarka::OdswiezKatalog);
    m_zbior.poPrzewinieciu = [this] { poPrzewinieciu(); };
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
    if (!kluczSzerokosci.isEmpty())
        m_filtry.emplace_back(kluczSzerokosci, pole);
}

PoleFiltra *TPrzegladarka::dodajFiltrTekstowy(QLineEdit *pole, const QString &kluczSzerokosci, int szerokosc)
{
    pole->setClearButtonEnabled(true);
    connect(pole, &QLineEdit::textChanged, &m_timerFiltra, qOverload<>(&QTimer::start));
    connect(pole, &QLineEdit::returnPressed, this, &TPrzegladarka::odswiezTeraz);
    auto *filtr = new PoleFiltra(pole, szerokosc, m_pasek);
    dodajFiltr(filtr, kluczSzerokosci);
    return filtr;
}

QComboBox *TPrzegladarka::dodajFiltrJednostek(const QString &kluczSzerokosci)
{
    auto *filtr = new QComboBox;
    filtr->setEditable(true);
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
    m_uslugi.dm.BudujListeNiepowtarzalnychWartosci(QStringLiteral("DB_USLUGI"), QStringLiteral("JM"), jednostki, WarunekTypuMR(m_kodTypMR));
    filtr->clear();
    filtr->addItems(jednostki);
    filtr->setCurrentIndex(-1);
    filtr->setEditText(QString());
}

void TPrzegladarka::odswiezTeraz()
{
    m_timerFiltra.stop();
    OdswiezKatalog();
    m_siatka->widok()->setFocus();
}

int TPrzegladarka::otworz(const QString &kod, int tryb, int id)
{
    m_kodTypMR = kod;
    m_trybOkna = tryb;
    m_idStartowe = id;
    UstawOpisy();
    WyczyscFiltry();

    {
        const StrazKursora kursor;
        m_wybor = {};
        OdswiezKatalog();
        ZnajdzRekord(m_zbior, QStringLiteral("ID"), m_idStartowe, true);
        m_siatka->pokazBiezacy();
        m_siatka->widok()->setFocus();
        QTimer::singleShot(10, m_siatka, &SiatkaDanych::ustawWysokoscWierszy);
        UstawAkcjeKatalogu();
    }
    m_otwarte = true;
    // The window that opened this one is active again afterwards, whatever the window
    // manager does.
    const QPointer<QWidget> poprzednie = QApplication::activeWindow();
    exec();
    if (poprzednie)
        poprzednie->activateWindow();
    return m_wybor.id;
}

void TPrzegladarka::done(int wynik)
{
    if (m_otwarte) {
        m_otwarte = false;
        m_timerFiltra.stop();
        m_siatka->ukryjSzukanie();
        m_zbior.zamknij();
        m_siatka->przeladuj();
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

bool TPrzegladarka::wiersz() const
{
    return biezaceId() != 0;
}

int TPrzegladarka::biezaceId() const
{
    return m_zbior.otwarty() ? m_zbior.wartosc(QStringLiteral("ID")).toInt() : 0;
}

void TPrzegladarka::OdswiezKatalog()
{
    {
        Dataset::PrzewijanieWstrzymane wstrzymane(m_zbior);
        try {
            m_zbior.zamknij();
            zapytanie().ustaw(m_zbior);
            m_zbior.otworz();
        } catch (const BladBazy &e) {
            m_zbior.zamknij();
            RaportBledu(m_konfiguracja.tagi.otworz, e.tekst(), m_zbior.selectSql.join(u'\n'));
        }
        m_siatka->przeladuj();
        m_siatka->pokazSortowanie(m_sortowanie);
    }
    poPrzewinieciu();
}

void TPrzegladarka::poPrzewinieciu()
{
    m_siatka->pokazBiezacy();
    UstawAkcjeKatalogu();
}

void TPrzegladarka::UstawAkcjeKatalogu()
{
    const bool otwarty = m_zbior.otwarty();
    const bool jest = wiersz();
    const bool wybor = m_trybOkna == Wybor;
    const bool fokus = m_siatka->widok()->hasFocus();
    const bool skroty = m_konfiguracja.skrotyZawsze || fokus;

    aDodaj->setEnabled(otwarty);
    aEdytuj->setEnabled(jest);
    aUsun->setEnabled(moznaUsunac());
    aDrukuj->setEnabled(jest);
    aWybor->setEnabled(jest && wybor && skroty);
    aKopiuj->setEnabled(m_konfiguracja.kopiowanie && (m_konfiguracja.skrotyZawsze || (jest && fokus)));
    // Away from the grid, Ins, Enter and Ctrl+Del are ordinary keys of the focused field.
    aEdytuj->setShortcuts(skroty ? enter(wybor ? Qt::ControlModifier : Qt::NoModifier) : QList<QKeySequence>());
    aWybor->setShortcuts(wybor ? enter() : QList<QKeySequence>());
    if (!m_konfiguracja.skrotyZawsze) {
        aDodaj->setShortcut(fokus ? QKeySequence(Qt::Key_Insert) : QKeySequence());
        aUsun->setShortcut(fokus ? QKeySequence(Qt::CTRL | Qt::Key_Delete) : QKeySequence());
    }
}

void TPrzegladarka::EdytujWpis()
{
    UslugiEdytora uslugi{m_uslugi.dm, m_uslugi.wybor};
    ::EdytujRekord(m_siatka->zrodloEdycji(), tytulEdycji(), kodEdycji(), uslugi, this);
    m_siatka->przeladuj();
    m_siatka->pokazSortowanie(m_sortowanie);
    m_siatka->widok()->setFocus();
    UstawAkcjeKatalogu();
}

void TPrzegladarka::aDodajExecute()
{
    try {
        const auto domyslne = domyslneNowego();
        m_siatka->widok()->setFocus();
        m_zbior.dolacz();
        for (const auto &[pole, wartosc] : domyslne)
            m_zbior.ustawWartosc(pole, wartosc);
        EdytujWpis();
    } catch (const BladBazy &e) {
        m_zbior.anuluj();
        RaportBledu(m_konfiguracja.tagi.dodaj, e.tekst());
    }
}

void TPrzegladarka::aEdytujExecute()
{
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
        m_uslugi.dm.UsunRekord(m_konfiguracja.tabela, m_zbior, m_konfiguracja.poleNazwy, true);
        // Also after a refusal or a row another workstation deleted: show what is there.
        OtworzTabele(m_zbior, 0);
    } catch (const BladBazy &e) {
        RaportBledu(m_konfiguracja.tagi.usun, e.tekst());
    }
    m_siatka->przeladuj();
    m_siatka->pokazSortowanie(m_sortowanie);
    UstawAkcjeKatalogu();
}

void TPrzegladarka::aDrukujExecute()
{
    Wydruk wydruk;
    wydruk.tytul = QStringList{TytulAplikacji + QStringLiteral(" - ") + tytulWydruku()};
    wydruk.nazwaZadania = nazwaZadania();
    wydruk.tabela = m_siatka->tabelaWydruku();
    DrukujWykaz(this, wydruk);
}

void TPrzegladarka::aPrzeladujExecute()
{
    OtworzTabele(m_zbior, 0);
    m_siatka->przeladuj();
    m_siatka->pokazSortowanie(m_sortowanie);
    UstawAkcjeKatalogu();
}

void TPrzegladarka::aWyborExecute()
{
    if (!wiersz())
        return;
    m_wybor = {};
    m_wybor.id = biezaceId();
    PrzyjmijWybor(m_wybor);
    accept();
}

void TPrzegladarka::aKlawiszEscExecute()
{
    if (m_siatka->poleSzukania()->hasFocus())
        m_siatka->ukryjSzukanie();
    else if (m_trybOkna == Wybor)
        reject();
}

void TPrzegladarka::naglowekDwuklik(int kolumna)
{
    if (kolumna == 0 && !m_konfiguracja.sortujPierwsza)
        return;
    const QString nowe = NoweSortowanie(m_sortowanie, m_siatka->model()->kolumny()[kolumna].FieldName);
    try {
        if (UstawSortowanie(m_zbior, nowe))
            m_sortowanie = nowe;
    } catch (const BladBazy &e) {
        m_zbior.zamknij();
        RaportBledu(m_konfiguracja.tagi.otworz, e.tekst(), m_zbior.selectSql.join(u'\n'));
    }
    m_siatka->przeladuj();
    m_siatka->pokazSortowanie(m_sortowanie);
    UstawAkcjeKatalogu();
}

void TPrzegladarka::wierszDwuklik()
{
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
    const PlikIni &ini = m_uslugi.ini;
    const QString &sekcja = m_konfiguracja.klasa;
    // Until the user sizes it, the window shows its tool bar and all its columns.
    int kolumny = 40;
    for (const OpisKolumny &k : m_siatka->model()->kolumny())
        kolumny += k.ukryta ? 0 : k.szerokosc;
    const int szerokosc = std::min(1100, std::max({640, kolumny, m_pasek->sizeHint().width()}));
    const PolozenieOkna p = CzytajPolozenieOkna(ini, sekcja, {x(), y(), szerokosc, 520, 0}, false, false);
    resize(p.width, p.height);
    // A stored sort must name one of the columns; anything else falls back to the default.
    const QString sortowanie = ini.czytajTekst(sekcja, QStringLiteral("OrderBy"), m_konfiguracja.domyslneSortowanie);
    const bool znane = PoprawneSortowanie(sortowanie) && m_siatka->model()->kolumnaPola(CzytajSortowanie(sortowanie).pole) >= 0;
    m_sortowanie = znane ? sortowanie.trimmed() : m_konfiguracja.domyslneSortowanie;
    for (const auto &[klucz, pole] : m_filtry)
        pole->ustawSzerokosc(ini.czytajLiczbe(sekcja, klucz, pole->szerokosc()));
    m_siatka->czytajUklad(ini, sekcjaSiatki());
}

void TPrzegladarka::zapiszUstawienia()
{
    PlikIni &ini = m_uslugi.ini;
    PlikIni::Partia partia(ini);
    const QString &sekcja = m_konfiguracja.klasa;
    ZapiszPolozenieOkna(ini, sekcja, {x(), y(), width(), height(), 0}, false, false);
    ini.zapiszTekst(sekcja, QStringLiteral("OrderBy"), m_sortowanie);
    for (const auto &[klucz, pole] : m_filtry)
        ini.zapiszLiczbe(sekcja, klucz, pole->szerokosc());
    m_siatka->zapiszUklad(ini, sekcjaSiatki());
}
