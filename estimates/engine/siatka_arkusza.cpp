/*
 * Answers each query about one sheet by fetching the sheet anew from the workbook by its number on
 * every call, so counts, texts and widths follow later edits, while the drawing and decoration
 * rules stay as the constructor derived them.
 */
#include "siatka_arkusza.h"

#include "formuly.h"
#include "skoroszyt.h"

// Both rule sets read the sheet once, here, and do not change afterwards.
SiatkaArkusza::SiatkaArkusza(const Skoroszyt &skoroszyt, int nr, const FormulyArkuszy &formuly, bool gotowy, bool szef)
    : m_skoroszyt(skoroszyt), m_nr(nr), m_formuly(formuly), m_rysunek(nr, skoroszyt.arkusz(nr), szef),
      m_dekoracje(nr, skoroszyt.arkusz(nr), gotowy, szef)
{}

int SiatkaArkusza::wiersze() const
{
    return m_skoroszyt.arkusz(m_nr).wiersze();
}

int SiatkaArkusza::kolumny() const
{
    return m_skoroszyt.arkusz(m_nr).kolumny();
}

const QString &SiatkaArkusza::zapisany(int wiersz, int kolumna) const
{
    return m_skoroszyt.arkusz(m_nr).tekst(kolumna, wiersz);
}

QString SiatkaArkusza::pokazany(int wiersz, int kolumna) const
{
    return m_dekoracje.tekst(m_skoroszyt.arkusz(m_nr), kolumna, wiersz);
}

QString SiatkaArkusza::formula(int wiersz, int kolumna) const
{
    return m_formuly.FormulaKomorki(m_nr, kolumna, wiersz);
}

int SiatkaArkusza::szerokosc(int kolumna) const
{
    return m_skoroszyt.arkusz(m_nr).szerokosc(kolumna);
}

Edytor SiatkaArkusza::edytor(int wiersz, int kolumna, bool edytowalny) const
{
    // EdytorKomorki takes the column before the row, so the two arguments swap places here.
    return EdytorKomorki(m_skoroszyt.arkusz(m_nr), m_nr, kolumna, wiersz, edytowalny);
}

WynikEdycji EdytujKomorke(Skoroszyt &skoroszyt, int nr, int wiersz, int kolumna, const QString &wpisany, bool edytowalny)
{
    // Edytuj also takes the column first.
    return Edytuj(skoroszyt, nr, kolumna, wiersz, wpisany, edytowalny);
}
