/*
 * Supplier browser on TPrzegladarka with one name column and one name text filter. zapytanie hands
 * m_kodTypMR, the filter text and the sort order to ZapytanieDostawcow; WyczyscFiltry empties the
 * box.
 */
#include "form_dbdostawcy.h"

#include <QLineEdit>

TForm_DBDostawcy::TForm_DBDostawcy(Srodowisko &srodowisko, QWidget *rodzic)
    : TPrzegladarka(srodowisko, Konfiguracja(RodzajPrzegladarki::Dostawcy),
                    {KolumnaLp(), Kolumna(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 350)}, rodzic),
      m_filtrNazwa(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Dostawcy (Hurtownie/Wykonawcy)"));
    InstrukcjeDostawcow(m_zbior);
    m_filtrNazwa->setPlaceholderText(QStringLiteral("Nazwa"));
    dodajEtykieteFiltra();
    // The box's width is kept under FiltrNazwaSzer, with 150 as its default.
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

void TForm_DBDostawcy::WyczyscFiltry()
{
    m_filtrNazwa->clear();
}
