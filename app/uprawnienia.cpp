/*
 * Decides whether sheet A1 to A7 is visible, from the session's role flags and the shared worker
 * and manager columns.
 */
#include "uprawnienia.h"

bool ArkuszWidoczny(int arkusz, const Sesja &s, const Uprawnienia &u)
{
    if (arkusz < 1 || arkusz > LiczbaArkuszy)
        return false;
    if (s.RolaSzef)
        return true;
    // For example, sheet 3 reads index 2; the check above keeps the index inside the array.
    const size_t i = size_t(arkusz - 1);
    return s.RolaManager ? u.MenadzerA[i] : u.PracownikA[i];
}
