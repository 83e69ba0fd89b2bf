/*
 * A login dialog. On each show it reloads the active employee accounts into an editable login list
 * that respects letter case, preselects the last user and clears the password. On OK it checks the
 * typed login and password against those loaded accounts. A match is kept in m_wynik and copied to
 * the caller's session only when the dialog was accepted. The accounts are dropped after every
 * show.
 */
#include "form_logowanie.h"
#include "catalogues/windows/przyciski_dialogu.h"

#include "pole_hasla.h"
#include "uslugi_okien.h"

#include "db/srodowisko.h"
#include "util/komunikat.h"
#include "util/raport_bledu.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TForm_Logowanie::TForm_Logowanie(Srodowisko &srodowisko, QWidget *rodzic)
    : QDialog(rodzic), m_baza(srodowisko.baza), m_login(new QComboBox), m_haslo(PoleHasla())
{
    setObjectName(QStringLiteral("Form_Logowanie"));
    setWindowTitle(QStringLiteral("Logowanie"));

    m_login->setObjectName(QStringLiteral("cbLogin"));
    m_login->setEditable(true);
    m_login->setInsertPolicy(QComboBox::NoInsert);
    // Logins differ by letter case; completing or matching must not fold it.
    m_login->completer()->setCaseSensitivity(Qt::CaseSensitive);
    m_haslo->setObjectName(QStringLiteral("edHaslo"));

    auto *pola = new QFormLayout;
    pola->addRow(QStringLiteral("Login:"), m_login);
    pola->addRow(QStringLiteral("Hasło:"), m_haslo);

    const auto [przyciski, ok, anuluj] = UtworzPrzyciskiOkAnuluj();
    connect(ok, &QPushButton::clicked, this, &TForm_Logowanie::ok);
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pola);
    uklad->addWidget(przyciski);
    // Width is fixed at 340 and the height comes from the layout's size hint, so the user cannot
    // resize the dialog.
    setFixedSize(340, sizeHint().height());
}

bool TForm_Logowanie::Pokaz(int LastUserID, Sesja &sesja)
{
    wypelnij(LastUserID);
    StrzalkaNadDialogiem strzalka;
    // The arrow guard lives only for the modal run.
    const bool zalogowany = exec() == Accepted;
    if (zalogowany)
        sesja = m_wynik;
    m_konta.clear();
    return zalogowany;
}

void TForm_Logowanie::wypelnij(int LastUserID)
{
    m_konta.clear();
    m_login->clear();
    try {
        // A failed read is reported and leaves the list empty, so no login can succeed until the
        // dialog is shown again.
        m_konta = CzytajAktywnychPracownikow(m_baza);
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("UL.FS.39"), e.tekst());
    }
    m_login->addItems(LoginyAlfabetycznie(m_konta));
    // findText gives -1 when that user is unknown or no longer active, which leaves no current
    // item and an empty login field.
    m_login->setCurrentIndex(m_login->findText(LoginPracownika(m_konta, LastUserID), Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_haslo->clear();
    m_login->setFocus();
}

void TForm_Logowanie::ok()
{
    // The check uses the accounts read when the dialog opened, not a fresh query.
    if (const std::optional<Sesja> sesja = SprawdzLogowanie(m_konta, m_login->currentText(), m_haslo->text())) {
        m_wynik = *sesja;
        accept();
        return;
    }
    Komunikat(QStringLiteral("Błąd logowania."), IkonaOstrzezenia, PrzyciskOK);
    // The focus moves to the password only when the login field does not have it, so a mistyped
    // login stays where the user is typing.
    if (!m_login->hasFocus() && !m_login->lineEdit()->hasFocus()) {
        m_haslo->setFocus();
        m_haslo->selectAll();
    }
}
