/*
 * Sets up the services browser: an Lp, a name and a unit column, a text filter on the name and a
 * combo filter on the unit. Both filters feed the list query together with the browser's type code
 * and sorting.
 */
#include "form_dbuslugi.h"

#include "model_zbioru.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

QList<OpisKolumny> kolumnyUslug()
{
    OpisKolumny jm = Kolumna("JM", "Jedn. miary", 100, Qt::AlignHCenter);
    jm.EditMask = "COMBOEDIT";
    // The unit column edits through a combo filled from DB_USLUGI.JM. Its Where line starts empty,
    // and UstawOpisy fills it in with the current type's condition.
    jm.ComboItems = {"Table=DB_USLUGI", "Field=JM", "Where="};
    return {KolumnaLp(), Kolumna("NAZWA", "Nazwa", 350), jm};
}

} // namespace

TForm_DBUslugi::TForm_DBUslugi(Srodowisko &srodowisko, QWidget *rodzic)
    : TPrzegladarka(srodowisko, Konfiguracja(RodzajPrzegladarki::Uslugi), kolumnyUslug(), rodzic), m_filtrNazwa(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Usługi (Materiały/Roboty)"));
    InstrukcjeUslug(m_zbior);
    m_filtrNazwa->setPlaceholderText(QStringLiteral("Nazwa"));
    dodajEtykieteFiltra();
    dodajFiltrTekstowy(m_filtrNazwa, QStringLiteral("FiltrNazwaSzer"), 150);
    m_filtrJM = dodajFiltrJednostek(QStringLiteral("FiltrJednMiarySzer"));
}

int TForm_DBUslugi::PokazUslugi(const QString &kod, int tryb, int id)
{
    return otworz(kod, tryb, id);
}

ZapytanieWykazu TForm_DBUslugi::zapytanie() const
{
    return ZapytanieUslug(m_kodTypMR, m_filtrNazwa->text(), m_filtrJM->currentText(), m_sortowanie);
}

void TForm_DBUslugi::UstawOpisy()
{
    // The editor offers the units already used by this half.
    for (OpisKolumny &k : m_siatka->model()->kolumny())
        if (k.FieldName == u"JM")
            UstawParametrLinii(k.ComboItems, QStringLiteral("Where"), WarunekTypuMR(m_kodTypMR));
}

void TForm_DBUslugi::WyczyscFiltry()
{
    m_filtrNazwa->clear();
    wczytajJednostki(m_filtrJM);
}

std::vector<std::pair<QString, QVariant>> TForm_DBUslugi::domyslneNowego() const
{
    // A new row starts with the unit of the current row, so a run of entries in one unit needs
    // that unit typed only once.
    return {{QStringLiteral("JM"), wartoscBiezacego(QStringLiteral("JM"))}};
}
