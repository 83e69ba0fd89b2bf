#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <type_traits>

// Runs `krok` on the next modal window of type T that opens above `ponad`, i.e. while the
// code under test waits in its exec(), polling the event loop as a user would wait for it.
// Gives up after a few seconds, so a window that never opens fails the test's own checks
// instead of catching a later one. A watch still waiting when the test ends (the window was
// not expected to open) goes with the application.
template <typename T = QWidget>
void GdyOtwarte(std::type_identity_t<std::function<void(T *)>> krok, QWidget *ponad = nullptr)
{
    auto *zegar = new QTimer(QCoreApplication::instance());
    const QDeadlineTimer termin(5000);
    const QPointer<QWidget> pod(ponad);
    QObject::connect(zegar, &QTimer::timeout, [zegar, krok = std::move(krok), termin, pod, ponad] {
        QWidget *okno = QApplication::activeModalWidget();
        T *docelowe = okno && okno != ponad && !(ponad && !pod) ? qobject_cast<T *>(okno) : nullptr;
        if (!docelowe && !termin.hasExpired())
            return;
        zegar->stop();
        zegar->deleteLater();
        if (docelowe)
            krok(docelowe);
    });
    zegar->start(10);
}
