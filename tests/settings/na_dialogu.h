#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

#include <functional>

// Runs `krok` on the modal dialog of type T as soon as it is open, i.e. while the code
// under test waits in its exec(). Gives up after a few seconds, so a dialog that never
// opens fails the test's own checks instead of catching a later dialog.
template <typename T = QDialog>
void NaDialogu(std::function<void(T *)> krok)
{
    auto *zegar = new QTimer;
    const QDeadlineTimer termin(5000);
    QObject::connect(zegar, &QTimer::timeout, [zegar, krok, termin] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            zegar->deleteLater();
            zegar->stop();
            krok(dialog);
        } else if (termin.hasExpired()) {
            zegar->deleteLater();
            zegar->stop();
        }
    });
    zegar->start(10);
}
