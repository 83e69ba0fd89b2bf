/*
 * Builds a button box holding an accept-role OK button, which is the default, and a reject-role
 * Anuluj button, and returns the box and both buttons unconnected.
 */
#include "przyciski_dialogu.h"

#include <QDialogButtonBox>
#include <QPushButton>

PrzyciskiDialogu UtworzPrzyciskiOkAnuluj()
{
    auto *pudelko = new QDialogButtonBox;
    QPushButton *ok = pudelko->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton *anuluj = pudelko->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    anuluj->setObjectName(QStringLiteral("btnAnuluj"));
    ok->setDefault(true);
    return {pudelko, ok, anuluj};
}
