/*
 * Builds the header strip as one horizontal row: a caption label and a selectable value label for
 * each field, then the read-only panel and the lock group on the lock colour, a stretch, and a
 * button driven by the given action. Each value label is named after its caption, which lets
 * wartosc find it again by that caption. pokaz only sets texts, the status colour and the
 * visibility of the two lock panels, so it can run again whenever the header is read again.
 */
#include "pasek_naglowka.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

QString Tlo(std::uint32_t kolor)
{
    // The colour is written as six hex digits with leading zeros, so 0xB7 becomes #0000b7.
    return QStringLiteral("background-color: #%1; padding: 2px 6px;").arg(kolor, 6, 16, QLatin1Char('0'));
}

QLabel *Panel(const QString &tekst, QWidget *rodzic)
{
    auto *panel = new QLabel(tekst, rodzic);
    panel->setStyleSheet(Tlo(KolorPaneluBlokady));
    return panel;
}

} // namespace

PasekNaglowka::PasekNaglowka(QAction *edytuj, QWidget *rodzic) : QWidget(rodzic)
{
    auto *uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(4, 2, 4, 2);
    m_klient = dodajPole(QStringLiteral("Klient:"));
    // Long client names are capped in width here, and pokaz puts the whole name in the tooltip.
    m_klient->setMaximumWidth(200);
    m_utworzono = dodajPole(QStringLiteral("Utworzono:"));
    m_zakonczono = dodajPole(QStringLiteral("Zakończono:"));
    m_termin = dodajPole(QStringLiteral("Termin:"));
    m_kategoria = dodajPole(QStringLiteral("Kategoria:"));
    m_status = dodajPole(QStringLiteral("Status:"));
    m_pracownik = dodajPole(QStringLiteral("Pracownik:"));

    m_tylkoDoOdczytu = Panel(QStringLiteral("Tylko do odczytu"), this);
    m_tylkoDoOdczytu->setObjectName(QStringLiteral("PanelTylkoDoOdczytu"));
    uklad->addWidget(m_tylkoDoOdczytu);
    // The lock group is one container, so pokaz hides or shows the caption and the holder's name
    // together.
    m_blokada = new QWidget(this);
    m_blokada->setObjectName(QStringLiteral("PanelBlokady"));
    auto *blokada = new QHBoxLayout(m_blokada);
    blokada->setContentsMargins(0, 0, 0, 0);
    // With no margins and no spacing the caption and the name read as one coloured panel.
    blokada->setSpacing(0);
    blokada->addWidget(Panel(QStringLiteral("Blokowane przez:"), m_blokada));
    m_blokujacy = Panel(QString(), m_blokada);
    blokada->addWidget(m_blokujacy);
    uklad->addWidget(m_blokada);
    uklad->addStretch();

    auto *przycisk = new QToolButton(this);
    przycisk->setDefaultAction(edytuj);
    przycisk->setToolButtonStyle(Qt::ToolButtonTextOnly);
    uklad->addWidget(przycisk);
}

QLabel *PasekNaglowka::dodajPole(const QString &podpis)
{
    // Adds to the layout the constructor set on this widget, so it may only be called after that
    // layout exists.
    auto *uklad = static_cast<QHBoxLayout *>(layout());
    uklad->addWidget(new QLabel(podpis, this));
    auto *wartosc = new QLabel(this);
    // The object name is the caption itself, colon included, which is what wartosc looks up.
    wartosc->setObjectName(podpis);
    wartosc->setTextInteractionFlags(Qt::TextSelectableByMouse);
    uklad->addWidget(wartosc);
    uklad->addSpacing(8);
    return wartosc;
}

QLabel *PasekNaglowka::wartosc(const QString &podpis) const
{
    // Null for a caption that was never added.
    return findChild<QLabel *>(podpis);
}

void PasekNaglowka::pokaz(const PasekZlecenia &p)
{
    m_klient->setText(p.klient);
    m_klient->setToolTip(p.klient);
    m_utworzono->setText(p.utworzono);
    m_zakonczono->setText(p.zakonczono);
    m_termin->setText(p.termin);
    m_kategoria->setText(p.kategoria);
    m_status->setText(p.status);
    // The status label's style is replaced on each call, giving it the background of the current
    // status.
    m_status->setStyleSheet(Tlo(p.kolorStatusu));
    m_pracownik->setText(p.pracownik);
    m_tylkoDoOdczytu->setVisible(p.tylkoDoOdczytu);
    m_blokada->setVisible(p.blokowane);
    m_blokujacy->setText(p.blokujacy);
}
