#pragma once

#include <QPixmap>

// The program's logo, drawn at the asked size (the about dialog, the window icon).
QPixmap LogoProgramu(int rozmiar);
