#pragma once

#include <QIcon>

// Pictures of the tool bar's own actions, drawn so that they look alike at any size on
// every desktop, whether or not it has an icon theme.
QIcon IkonaOsob(bool dwie);       // one person (clients) or two (employees)
QIcon IkonaZebatki(bool wspolna); // this computer's settings, or those shared by all
