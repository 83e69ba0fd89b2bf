/*
 * A single flag records whether the busy cursor is on; only a call that switched it on may switch
 * it off.
 */
#include "kursor.h"

namespace {
bool czeka = false;
std::function<void(bool)> obsluga;
} // namespace

bool KursorCzekaj()
{
    if (czeka)
        return false;
    czeka = true;
    if (obsluga)
        obsluga(true);
    return true;
}

void KursorNormalny(bool przelaczony)
{
    // False means an outer call already owned the cursor, so it stays busy.
    if (!przelaczony)
        return;
    czeka = false;
    if (obsluga)
        obsluga(false);
}

void UstawObslugeKursora(std::function<void(bool czekaj)> nowa)
{
    obsluga = std::move(nowa);
}
