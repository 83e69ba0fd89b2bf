#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <type_traits>

// The date as dd.MM.yyyy; an empty text for no date.
QString DataNaTekst(const QDate &data);

// Trimmed; a non-empty folder gets the platform separator throughout and one trailing
// separator. Backslashes count as separators too, so Windows-style input normalises alike.
QString NormalizujKatalog(const QString &sciezka);

// printf-style formatting (%s, %d, %i, %u, %x, %f, %c and %% with flags, width and
// precision), after which every "(null)" is removed, so an empty argument adds nothing.
QString FormatujOpisListy(const QString &format, std::initializer_list<QVariant> argumenty);

namespace formaty_szczegoly {
template <typename T>
QVariant doWariantu(const T &v)
{
    if constexpr (std::is_convertible_v<const T &, QString>)
        return QVariant(QString(v));
    else
        return QVariant::fromValue(v);
}
} // namespace formaty_szczegoly

template <typename... Args>
QString FormatujOpis(const QString &format, const Args &...argumenty)
{
    return FormatujOpisListy(format, {formaty_szczegoly::doWariantu(argumenty)...});
}
