#pragma once

#include <QString>

#include <stdexcept>

// A failure whose whole description is one Polish text for the user; each layer names
// its own kind by deriving from it.
class BladTekstu : public std::runtime_error {
public:
    explicit BladTekstu(const QString &tekst) : std::runtime_error(tekst.toStdString()), m_tekst(tekst) {}
    const QString &tekst() const { return m_tekst; }

private:
    QString m_tekst;
};
