#pragma once

#include <QString>

// The maker shown in the about dialog and opened by "Programy na zamówienie".
inline QString NazwaProducenta()
{
    return QStringLiteral("Velmora");
}
inline QString StronaProducenta()
{
    return QStringLiteral("https://www.velmora.pl");
}
inline QString EmailProducenta()
{
    return QStringLiteral("biuro@velmora.pl");
}
