/*
 * Turns a cell's stored text into its shown text. The constructor picks, from the sheet number and
 * role, which columns get a percent sign and which are hidden. tekst applies this only to data
 * cells, and only while gotowy is set.
 */
#include "dekoracje.h"

#include "arkusz.h"
#include "uklad.h"

DekoracjeArkusza::DekoracjeArkusza(int nr, const Arkusz &arkusz, bool gotowy, bool szef) : m_gotowy(gotowy)
{
    if (nr == ArkuszKosztorys) {
        const KolumnyKosztorysu k(arkusz);
        m_marza = k.marza;
        m_vat = k.vat;
        if (!szef)
            m_brutto = k.brutto;
    } else if (nr == ArkuszZestawienie) {
        m_marza = KolumnyZestawienia::Marza;
        m_vat = KolumnyZestawienia::Vat;
    }
}

QString DekoracjeArkusza::tekst(const Arkusz &arkusz, int kolumna, int wiersz) const
{
    const QString &zapisany = arkusz.tekst(kolumna, wiersz);
    if (!m_gotowy || wiersz < 1 || kolumna < 1)
        return zapisany;
    if ((kolumna == m_marza || kolumna == m_vat) && !zapisany.isEmpty())
        return zapisany + u'%';
    // Hidden BRUTTO shows empty in every data row except the last, the totals row.
    if (kolumna == m_brutto && wiersz < arkusz.ostatniWiersz())
        return QString();
    return zapisany;
}
