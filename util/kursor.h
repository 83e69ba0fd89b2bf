#pragma once

#include <functional>

// The busy cursor, nested: only the call that switched it on switches it off.
// The frame installs how the cursor is actually shown.
bool KursorCzekaj();
void KursorNormalny(bool przelaczony);
void UstawObslugeKursora(std::function<void(bool czekaj)> obsluga);

// The busy cursor for the lifetime of the guard, also when an exception leaves the block;
// an inner guard leaves an outer one's cursor alone.
//
//     StrazKursora kursor;
//     ... long work ...
class StrazKursora {
public:
    StrazKursora() : m_przelaczony(KursorCzekaj()) {}
    ~StrazKursora() { KursorNormalny(m_przelaczony); }
    StrazKursora(const StrazKursora &) = delete;
    StrazKursora &operator=(const StrazKursora &) = delete;

private:
    bool m_przelaczony;
};
