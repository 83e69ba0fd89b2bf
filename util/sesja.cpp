/*
 * Sets each role flag by whether its letter occurs, case-sensitively.
 */
#include "sesja.h"

void UstawRole(Sesja &sesja, const QString &upraw)
{
    sesja.RolaAdmin = upraw.contains(u'A');
    sesja.RolaSzef = upraw.contains(u'S');
    sesja.RolaManager = upraw.contains(u'M');
}
