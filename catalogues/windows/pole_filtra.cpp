/*
 * Holds two tool-bar filter widgets. PoleFiltra puts a given field and a 4-pixel handle in a row
 * and filters the handle's mouse events to resize the field, fixing its width within Min and Max.
 * FiltrWyboru keeps an id and a read-only caption that ustaw sets together. Its pick button
 * re-emits as wybierz, and its clear button resets the id to 0 and then emits wyczyszczono.
 */
#include "pole_filtra.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

PoleFiltra::PoleFiltra(QWidget *pole, int szerokosc, QWidget *rodzic) : QWidget(rodzic), m_pole(pole), m_uchwyt(new QWidget(this))
{
    pole->setParent(this);
    m_uchwyt->setFixedWidth(4);
    m_uchwyt->setCursor(Qt::SizeHorCursor);
    m_uchwyt->installEventFilter(this);
    auto *uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(pole);
    uklad->addWidget(m_uchwyt);
    ustawSzerokosc(szerokosc);
}

int PoleFiltra::szerokosc() const
{
    // The field's width is fixed, so its minimum width equals its current width.
    return m_pole->minimumWidth();
}

void PoleFiltra::ustawSzerokosc(int szerokosc)
{
    m_pole->setFixedWidth(std::clamp(szerokosc, Min, Max));
}

bool PoleFiltra::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // The handle gets every kind of event; only the mouse's are read as mouse events.
    const bool mysz = zdarzenie->type() == QEvent::MouseButtonPress || zdarzenie->type() == QEvent::MouseMove;
    if (obiekt == m_uchwyt && mysz) {
        const auto *m = static_cast<QMouseEvent *>(zdarzenie);
        if (zdarzenie->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            // At the start of a drag the global x and the width at press are stored, so each later
            // move is measured from the press and not from the previous move.
            m_start = int(m->globalPosition().x());
            m_szerokoscStartu = m_pole->width();
            return true;
        }
        if (zdarzenie->type() == QEvent::MouseMove && (m->buttons() & Qt::LeftButton)) {
            // For example, a press at x=500 with width 120 and a move to 530 give 150, while a
            // move to 300 gives -80, which is clamped to 40.
            ustawSzerokosc(m_szerokoscStartu + int(m->globalPosition().x()) - m_start);
            return true;
        }
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}

FiltrWyboru::FiltrWyboru(QWidget *rodzic)
    : QWidget(rodzic), m_tekst(new QLineEdit(this)), m_wybierz(new QToolButton(this)), m_wyczysc(new QToolButton(this))
{
    m_tekst->setReadOnly(true);
    m_wybierz->setText(QStringLiteral("···"));
    m_wyczysc->setText(QStringLiteral("×"));
    m_wyczysc->setToolTip(QStringLiteral("Wyczyść"));
    m_wyczysc->setEnabled(false);
    auto *uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(1);
    uklad->addWidget(m_tekst, 1);
    uklad->addWidget(m_wybierz);
    uklad->addWidget(m_wyczysc);
    connect(m_wybierz, &QToolButton::clicked, this, &FiltrWyboru::wybierz);
    connect(m_wyczysc, &QToolButton::clicked, this, [this] {
        ustaw(0, QString());
        emit wyczyszczono();
    });
}

QString FiltrWyboru::tekst() const
{
    return m_tekst->text();
}

void FiltrWyboru::ustaw(int id, const QString &tekst)
{
    m_id = id;
    m_tekst->setText(tekst);
    m_tekst->setCursorPosition(0);
    // An id of 0 means no filter, so the clear button is disabled then.
    m_wyczysc->setEnabled(id != 0);
}

void FiltrWyboru::ustawOpis(const QString &opis)
{
    m_tekst->setPlaceholderText(opis);
    m_tekst->setToolTip(opis);
}
