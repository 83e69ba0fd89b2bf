#include "sygnal_zakonczenia.h"

#include "util/raport_bledu.h"

#include <ibase.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The signal handler's only link to the main thread: a byte written to a pipe.
int g_zapis = -1;

void PoSygnale(int sygnal)
{
    const int zachowany = errno;
    const char bajt = char(sygnal);
    [[maybe_unused]] const ssize_t n = write(g_zapis, &bajt, 1); // a full pipe already holds a request
    errno = zachowany;
}

// The client's own answer to a signal runs on a thread it starts once, and that thread can
// end before it ever waits (it races the setup that publishes its semaphore): the signal is
// then swallowed. So the close rides on our own handler, which the client calls along with
// its own; the client's answer is only kept from shutting the engine down.
int OdmowZamkniecia(const int powod, const int, void *)
{
    return powod == fb_shutrsn_signal ? 1 : 0; // anything but 0 refuses
}

bool ZalozHandler(int sygnal)
{
    struct sigaction akcja {};
    akcja.sa_handler = PoSygnale;
    akcja.sa_flags = SA_RESTART;
    sigemptyset(&akcja.sa_mask);
    return sigaction(sygnal, &akcja, nullptr) == 0;
}

} // namespace

void PrzejmijSygnalZakonczenia(std::function<void()> zakoncz)
{
    const auto blad = [] {
        RaportBledu(QStringLiteral("DB.SYG.1"), QStringLiteral("Nie udało się przejąć sygnału zakończenia programu."), {}, false);
    };
    int lacze[2];
    if (pipe2(lacze, O_CLOEXEC | O_NONBLOCK) != 0)
        return blad();
    g_zapis = lacze[1];
    auto *powiadomienie = new QSocketNotifier(lacze[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(powiadomienie, &QSocketNotifier::activated, powiadomienie, [odczyt = lacze[0], zakoncz = std::move(zakoncz)] {
        char bajty[64];
        while (read(odczyt, bajty, sizeof bajty) > 0) {
        }
        zakoncz();
    });
    ISC_STATUS_ARRAY status{};
    if (fb_shutdown_callback(status, OdmowZamkniecia, fb_shut_confirmation, nullptr) || !ZalozHandler(SIGTERM) || !ZalozHandler(SIGINT))
        blad();
}
