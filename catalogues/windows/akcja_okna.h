#pragma once

#include "util/opis_akcji.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

// The window's action as its table describes it, with no keys yet; the window adds it to
// itself, so that its keys work anywhere in the window.
template <class RodzajAkcji>
QAction *NowaAkcja(const OpisAkcjiOkna<RodzajAkcji> &opis, QWidget *okno)
{
    auto *a = new QAction(QString::fromUtf8(opis.tytul), okno);
    a->setObjectName(QString::fromLatin1(opis.nazwa));
    if (*opis.podpowiedz)
        a->setToolTip(QString::fromUtf8(opis.podpowiedz));
    a->setCheckable(opis.przelacznik);
    okno->addAction(a);
    return a;
}

// A key of an action's table: portable text, the same on every platform.
inline QKeySequence StalySkrot(const char *tekst)
{
    return QKeySequence(QString::fromLatin1(tekst), QKeySequence::PortableText);
}
