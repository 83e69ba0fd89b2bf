#include "form_dbdostawcy.h"

#include <QLineEdit>

namespace {

KonfiguracjaPrzegladarki konfiguracja()
{
    return {.klasa = "TForm_DBDostawcy",
            .tabela = "DB_DOSTAWCY",
            .poleNazwy = "NAZWA",
            .domyslneSortowanie = "NAZWA",
            .tagi = {"UDBD.aDE.135", "UDBD.aEE.151", "UDBD.aUE.168", "UDBD.OTH.293"}};
}

} // namespace

TForm_DBDostawcy::TForm_DBDostawcy(UslugiWykazow &uslugi, QWidget *rodzic)
    : TPrzegladarka(uslugi, konfiguracja(), {KolumnaLp(), Kolumna(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 350)}, rodzic),
      m_filtrNazwa(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Dostawcy (Hurtownie/Wykonawcy)"));
    InstrukcjeDostawcow(m_zbior);
    m_filtrNazwa->setPlaceholderText(QStringLiteral("Nazwa"));
    dodajEtykieteFiltra();
    dodajFiltrTekstowy(m_filtrNazwa, QStringLiteral("FiltrNazwaSzer"), 150);
}

int TForm_DBDostawcy::PokazDostawcow(const QString &kod, int tryb, int id)
{
    return otworz(kod, tryb, id);
}

ZapytanieWykazu TForm_DBDostawcy::zapytanie() const
{
    return ZapytanieDostawcow(m_kodTypMR, m_filtrNazwa->text(), m_sortowanie);
}

void TForm_DBDostawcy::UstawOpisy()
{
    setWindowTitle(PoKodzie(m_kodTypMR, QStringLiteral("Hurtownie"), QStringLiteral("Wykonawcy")));
}

void TForm_DBDostawcy::WyczyscFiltry()
{
    m_filtrNazwa->clear();
    m_timerFiltra.stop();
}

std::vector<std::pair<QString, QVariant>> TForm_DBDostawcy::domyslneNowego() const
{
    return {{QStringLiteral("TYPMR"), m_kodTypMR}};
}

QString TForm_DBDostawcy::tytulEdycji() const
{
    return QStringLiteral("Edycja danych ") + PoKodzie(m_kodTypMR, QStringLiteral("hurtowni"), QStringLiteral("wykonawcy"));
}

void TForm_DBDostawcy::PrzyjmijWybor(WynikWyboru &wynik) const
{
    wynik.nazwa = m_zbior.wartosc(QStringLiteral("NAZWA")).toString();
}

QString TForm_DBDostawcy::tytulWydruku() const
{
    return PoKodzie(m_kodTypMR, QStringLiteral("Wykaz Hurtowni"), QStringLiteral("Wykaz Wykonawców"));
}

QString TForm_DBDostawcy::nazwaZadania() const
{
    return PoKodzie(m_kodTypMR, QStringLiteral("WykazHurtowni"), QStringLiteral("WykazWykonawcow"));
}
