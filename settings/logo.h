#pragma once

#include <QImage>
#include <QPixmap>

// The program's logo, drawn at the asked size: an image (the desktop icons written at
// build time) and a pixmap (the about dialog, the window icon).
QImage ObrazLogo(int rozmiar);
QPixmap LogoProgramu(int rozmiar);
