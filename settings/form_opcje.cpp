/*
 * The per-computer options page: one check box on an "Ogólne" page, with the RamkaUstawien base
 * supplying the pages and the modal showing. Pokaz lends the caller's OpcjeProgramu while
 * pokazStrone runs. The wypelnij and zatwierdz overrides read and write that object through
 * m_opcje.
 */
#include "form_opcje.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

TForm_Opcje::TForm_Opcje(QWidget *rodzic)
    : RamkaUstawien(QStringLiteral("Opcje (indywidualne na tym komputerze)"), rodzic),
      m_dwuKlikZamknij(new QCheckBox(QStringLiteral("Podwójne kliknięcie na karcie zamyka kosztorys")))
{
    setObjectName(QStringLiteral("Form_Opcje"));
    m_dwuKlikZamknij->setObjectName(QStringLiteral("cbDwuKlikZamknij"));
    // Toggling the box marks the settings as changed through the base's oznaczZmiane.
    connect(m_dwuKlikZamknij, &QCheckBox::toggled, this, &TForm_Opcje::oznaczZmiane);

    auto *karty = new QGroupBox(QStringLiteral("Karty kosztorysów"));
    (new QVBoxLayout(karty))->addWidget(m_dwuKlikZamknij);

    auto *tsOgolne = new QWidget;
    tsOgolne->setObjectName(QStringLiteral("tsOgolne"));
    auto *uklad = new QVBoxLayout(tsOgolne);
    uklad->addWidget(karty);
    uklad->addStretch();
    dodajStrone(QStringLiteral("Ogólne"), tsOgolne);

    setFixedSize(560, 340);
}

void TForm_Opcje::Pokaz(const QString &strona, OpcjeProgramu &opcje)
{
    // m_opcje points at the caller's object only while pokazStrone runs, and wypelnij and
    // zatwierdz rely on it being set. They must therefore be reached only from inside pokazStrone.
    m_opcje = &opcje;
    pokazStrone(strona);
    m_opcje = nullptr;
}

void TForm_Opcje::wypelnij()
{
    m_dwuKlikZamknij->setChecked(m_opcje->dwuKlikZamknij);
}

void TForm_Opcje::zatwierdz()
{
    m_opcje->dwuKlikZamknij = m_dwuKlikZamknij->isChecked();
}
