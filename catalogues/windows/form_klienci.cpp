/*
 * Builds the clients browser on TPrzegladarka with six columns and hangs a "Dodaj wg danych GUS"
 * entry as a drop-down on the add button. That entry runs the registry dialog; once it is
 * accepted, it starts a new record with the name and address clipped to their field sizes.
 * CzytajKlienta reads one client by ID into the pick result without showing the window.
 */
#include "form_klienci.h"

#include "form_fungus.h"

#include "catalogues/gus/ustawienia_bir.h"
#include "db/srodowisko.h"
#include "util/raport_bledu.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

QList<OpisKolumny> kolumnyKlientow()
{
    OpisKolumny adres = Kolumna("ADRES", "Adres", 200);
    // The address is edited as a multi-line value but shown on a single line in the grid.
    adres.EditMask = "MEMO";
    adres.wyswietlanie = Wyswietlanie::JednaLinia;
    return {Kolumna("ID", QString(), 60, Qt::AlignHCenter),
            Kolumna("NAZWA", "Nazwa", 200),
            adres,
            Kolumna("EMAIL", "Email", 100),
            Kolumna("KONTAKT", "Kontakt", 100),
            Kolumna("OPIS", "Opis", 300)};
}

} // namespace

TForm_Klienci::TForm_Klienci(Srodowisko &srodowisko, QWidget *rodzic)
    : TPrzegladarka(srodowisko, Konfiguracja(RodzajPrzegladarki::Klienci), kolumnyKlientow(), rodzic),
      m_funGUS(new TFunGUS(CzytajUstawieniaBIR(srodowisko.plikOpcji), this))
{
    setWindowTitle(QStringLiteral("Klienci"));
    InstrukcjeKlientow(m_zbior);
    aDodajGUS = new QAction(QStringLiteral("Dodaj wg danych GUS"), this);
    aDodajGUS->setToolTip(aDodajGUS->text());
    // The GUS entry copies the add action's enabled state now and follows every later change, so
    // it is never available when adding is not.
    aDodajGUS->setEnabled(aDodaj->isEnabled());
    connect(aDodaj, &QAction::enabledChanged, aDodajGUS, &QAction::setEnabled);
    connect(aDodajGUS, &QAction::triggered, this, &TForm_Klienci::aDodajGUSExecute);
    auto *menu = new QMenu(this);
    menu->addAction(aDodajGUS);
    // If the toolbar has no tool button for the add action, no drop-down is attached.
    if (auto *przycisk = qobject_cast<QToolButton *>(m_pasek->widgetForAction(aDodaj))) {
        przycisk->setMenu(menu);
        przycisk->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

int TForm_Klienci::PokazKlientow(int tryb, int id)
{
    return otworz(QString(), tryb, id);
}

void TForm_Klienci::aDodajGUSExecute()
{
    // The dialog always opens on "Nip" with an empty number; when it is closed without "Dodaj
    // klienta", nothing is added.
    if (!m_funGUS->PokazGUS(QStringLiteral("Nip"), {}))
        return;
    // Never more than a column takes, as the editor's rows would hold it.
    auto wPolu = [this](const QString &pole, const QString &tekst) {
        const OpisPola *opis = m_zbior.pole(pole);
        // An unknown field or a size of 0 keeps the text whole. Example: rozmiar 100 and a
        // 130-character name give its first 100 characters.
        return opis && opis->rozmiar > 0 ? tekst.left(opis->rozmiar) : tekst;
    };
    const DaneKlientaGUS &gus = m_funGUS->gus();
    DodajWpis({{QStringLiteral("NAZWA"), wPolu(QStringLiteral("NAZWA"), gus.nazwa)}, {QStringLiteral("ADRES"), wPolu(QStringLiteral("ADRES"), gus.adres)}},
              QStringLiteral("UK.aDE.141"));
}

ZapytanieWykazu TForm_Klienci::zapytanie() const
{
    return ZapytanieKlientow(m_sortowanie);
}

void TForm_Klienci::CzytajKlienta(int id)
{
    // The result is reset first, so when no client has this ID it stays at its default.
    m_wybor = {};
    Dataset::PrzewijanieWstrzymane wstrzymane(m_zbior);
    const ZapytanieWykazu z = ZapytanieKlienta(id);
    try {
        // The dataset is closed before the single-client query replaces the browser's own.
        m_zbior.zamknij();
        z.ustaw(m_zbior);
        m_zbior.otworz();
        if (!m_zbior.pusty()) {
            m_wybor.id = m_zbior.wartosc(QStringLiteral("ID")).toInt();
            PrzyjmijWybor(m_wybor);
        }
    } catch (const BladBazy &e) {
        // After a database error the result is reset again, and the report carries the query's
        // lines.
        m_wybor = {};
        RaportBledu(QStringLiteral("UK.OTK.428"), e.tekst(), z.linie.join(u'\n'));
    }
    // Reached after both success and error, so the dataset is left closed either way.
    m_zbior.zamknij();
}
