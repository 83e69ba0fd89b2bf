/*
 * Draws the logo with QPainter into a transparent square image, working on a 128-unit canvas that
 * is scaled to the asked size. LogoProgramu wraps the same image as a pixmap.
 */
#include "logo.h"

#include <QPainter>
#include <QPainterPath>

QImage ObrazLogo(int rozmiar)
{
    QImage obraz(rozmiar, rozmiar, QImage::Format_ARGB32_Premultiplied);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below lie in a 128 by 128 space; for rozmiar 64, each unit is half a pixel.
    p.scale(rozmiar / 128.0, rozmiar / 128.0);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x3a, 0x6e));
    // A rounded square with a margin of 4 units on every side.
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 18, 18);

    // a roof over a sheet of figures
    QPainterPath dach;
    dach.moveTo(20, 58);
    dach.lineTo(64, 20);
    dach.lineTo(108, 58);
    p.setPen(QPen(QColor(0xf2, 0xa9, 0x00), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(dach);

    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(34, 56, 60, 50));
    p.setBrush(QColor(0x1f, 0x3a, 0x6e));
    // Four rows of two bars each, spaced 10.5 units apart from 63. The last row spans 94.5 to 99,
    // inside the white sheet that ends at 106.
    for (int wiersz = 0; wiersz < 4; ++wiersz) {
        p.drawRect(QRectF(40, 63 + wiersz * 10.5, 22, 4.5));
        p.drawRect(QRectF(68, 63 + wiersz * 10.5, 20, 4.5));
    }
    return obraz;
}

QPixmap LogoProgramu(int rozmiar)
{
    return QPixmap::fromImage(ObrazLogo(rozmiar));
}
