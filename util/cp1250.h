#pragma once

#include <QByteArray>
#include <QString>

// Windows-1250, the byte form of the firm's older files and digests. A character the code
// page lacks becomes "?", as a Windows-1250 program writes it; the five bytes the code
// page leaves undefined read back as U+FFFD.
QByteArray NaCp1250(const QString &tekst);
QString ZCp1250(const QByteArray &bajty);
