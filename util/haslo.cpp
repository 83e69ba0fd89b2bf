/*
 * Turns a password into the text of its stored hash.
 */
#include "haslo.h"

#include "cp1250.h"

#include <QCryptographicHash>

QString SkrotHasla(const QString &haslo)
{
    return QString::fromLatin1(QCryptographicHash::hash(NaCp1250(haslo), QCryptographicHash::Md5).toHex());
}
