#pragma once

#include "util/komunikat.h"

#include <QList>

// Stands in for the message dialog: records what would have been shown and answers
// from a queue (OK when the queue is empty). Installed for its lifetime.
class SkryptKomunikatow : public UslugaKomunikatow {
public:
    SkryptKomunikatow();
    ~SkryptKomunikatow() override;

    int pokaz(const ParametryKomunikatu &parametry) override;

    QList<int> odpowiedzi;
    QList<ParametryKomunikatu> pokazane;
};
