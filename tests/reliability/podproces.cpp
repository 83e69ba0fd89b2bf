/*
 * Wraps QProcess for the reliability programs. czytaj turns standard output into complete lines,
 * and every other method calls it before looking at them. czekajNa keeps a cursor, m_sprawdzone,
 * so each wait resumes after the line the previous wait found. Standard error goes straight to the
 * parent's, and the destructor kills a child still running.
 */
#include "podproces.h"

#include <QDeadlineTimer>

Podproces::Podproces(const QString &program, const QStringList &argumenty)
{
    m_proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_proces.start(program, argumenty);
    // A child that fails to start is seen later as NotRunning.
    m_proces.waitForStarted();
}

Podproces::~Podproces()
{
    if (m_proces.state() != QProcess::NotRunning)
        zabij();
}

void Podproces::czytaj()
{
    m_reszta += m_proces.readAllStandardOutput();
    qsizetype koniec;
    // A partial last line stays in m_reszta until its newline arrives.
    while ((koniec = m_reszta.indexOf('\n')) >= 0) {
        m_wiersze << QString::fromUtf8(m_reszta.left(koniec));
        m_reszta.remove(0, koniec + 1);
    }
}

bool Podproces::czekajNa(const QString &poczatek, int ms)
{
    const QDeadlineTimer termin(ms);
    for (;;) {
        czytaj();
        for (; m_sprawdzone < m_wiersze.size(); ++m_sprawdzone)
            if (m_wiersze[m_sprawdzone].startsWith(poczatek)) {
                // Moves past the matched line so the next wait for the same prefix needs a new
                // line.
                ++m_sprawdzone;
                return true;
            }
        if (termin.hasExpired() || m_proces.state() == QProcess::NotRunning)
            return false;
        // At least 1 ms, so neither 0 nor -1 reaches waitForReadyRead, where -1 would block with
        // no limit.
        m_proces.waitForReadyRead(int(qMax<qint64>(1, termin.remainingTime())));
    }
}

void Podproces::czytajPrzez(int ms)
{
    const QDeadlineTimer termin(ms);
    while (!termin.hasExpired() && m_proces.state() != QProcess::NotRunning) {
        m_proces.waitForReadyRead(int(qMax<qint64>(1, termin.remainingTime())));
        czytaj();
    }
    // One last read picks up output left when the child ended before the deadline.
    czytaj();
}

void Podproces::zabij()
{
    m_proces.kill(); // SIGKILL: nothing of the child runs after it
    m_proces.waitForFinished(-1);
    czytaj();
}

bool Podproces::czekajNaKoniec(int ms, int *kod)
{
    // waitForFinished also returns false for a child that already ended; the state check counts
    // that as finished.
    if (!m_proces.waitForFinished(ms) && m_proces.state() != QProcess::NotRunning)
        return false;
    czytaj();
    *kod = m_proces.exitStatus() == QProcess::NormalExit ? m_proces.exitCode() : -1;
    return true;
}
