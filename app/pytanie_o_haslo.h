#pragma once

#include <QString>

class QWidget;

// "Hasło" / "Podaj hasło:": the password of a protected settings file, typed unseen.
// Cancelling gives an empty text.
QString PytanieOHaslo(QWidget *rodzic);
