#pragma once

#include <QString>

// The stored form of a password: MD5 of its Windows-1250 bytes as 32 lowercase hex digits.
QString SkrotHasla(const QString &haslo);
