/*
 * Price-list browser built on TPrzegladarka for the half of the catalogue given by m_kodTypMR.
 * kolumnyCennika declares the grid, whose material/work and supplier columns are relations with
 * lookup lists. The constructor adds three filters: a name text box, a supplier picked through a
 * chooser, and a unit combo. zapytanie hands the filter values and sort order to ZapytanieCennika;
 * UstawOpisy relabels filters and headers for the type and narrows the relation lists;
 * WyczyscFiltry resets all three.
 */
#include "form_dbcennik.h"

#include "model_zbioru.h"
#include "pole_filtra.h"

#include "db/srodowisko.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

namespace {

QList<OpisKolumny> kolumnyCennika()
{
    // The grid shows USLUGA_NAZWA while the editor picks from DB_USLUGI's NAZWA; the empty header
    // is filled in by UstawOpisy for the current type.
    OpisKolumny usluga = Kolumna("USLUGA_ID", QString(), 350);
    usluga.EditMask = "RELATION";
    usluga.ComboItems = {"Table=DB_USLUGI", "Field=NAZWA"};
    usluga.poleWyswietlane = "USLUGA_NAZWA";
    OpisKolumny dostawca = Kolumna("DOSTAWCA_ID", QString(), 150);
    dostawca.EditMask = "RELATION";
    dostawca.ComboItems = {"Table=DB_DOSTAWCY", "Field=NAZWA"};
    dostawca.poleWyswietlane = "DOSTAWCA_NAZWA";
    OpisKolumny cena = Kolumna("CENA", "Cena", 100, Qt::AlignRight);
    cena.wyswietlanie = Wyswietlanie::Kwota;
    // The unit is shown but cannot be edited.
    OpisKolumny jm = Kolumna("USLUGA_JM", "Jedn. miary", 80, Qt::AlignHCenter);
    jm.EditMask = "READONLY";
    return {KolumnaLp(), usluga, dostawca, cena, jm};
}

QString dostawcaKodu(const QString &kod)
{
    // The supplier label is one of the two texts, chosen by kod through PoKodzie.
    return PoKodzie(kod, QStringLiteral("Hurtownia"), QStringLiteral("Wykonawca"));
}

} // namespace

TForm_DBCennik::TForm_DBCennik(Srodowisko &srodowisko, QWidget *rodzic)
    : TPrzegladarka(srodowisko, Konfiguracja(RodzajPrzegladarki::Cennik), kolumnyCennika(), rodzic), m_filtrUsluga(new QLineEdit),
      m_filtrDostawca(new FiltrWyboru)
{
    setWindowTitle(QStringLiteral("Cennik materiałów/robót"));
    InstrukcjeCennika(m_zbior);
    dodajEtykieteFiltra();
    dodajFiltrTekstowy(m_filtrUsluga, QStringLiteral("FiltrUslugaSzer"), 150);
    // Unlike the name box, the supplier filter gets no settings key, so its width of 150 is fixed.
    dodajFiltr(new PoleFiltra(m_filtrDostawca, 150, m_pasek), QString());
    m_filtrJM = dodajFiltrJednostek(QStringLiteral("FiltrJMSzer"));
    // Picking opens the chooser; clearing the filter requeries at once.
    connect(m_filtrDostawca, &FiltrWyboru::wybierz, this, &TForm_DBCennik::wybierzDostawce);
    connect(m_filtrDostawca, &FiltrWyboru::wyczyszczono, this, &TForm_DBCennik::odswiezTeraz);
}

int TForm_DBCennik::PokazCennik(const QString &kod, int tryb, int id)
{
    return otworz(kod, tryb, id);
}

ZapytanieWykazu TForm_DBCennik::zapytanie() const
{
    // Filter values go in this order: supplier id, unit text, name text.
    return ZapytanieCennika(m_kodTypMR, {m_filtrDostawca->id(), m_filtrJM->currentText(), m_filtrUsluga->text()}, m_sortowanie);
}

void TForm_DBCennik::UstawOpisy()
{
    const QString t = TypMRNaTekst(m_kodTypMR);
    m_filtrUsluga->setPlaceholderText(t);
    m_filtrUsluga->setToolTip(t);
    m_filtrDostawca->ustawOpis(dostawcaKodu(m_kodTypMR));
    QList<OpisKolumny> &kolumny = m_siatka->model()->kolumny();
    // The editor's lists offer only this half of the materials/works and suppliers.
    for (OpisKolumny &k : kolumny) {
        if (k.FieldName == u"USLUGA_ID") {
            k.Header = t;
            // The lists' Where line is replaced with the type's condition, so it stays correct
            // when the type changes.
            UstawParametrLinii(k.ComboItems, QStringLiteral("Where"), WarunekTypuMR(m_kodTypMR));
        } else if (k.FieldName == u"DOSTAWCA_ID") {
            k.Header = dostawcaKodu(m_kodTypMR);
            UstawParametrLinii(k.ComboItems, QStringLiteral("Where"), WarunekTypuMR(m_kodTypMR));
        }
    }
    // Signals every column header, so the view rereads the new titles.
    emit m_siatka->model()->headerDataChanged(Qt::Horizontal, 0, int(kolumny.size()) - 1);
}

void TForm_DBCennik::WyczyscFiltry()
{
    // Id 0 with an empty name clears the supplier filter.
    m_filtrDostawca->ustaw(0, QString());
    m_filtrUsluga->clear();
    // Reloads the unit list into the combo, which also clears its choice.
    wczytajJednostki(m_filtrJM);
}

// The new row's USLUGA_ID is copied from the current row.
std::vector<std::pair<QString, QVariant>> TForm_DBCennik::domyslneNowego() const
{
    // Several prices of one material are added without choosing it again.
    return {{QStringLiteral("USLUGA_ID"), wartoscBiezacego(QStringLiteral("USLUGA_ID"))}};
}

void TForm_DBCennik::wybierzDostawce()
{
    DostawcaWyboru *wybor = m_srodowisko.rama.wybor;
    // With no chooser available the filter is left as it is.
    if (!wybor)
        return;
    // The current supplier id is passed so the chooser can start on it.
    const WynikWyboru wynik = wybor->wybierzDostawce(m_kodTypMR, m_filtrDostawca->id());
    // Id 0 means nothing was chosen; the filter and the list stay unchanged.
    if (wynik.id == 0)
        return;
    m_filtrDostawca->ustaw(wynik.id, wynik.nazwa);
    odswiezTeraz();
}
