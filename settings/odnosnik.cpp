/*
 * A clickable label. Hovering turns its text a brighter blue and underlines it, leaving restores
 * it, and a left-button release inside it opens m_cel through QDesktopServices.
 */
#include "odnosnik.h"

#include <QDesktopServices>
#include <QMouseEvent>

Odnosnik::Odnosnik(const QString &tekst, QWidget *rodzic) : QLabel(tekst, rodzic)
{
    setCursor(Qt::PointingHandCursor);
    wyroznij(false);
}

void Odnosnik::enterEvent(QEnterEvent *zdarzenie)
{
    wyroznij(true);
    QLabel::enterEvent(zdarzenie);
}

void Odnosnik::leaveEvent(QEvent *zdarzenie)
{
    wyroznij(false);
    QLabel::leaveEvent(zdarzenie);
}

void Odnosnik::mouseReleaseEvent(QMouseEvent *zdarzenie)
{
    // The release must fall inside the label, so a press that is dragged off it opens nothing.
    if (zdarzenie->button() == Qt::LeftButton && rect().contains(zdarzenie->position().toPoint()))
        QDesktopServices::openUrl(m_cel);
    QLabel::mouseReleaseEvent(zdarzenie);
}

void Odnosnik::wyroznij(bool wyroznienie)
{
    // Palette and font are changed on copies and set back, so the two states differ only in text
    // colour and underline.
    QPalette paleta = palette();
    paleta.setColor(QPalette::WindowText, wyroznienie ? QColor(Qt::blue) : QColor(0x00, 0x00, 0x80));
    setPalette(paleta);
    QFont czcionka = font();
    czcionka.setUnderline(wyroznienie);
    setFont(czcionka);
}
