#pragma once

#include <functional>

// The busy cursor, nested: only the call that switched it on switches it off.
// The frame installs how the cursor is actually shown.
bool KursorCzekaj();
void KursorNormalny(bool przelaczony);
void UstawObslugeKursora(std::function<void(bool czekaj)> obsluga);
