/*
 * Installs itself as an event filter on the whole application in its constructor and removes
 * itself in its destructor, so a QCoreApplication must exist for its whole life. The filter always
 * drops shortcuts; listed input and close events are dropped only when they come from the window
 * system.
 */
#include "blokada_wejscia.h"

#include <QCoreApplication>
#include <QEvent>

BlokadaWejscia::BlokadaWejscia()
{
    QCoreApplication::instance()->installEventFilter(this);
}

BlokadaWejscia::~BlokadaWejscia()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool BlokadaWejscia::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    switch (zdarzenie->type()) {
    // Shortcuts reach their actions before any key event does.
    case QEvent::Shortcut:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        // Events the program posts itself are not spontaneous, so they still get through.
        if (zdarzenie->spontaneous())
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(obiekt, zdarzenie);
}
