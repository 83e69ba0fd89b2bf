/*
 * Helpers for the main window's page control: they draw its tool buttons flat and embed a window's
 * content in a page.
 */
#include "zakladki.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

void UstawPrzyciskiZakladek(QTabWidget *zakladki)
{
    // findChildren searches recursively, so tool buttons inside the pages' content are made flat
    // as well.
    for (QToolButton *przycisk : zakladki->findChildren<QToolButton *>())
        przycisk->setAutoRaise(true);
}

void PrzeniesKontrolki(QWidget *okno, QWidget *strona)
{
    QLayout *uklad = strona->layout();
    // An existing layout of the page is reused as it is; a new one gets zero margins, so the
    // window fills the page.
    if (!uklad) {
        uklad = new QVBoxLayout(strona);
        uklad->setContentsMargins(0, 0, 0, 0);
    }
    // The Qt::Widget flag makes the window a child inside the page rather than a top-level window.
    okno->setParent(strona, Qt::Widget);
    uklad->addWidget(okno);
    okno->show();
}
