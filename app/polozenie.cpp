/*
 * Converts a top-level window's geometry and state to and from the PolozenieOkna kept in the
 * options file.
 */
#include "polozenie.h"

#include <QWidget>

PolozenieOkna PolozenieZOkna(const QWidget *okno)
{
    PolozenieOkna p;
    p.left = okno->x();
    p.top = okno->y();
    p.width = okno->width();
    p.height = okno->height();
    // Minimised is tested first, so a window that is both minimised and maximised is stored as 1.
    p.stan = okno->isMinimized() ? 1 : okno->isMaximized() ? 2 : 0;
    return p;
}

void UstawPolozenieOkna(QWidget *okno, const PolozenieOkna &p, bool pozycja, bool stan)
{
    // The stored coordinates are the normal ones, also for a maximised window.
    if (stan)
        okno->setWindowState(Qt::WindowNoState);
    if (pozycja)
        okno->move(p.left, p.top);
    okno->resize(p.width, p.height);
    // The stored state is applied only after the move and resize, so those set the normal geometry
    // that a later restore returns to. With stan false, the window's current state is left as it
    // was.
    if (stan && p.stan != 0)
        okno->setWindowState(p.stan == 2 ? Qt::WindowMaximized : Qt::WindowMinimized);
}
