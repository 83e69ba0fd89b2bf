/*
 * Builds the read-only formula line with a narrow grip beside it, and tracks a drag on the grip
 * through an event filter. A press records the pointer's global x and the current width; each move
 * sets the width to the old width plus the distance moved, clamped to the allowed range; the
 * release ends the drag.
 */
#include "pole_formuly.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>

PoleFormuly::PoleFormuly(QWidget *rodzic) : QWidget(rodzic)
{
    auto *uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    m_pole = new QLineEdit(this);
    m_pole->setObjectName(QStringLiteral("PoleFormuly"));
    m_pole->setReadOnly(true);
    uklad->addWidget(m_pole);
    m_uchwyt = new QWidget(this);
    m_uchwyt->setFixedWidth(6);
    m_uchwyt->setCursor(Qt::SplitHCursor);
    m_uchwyt->setToolTip(QStringLiteral("Przeciągnij, aby zmienić szerokość"));
    m_uchwyt->installEventFilter(this);
    uklad->addWidget(m_uchwyt);
    // As wide as the box, not as the tool bar leaves.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ustawSzerokosc(200);
}

void PoleFormuly::ustawTekst(const QString &tekst)
{
    m_pole->setText(tekst);
    // The cursor goes back to the start, so a long formula shows its beginning.
    m_pole->setCursorPosition(0);
}

int PoleFormuly::szerokosc() const
{
    // Read from the minimum width, which setFixedWidth sets together with the maximum.
    return m_pole->minimumWidth();
}

void PoleFormuly::ustawSzerokosc(int piksele)
{
    m_pole->setFixedWidth(szerokoscWGranicach(piksele));
}

bool PoleFormuly::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt != m_uchwyt)
        return QWidget::eventFilter(obiekt, zdarzenie);
    switch (zdarzenie->type()) {
    case QEvent::MouseButtonPress:
        m_poczatekPrzeciagania = int(static_cast<QMouseEvent *>(zdarzenie)->globalPosition().x());
        m_szerokoscPrzed = szerokosc();
        return true;
    case QEvent::MouseMove:
        if (m_poczatekPrzeciagania >= 0)
            ustawSzerokosc(m_szerokoscPrzed + int(static_cast<QMouseEvent *>(zdarzenie)->globalPosition().x()) - m_poczatekPrzeciagania);
        return true;
    case QEvent::MouseButtonRelease: m_poczatekPrzeciagania = -1; return true;
    default: return QWidget::eventFilter(obiekt, zdarzenie);
    }
}
