#pragma once

#include <QObject>

// While alive, the user's keys, mouse buttons, wheel, shortcuts and the window system's
// close requests are dropped for every window. An operation that waits in a local event
// loop thus keeps painting, timers and the network going, while nothing can change or
// close the windows it is about to write into.
class BlokadaWejscia : public QObject {
public:
    BlokadaWejscia();
    ~BlokadaWejscia() override;
    BlokadaWejscia(const BlokadaWejscia &) = delete;
    BlokadaWejscia &operator=(const BlokadaWejscia &) = delete;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
};
