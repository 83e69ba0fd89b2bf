/*
 * Makes a masked line edit for passwords; it has no parent, so the caller must place or free it.
 */
#include "pole_hasla.h"

#include <QLineEdit>

QLineEdit *PoleHasla()
{
    auto *pole = new QLineEdit;
    pole->setEchoMode(QLineEdit::Password);
    // 8226 is the code point of the bullet character named in the header.
    pole->setStyleSheet(QStringLiteral("lineedit-password-character: 8226"));
    return pole;
}
