#pragma once

#include <QColor>
#include <QPlainTextEdit>

// A read-only log box in a fixed-pitch font: each text on a line of its own in its own
// colour, the box scrolled to the last line.
class PoleLogu : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PoleLogu(QWidget *rodzic = nullptr);

    void dopisz(const QString &tekst, const QColor &kolor = Qt::black);
};
