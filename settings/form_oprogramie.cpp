/*
 * Builds the fixed-size about dialog. The left column of a two-column grid holds the product name
 * and version read through CzytajWersje, the maker's name and two links; the right column holds a
 * 128-pixel logo. The web link's target is set once in the constructor, while the e-mail link's
 * target is set in showEvent each time the dialog is shown.
 */
#include "form_oprogramie.h"

#include "logo.h"
#include "odnosnik.h"
#include "producent.h"
#include "wersja.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Returns a bold label whose point size is the default font's size times skala. For example, an
// 8-point default font becomes 17.6 points for the product title at 2.2, and stays 8 points for
// the maker's name at 1.0.
QLabel *pogrubiona(const QString &tekst, double skala)
{
    auto *etykieta = new QLabel(tekst);
    QFont czcionka = etykieta->font();
    czcionka.setBold(true);
    czcionka.setPointSizeF(czcionka.pointSizeF() * skala);
    etykieta->setFont(czcionka);
    return etykieta;
}
} // namespace

TForm_OProgramie::TForm_OProgramie(QWidget *rodzic) : QDialog(rodzic)
{
    setObjectName(QStringLiteral("Form_OProgramie"));
    setWindowTitle(QStringLiteral("O Programie"));

    QLabel *produkt = pogrubiona(CzytajWersje({}, QStringLiteral("ProductName")), 2.2);
    produkt->setObjectName(QStringLiteral("lbProdukt"));
    produkt->setAlignment(Qt::AlignCenter);
    auto *wersja = new QLabel(QStringLiteral("Wersja aplikacji: ") + CzytajWersje({}, QStringLiteral("FileVersion")));
    wersja->setObjectName(QStringLiteral("lbWersja"));
    wersja->setAlignment(Qt::AlignRight);

    // The web link shows the page's text and opens that same text as a URL.
    auto *www = new Odnosnik(StronaProducenta());
    www->setObjectName(QStringLiteral("lbWWW"));
    www->ustawCel(QUrl(StronaProducenta()));
    // The e-mail link gets no target here; showEvent gives it one.
    m_email = new Odnosnik(EmailProducenta());
    m_email->setObjectName(QStringLiteral("lbEmail"));

    auto *opis = new QVBoxLayout;
    opis->addWidget(produkt);
    opis->addWidget(wersja);
    opis->addSpacing(16);
    opis->addWidget(new QLabel(QStringLiteral("Producent:")));
    opis->addWidget(pogrubiona(NazwaProducenta(), 1.0));
    opis->addWidget(new QLabel(QStringLiteral("Oprogramowanie na zamówienie")));
    opis->addSpacing(12);
    opis->addWidget(www);
    opis->addWidget(m_email);
    opis->addStretch();

    auto *logo = new QLabel;
    logo->setPixmap(LogoProgramu(128));
    logo->setFixedSize(128, 128);

    auto *uklad = new QGridLayout(this);
    uklad->setContentsMargins(24, 20, 24, 20);
    uklad->setHorizontalSpacing(40);
    uklad->setColumnMinimumWidth(0, 260);
    uklad->addLayout(opis, 0, 0);
    uklad->addWidget(logo, 0, 1, Qt::AlignTop);
    // The dialog is fixed at the size its layout asks for, so the user cannot resize it.
    setFixedSize(sizeHint());
}

void TForm_OProgramie::showEvent(QShowEvent *zdarzenie)
{
    // The mailto target carries the product name as its subject and is rebuilt on every show.
    m_email->ustawCel(QUrl(QStringLiteral("mailto:") + EmailProducenta() + QStringLiteral("?subject=") +
                           CzytajWersje({}, QStringLiteral("ProductName"))));
    QDialog::showEvent(zdarzenie);
}
