#include "sygnal_zakonczenia.h"

#include "util/raport_bledu.h"

#include <ibase.h>

#include <QCoreApplication>
#include <QMetaObject>

namespace {

std::function<void()> &Zakonczenie()
{
    static std::function<void()> zakoncz;
    return zakoncz;
}

// Runs on the client's shutdown thread, not in the signal handler: posting an event is safe.
int PoSygnale(const int powod, const int, void *)
{
    if (powod != fb_shutrsn_signal)
        return 0;
    if (QCoreApplication *aplikacja = QCoreApplication::instance())
        QMetaObject::invokeMethod(aplikacja, [] { Zakonczenie()(); }, Qt::QueuedConnection);
    // Anything but 0 refuses the engine's shutdown.
    return 1;
}

} // namespace

void PrzejmijSygnalZakonczenia(std::function<void()> zakoncz)
{
    Zakonczenie() = std::move(zakoncz);
    ISC_STATUS_ARRAY status{};
    if (fb_shutdown_callback(status, PoSygnale, fb_shut_confirmation, nullptr))
        RaportBledu(QStringLiteral("DB.SYG.1"), QStringLiteral("Nie udało się przejąć sygnału zakończenia programu."), {}, false);
}
