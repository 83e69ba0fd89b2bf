/*
 * Lets the logged-in user change their password through a ZmianaHasla object bound to the
 * context's database. Pokaz clears the fields, opens that object on the user's id and runs the
 * dialog modally, then closes the object again whatever the outcome. OK is re-enabled or disabled
 * whenever the new or repeated password changes, according to whether the two match. ok() reacts
 * to each result of zmien: a wrong old password or an unchecked one keeps the dialog open, while a
 * change or a database error closes it.
 */
#include "form_zmianahasla.h"
#include "catalogues/windows/przyciski_dialogu.h"

#include "pole_hasla.h"

#include "db/srodowisko.h"
#include "util/komunikat.h"
#include "util/raport_bledu.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// What OK says when the user's row could not be read, with why.
QString hasloNieSprawdzone(const QString &powod)
{
    // Example: with the reason "connection lost", the message is the fixed text, a newline and
    // that reason; with an empty reason it is only the fixed text.
    const QString tekst = QStringLiteral("Nie można sprawdzić hasła: nie udało się odczytać danych użytkownika.");
    return powod.isEmpty() ? tekst : tekst + u'\n' + powod;
}
} // namespace

TForm_ZmianaHasla::TForm_ZmianaHasla(Srodowisko &srodowisko, QWidget *rodzic)
    : QDialog(rodzic), m_zmiana(srodowisko.baza), m_stare(PoleHasla()), m_nowe(PoleHasla()), m_powtorz(PoleHasla())
{
    setObjectName(QStringLiteral("Form_ZmianaHasla"));
    setWindowTitle(QStringLiteral("Zmiana hasła"));
    m_stare->setObjectName(QStringLiteral("edStare"));
    m_nowe->setObjectName(QStringLiteral("edNowe"));
    m_powtorz->setObjectName(QStringLiteral("edPowtorz"));

    auto *pola = new QFormLayout;
    pola->addRow(QStringLiteral("Stare hasło:"), m_stare);
    pola->addRow(QStringLiteral("Nowe hasło:"), m_nowe);
    pola->addRow(QStringLiteral("Powtórz:"), m_powtorz);

    const auto [przyciski, ok, anuluj] = UtworzPrzyciskiOkAnuluj();
    m_ok = ok;
    connect(m_ok, &QPushButton::clicked, this, &TForm_ZmianaHasla::ok);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Two equal texts, even two empty ones, may become the password.
    auto rowne = [this] { m_ok->setEnabled(m_nowe->text() == m_powtorz->text()); };
    connect(m_nowe, &QLineEdit::textChanged, this, rowne);
    connect(m_powtorz, &QLineEdit::textChanged, this, rowne);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pola);
    uklad->addWidget(przyciski);
    // The width is fixed at 340 pixels and the height at what the three rows and the buttons need.
    setFixedSize(340, sizeHint().height());
}

void TForm_ZmianaHasla::Pokaz(int ZalogowanyID)
{
    m_stare->clear();
    m_nowe->clear();
    m_powtorz->clear();
    m_stare->setFocus();
    m_bladOdczytu.clear();
    try {
        // A failed read does not stop the dialog from opening; its text is kept so that OK can
        // explain why the password could not be checked.
        m_zmiana.otworz(ZalogowanyID);
    } catch (const BladBazy &e) {
        m_bladOdczytu = e.tekst();
        RaportBledu(QStringLiteral("UZH.FS.37"), e.tekst());
    }
    exec();
    // Runs after exec returns, whether the dialog was accepted or rejected.
    m_zmiana.zamknij();
}

void TForm_ZmianaHasla::ok()
{
    try {
        switch (m_zmiana.zmien(m_stare->text(), m_nowe->text())) {
        case ZmianaHasla::BledneStare:
            Komunikat(QStringLiteral("Błędne stare hasło."), IkonaOstrzezenia);
            m_stare->setFocus();
            return;
        // Returns without accept, so the dialog stays open.
        case ZmianaHasla::NieSprawdzone: RaportBledu(QStringLiteral("UZH.FS.37"), hasloNieSprawdzone(m_bladOdczytu)); return;
        case ZmianaHasla::Zmienione: Komunikat(QStringLiteral("Hasło zostało zmienione."), IkonaInformacji); break;
        }
    } catch (const BladBazy &e) {
        // A database error is reported, and the dialog still closes through the accept below.
        RaportBledu(QStringLiteral("UZH.ZH.107"), e.tekst());
    }
    accept();
}
