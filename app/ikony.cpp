/*
 * Draws the program's own tool bar icons in code. Each picture is painted once per size on a
 * 32-unit grid scaled to the pixmap, and the pixmaps are collected into one QIcon. The figure
 * helper and the gear loop produce the shapes, and the two public functions choose their variant.
 */
#include "ikony.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>

namespace {

const QColor Granat(0x1f, 0x3a, 0x6e);
const QColor Pomarancz(0xf2, 0xa9, 0x00);

// The same drawing on a 32-unit square, at the sizes a tool bar and a menu ask for.
QIcon narysuj(const std::function<void(QPainter &)> &rysunek)
{
    QIcon ikona;
    // Example: at 24 pixels the scale is 0.75, so the 32-unit grid fills the pixmap exactly. QIcon
    // chooses among these four pixmaps for the size it is asked for.
    for (int rozmiar : {16, 24, 32, 48}) {
        QPixmap obraz(rozmiar, rozmiar);
        obraz.fill(Qt::transparent);
        QPainter p(&obraz);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(rozmiar / 32.0, rozmiar / 32.0);
        rysunek(p);
        ikona.addPixmap(obraz);
    }
    return ikona;
}

void osoba(QPainter &p, QPointF srodek, double skala, const QColor &kolor)
{
    // The white outline keeps two overlapping figures apart.
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(kolor);
    QPainterPath ramiona;
    // The shoulders are a closed curve from (-9,13) to (9,13) that peaks at y=4, since its control
    // points lie at y=1. The head is a circle of radius 5.5 centred 5 units above srodek. All of
    // it is multiplied by skala.
    ramiona.moveTo(srodek + QPointF(-9, 13) * skala);
    ramiona.cubicTo(srodek + QPointF(-9, 1) * skala, srodek + QPointF(9, 1) * skala, srodek + QPointF(9, 13) * skala);
    ramiona.closeSubpath();
    p.drawPath(ramiona);
    p.drawEllipse(srodek + QPointF(0, -5) * skala, 5.5 * skala, 5.5 * skala);
}

} // namespace

QIcon IkonaOsob(bool dwie)
{
    return narysuj([dwie](QPainter &p) {
        if (dwie) {
            // The orange figure is drawn first, so the larger navy one overlaps it.
            osoba(p, {21, 15}, 0.85, Pomarancz);
            osoba(p, {12, 17}, 0.95, Granat);
        } else {
            osoba(p, {16, 16}, 1.0, Granat);
        }
    });
}

QIcon IkonaZebatki(bool wspolna)
{
    return narysuj([wspolna](QPainter &p) {
        // The shared variant shrinks the gear and moves it up and to the left, leaving the lower
        // right corner for the linked computers.
        const QPointF srodek = wspolna ? QPointF(13, 13) : QPointF(16, 16);
        const double zewnetrzny = wspolna ? 11 : 13.5;
        const double wewnetrzny = zewnetrzny * 0.72;
        QPainterPath kolo;
        // Thirty-two points 11.25 degrees apart alternate in pairs between the outer and inner
        // radius, giving eight teeth. The half-step offset centres tooth 0 on the positive x axis.
        const int zebow = 8;
        for (int i = 0; i < zebow * 4; ++i) {
            const double kat = (i - 0.5) * M_PI / (zebow * 2);
            const double r = (i % 4 < 2) ? zewnetrzny : wewnetrzny;
            const QPointF punkt = srodek + QPointF(std::cos(kat), std::sin(kat)) * r;
            i == 0 ? kolo.moveTo(punkt) : kolo.lineTo(punkt);
        }
        kolo.closeSubpath();
        // With QPainterPath's default odd-even fill, this circle is left unpainted as the hub's
        // hole. For the single gear its radius is 13.5 × 0.3 = 4.05.
        kolo.addEllipse(srodek, zewnetrzny * 0.3, zewnetrzny * 0.3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x55, 0x60, 0x70));
        p.drawPath(kolo);
        if (wspolna) {
            // three linked computers: shared by every workstation
            p.setPen(QPen(Granat, 1.6));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(QPolygonF{QPointF(22, 29), QPointF(29, 22), QPointF(29, 29)});
            p.setPen(Qt::NoPen);
            p.setBrush(Pomarancz);
            for (QPointF w : {QPointF(22, 29), QPointF(29, 22), QPointF(29, 29)})
                p.drawEllipse(w, 3, 3);
        }
    });
}
