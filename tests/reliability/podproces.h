#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A child process of a reliability run, its standard output read line by line (its
// standard error passes through). Killed when it goes out of scope.
class Podproces {
public:
    Podproces(const QString &program, const QStringList &argumenty);
    ~Podproces();
    Podproces(const Podproces &) = delete;
    Podproces &operator=(const Podproces &) = delete;

    // Waits until a line beginning with `poczatek` arrives after the one the last wait
    // found; false when the time ran out or the child ended first.
    bool czekajNa(const QString &poczatek, int ms);
    // Reads what arrives for `ms` milliseconds.
    void czytajPrzez(int ms);
    // SIGKILL, then the rest of its output.
    void zabij();
    // False when it did not end in time; its exit code otherwise (-1 after a crash).
    bool czekajNaKoniec(int ms, int *kod);

    const QStringList &wiersze() const { return m_wiersze; }

private:
    void czytaj();

    QProcess m_proces;
    QByteArray m_reszta;
    QStringList m_wiersze;
    qsizetype m_sprawdzone = 0;
};
