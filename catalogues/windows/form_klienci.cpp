#include "form_klienci.h"

#include "util/raport_bledu.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

QList<OpisKolumny> kolumnyKlientow()
{
    OpisKolumny adres = Kolumna("ADRES", "Adres", 200);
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
    : TPrzegladarka(srodowisko, Konfiguracja(RodzajPrzegladarki::Klienci), kolumnyKlientow(), rodzic)
{
    setWindowTitle(QStringLiteral("Klienci"));
    InstrukcjeKlientow(m_zbior);
    // The registry lookup comes with the registry client; until then it stays disabled.
    aDodajGUS = new QAction(QStringLiteral("Dodaj wg danych GUS"), this);
    aDodajGUS->setToolTip(aDodajGUS->text());
    aDodajGUS->setEnabled(false);
    auto *menu = new QMenu(this);
    menu->addAction(aDodajGUS);
    if (auto *przycisk = qobject_cast<QToolButton *>(m_pasek->widgetForAction(aDodaj))) {
        przycisk->setMenu(menu);
        przycisk->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

int TForm_Klienci::PokazKlientow(int tryb, int id)
{
    return otworz(QString(), tryb, id);
}

ZapytanieWykazu TForm_Klienci::zapytanie() const
{
    return ZapytanieKlientow(m_sortowanie);
}

void TForm_Klienci::CzytajKlienta(int id)
{
    m_wybor = {};
    Dataset::PrzewijanieWstrzymane wstrzymane(m_zbior);
    const ZapytanieWykazu z = ZapytanieKlienta(id);
    try {
        m_zbior.zamknij();
        z.ustaw(m_zbior);
        m_zbior.otworz();
        if (!m_zbior.pusty()) {
            m_wybor.id = m_zbior.wartosc(QStringLiteral("ID")).toInt();
            PrzyjmijWybor(m_wybor);
        }
    } catch (const BladBazy &e) {
        m_wybor = {};
        RaportBledu(QStringLiteral("UK.OTK.428"), e.tekst(), z.linie.join(u'\n'));
    }
    m_zbior.zamknij();
}
