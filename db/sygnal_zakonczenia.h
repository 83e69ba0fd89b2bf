#pragma once

#include <functional>

// The Firebird client catches SIGTERM and SIGINT itself and answers them by shutting its
// engine down: every connection dies while the program goes on without them, and the
// estimates it holds stay locked. After this call such a signal keeps the engine and runs
// `zakoncz` on the main thread instead, where the program closes as its user closes it.
// Call once, after the application object exists.
void PrzejmijSygnalZakonczenia(std::function<void()> zakoncz);
