#include "form_dbuslugi.h"

#include "model_zbioru.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

KonfiguracjaPrzegladarki konfiguracja()
{
    return {.klasa = "TForm_DBUslugi",
            .tabela = "DB_USLUGI",
            .poleNazwy = "NAZWA",
            .domyslneSortowanie = "NAZWA",
            .tagi = {"UDBU.aDE.139", "UDBU.aEE.155", "UDBU.aUE.172", "UDBU.OTM.299"}};
}

QList<OpisKolumny> kolumnyUslug()
{
    OpisKolumny jm = Kolumna("JM", "Jedn. miary", 100, Qt::AlignHCenter);
    jm.EditMask = "COMBOEDIT";
    jm.ComboItems = {"Table=DB_USLUGI", "Field=JM", "Where="};
    return {KolumnaLp(), Kolumna("NAZWA", "Nazwa", 350), jm};
}

} // namespace

TForm_DBUslugi::TForm_DBUslugi(UslugiWykazow &uslugi, QWidget *rodzic)
    : TPrzegladarka(uslugi, konfiguracja(), kolumnyUslug(), rodzic), m_filtrNazwa(new QLineEdit)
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
    setWindowTitle(PoKodzie(m_kodTypMR, QStringLiteral("Materiały"), QStringLiteral("Roboty")));
    // The editor offers the units already used by this half.
    for (OpisKolumny &k : m_siatka->model()->kolumny())
        if (k.FieldName == u"JM")
            UstawParametrLinii(k.ComboItems, QStringLiteral("Where"), WarunekTypuMR(m_kodTypMR));
}

void TForm_DBUslugi::WyczyscFiltry()
{
    m_filtrNazwa->clear();
    wczytajJednostki(m_filtrJM);
    m_timerFiltra.stop();
}

std::vector<std::pair<QString, QVariant>> TForm_DBUslugi::domyslneNowego() const
{
    const QVariant jm = m_zbior.pusty() ? QVariant() : m_zbior.wartosc(QStringLiteral("JM"));
    return {{QStringLiteral("JM"), jm}, {QStringLiteral("TYPMR"), m_kodTypMR}};
}

QString TForm_DBUslugi::tytulEdycji() const
{
    return QStringLiteral("Edycja danych ") + PoKodzie(m_kodTypMR, QStringLiteral("materiału"), QStringLiteral("roboty"));
}

void TForm_DBUslugi::PrzyjmijWybor(WynikWyboru &wynik) const
{
    wynik.nazwa = m_zbior.wartosc(QStringLiteral("NAZWA")).toString();
    wynik.jm = m_zbior.wartosc(QStringLiteral("JM")).toString();
}

QString TForm_DBUslugi::tytulWydruku() const
{
    return PoKodzie(m_kodTypMR, QStringLiteral("Wykaz Materiałów"), QStringLiteral("Wykaz Robót"));
}

QString TForm_DBUslugi::nazwaZadania() const
{
    return PoKodzie(m_kodTypMR, QStringLiteral("WykazMaterialow"), QStringLiteral("WykazRobot"));
}
