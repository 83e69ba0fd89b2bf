/*
 * Asks for a password in a modal input dialog with Polish captions and masked typing, and returns
 * the typed text.
 */
#include "pytanie_o_haslo.h"

#include "uslugi_okien.h"

#include <QInputDialog>
#include <QLineEdit>

QString PytanieOHaslo(QWidget *rodzic)
{
    QInputDialog okno(rodzic);
    okno.setObjectName(QStringLiteral("PytanieOHaslo"));
    okno.setWindowTitle(QStringLiteral("Hasło"));
    okno.setLabelText(QStringLiteral("Podaj hasło:"));
    okno.setTextEchoMode(QLineEdit::Password);
    okno.setOkButtonText(QStringLiteral("OK"));
    okno.setCancelButtonText(QStringLiteral("Anuluj"));
    // Lives until the function returns, so the pointer is an arrow over the dialog while it is
    // open during a busy operation.
    StrzalkaNadDialogiem strzalka;
    // Cancel or closing the dialog gives an empty text, so an empty password looks the same as a
    // cancel.
    return okno.exec() == QDialog::Accepted ? okno.textValue() : QString();
}
