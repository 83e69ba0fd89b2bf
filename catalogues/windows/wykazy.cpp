/*
 * Owns the catalogue windows, delegates each Pokaz call to its window, and answers the
 * DostawcaWyboru pick requests by showing a window in pick mode and returning that window's
 * wybor(). For its lifetime it is the context's pick provider; the previous provider comes back
 * when it goes. Settings are read for every window at construction and written on request.
 */
#include "wykazy.h"

#include "form_dbcennik.h"
#include "form_dbdostawcy.h"
#include "form_dbkosztyscalone.h"
#include "form_dbkosztystale.h"
#include "form_dbuslugi.h"
#include "form_klienci.h"
#include "form_pracownicy.h"

#include "db/srodowisko.h"
#include "util/plik_ini.h"

// The previous provider is taken before the constructor body installs this one.
Wykazy::Wykazy(Srodowisko &srodowisko, QWidget *oknoGlowne)
    : m_srodowisko(srodowisko), m_poprzednie(srodowisko.rama.wybor),
      m_pracownicy(std::make_unique<TForm_Pracownicy>(m_srodowisko, oknoGlowne)),
      m_klienci(std::make_unique<TForm_Klienci>(m_srodowisko, oknoGlowne)),
      m_cennik(std::make_unique<TForm_DBCennik>(m_srodowisko, oknoGlowne)),
      m_uslugi(std::make_unique<TForm_DBUslugi>(m_srodowisko, oknoGlowne)),
      m_dostawcy(std::make_unique<TForm_DBDostawcy>(m_srodowisko, oknoGlowne)),
      m_kosztyScalone(std::make_unique<TForm_DBKosztyScalone>(m_srodowisko, oknoGlowne)),
      m_kosztyStale(std::make_unique<TForm_DBKosztyStale>(m_srodowisko, oknoGlowne))
{
    m_srodowisko.rama.wybor = this;
    CzytajUstawienia();
}

Wykazy::~Wykazy()
{
    // Restored only if nothing has replaced this object since, so a later provider is not
    // overwritten.
    if (m_srodowisko.rama.wybor == this)
        m_srodowisko.rama.wybor = m_poprzednie;
}

std::vector<TPrzegladarka *> Wykazy::okna() const
{
    // The five windows that share TPrzegladarka; the merged and fixed cost windows are handled
    // separately in reading and saving.
    return {m_pracownicy.get(), m_klienci.get(), m_cennik.get(), m_uslugi.get(), m_dostawcy.get()};
}

int Wykazy::PokazCennik(const QString &kod, int tryb, int id)
{
    return m_cennik->PokazCennik(kod, tryb, id);
}

int Wykazy::PokazUslugi(const QString &kod, int tryb, int id)
{
    return m_uslugi->PokazUslugi(kod, tryb, id);
}

int Wykazy::PokazDostawcow(const QString &kod, int tryb, int id)
{
    return m_dostawcy->PokazDostawcow(kod, tryb, id);
}

int Wykazy::PokazKlientow(int tryb, int id)
{
    return m_klienci->PokazKlientow(tryb, id);
}

int Wykazy::PokazPracownikow(int tryb, int id)
{
    return m_pracownicy->PokazPracownikow(tryb, id);
}

int Wykazy::PokazKosztyScalone(int tryb, const QList<TEleEG> &obecne)
{
    return m_kosztyScalone->PokazKosztyScalone(tryb, obecne);
}

QList<int> Wykazy::WybierzGrupy(const QList<TEleEG> &obecne)
{
    // Anything but acceptance, cancelling included, gives an empty list.
    if (m_kosztyScalone->PokazKosztyScalone(Wybieranie, obecne) != QDialog::Accepted)
        return {};
    return m_kosztyScalone->WybraneGrupy();
}

void Wykazy::PokazKosztyStale()
{
    m_kosztyStale->PokazKosztyStale();
}

void Wykazy::CzytajKlienta(int id)
{
    m_klienci->CzytajKlienta(id);
}

void Wykazy::CzytajUstawienia()
{
    for (TPrzegladarka *okno : okna())
        okno->czytajUstawienia();
    m_kosztyScalone->czytajUstawienia();
    m_kosztyStale->czytajUstawienia();
}

void Wykazy::ZapiszUstawienia()
{
    // All windows write while a single PlikIni::Partia on the options file lives.
    PlikIni::Partia partia(m_srodowisko.plikOpcji);
    for (TPrzegladarka *okno : okna())
        okno->zapiszUstawienia();
    m_kosztyScalone->zapiszUstawienia();
    m_kosztyStale->zapiszUstawienia();
}

WynikWyboru Wykazy::czytajKlienta(int id)
{
    // The client is read into the window without showing it.
    m_klienci->CzytajKlienta(id);
    return m_klienci->wybor();
}

WynikWyboru Wykazy::wybierzKlienta(int id)
{
    // The returned ID is not used; the whole choice, id 0 when cancelled, comes from the window's
    // wybor().
    m_klienci->PokazKlientow(TPrzegladarka::Wybor, id);
    return m_klienci->wybor();
}

WynikWyboru Wykazy::wybierzPracownika(int id)
{
    m_pracownicy->PokazPracownikow(TPrzegladarka::Wybor, id);
    return m_pracownicy->wybor();
}

WynikWyboru Wykazy::wybierzUsluge(const QString &kod, int id)
{
    m_uslugi->PokazUslugi(kod, TPrzegladarka::Wybor, id);
    return m_uslugi->wybor();
}

WynikWyboru Wykazy::wybierzDostawce(const QString &kod, int id)
{
    m_dostawcy->PokazDostawcow(kod, TPrzegladarka::Wybor, id);
    return m_dostawcy->wybor();
}
