/*
 * Builds the employees browser on TPrzegladarka with five columns. Rows whose AKTYW is not "T" are
 * drawn grey, and a checkable "Nieaktywni" action re-runs the query with its state. A new employee
 * gets the hash of an empty password and AKTYW "T", and the row with ID 1 refuses editing and
 * deletion. A password change, offered in the edit button's drop-down, rewrites HASLO of the
 * current row inside a transaction.
 */
#include "form_pracownicy.h"

#include "model_zbioru.h"

#include "db/straz_transakcji.h"
#include "util/haslo.h"
#include "util/komunikat.h"
#include "util/raport_bledu.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

QList<OpisKolumny> kolumnyPracownikow()
{
    OpisKolumny upraw = Kolumna("UPRAW", "Uprawnienia", 130);
    upraw.EditMask = "CHECKLIST";
    // Permissions are ticked from the role dictionary's lines and shown in the grid as codes.
    upraw.ComboItems = LinieZeSlownika(SlownikRol());
    upraw.wyswietlanie = Wyswietlanie::Kody;
    OpisKolumny aktyw = Kolumna("AKTYW", "Aktywny", 60, Qt::AlignHCenter);
    aktyw.EditMask = "CHECKBOX";
    aktyw.wyswietlanie = Wyswietlanie::TakPuste;
    return {Kolumna("ID", QString(), 60, Qt::AlignHCenter), Kolumna("NAZWISKO", "Nazwisko i imię", 200), Kolumna("LOGIN", "Login", 100),
            upraw, aktyw};
}

} // namespace

TForm_Pracownicy::TForm_Pracownicy(Srodowisko &srodowisko, QWidget *rodzic)
    : TPrzegladarka(srodowisko, Konfiguracja(RodzajPrzegladarki::Pracownicy), kolumnyPracownikow(), rodzic)
{
    setWindowTitle(QStringLiteral("Pracownicy"));
    InstrukcjePracownikow(m_zbior);
    m_siatka->model()->wyszarzony = [](const Dataset &zbior, int wiersz) {
        // Any value other than "T", empty or null included, greys the row; the field's index is
        // looked up on every call.
        return zbior.wartosc(wiersz, zbior.indeksPola(QStringLiteral("AKTYW"))).toString() != u"T";
    };

    aZmianaHasla = new QAction(QStringLiteral("Zmiana hasła użytkownika"), this);
    connect(aZmianaHasla, &QAction::triggered, this, &TForm_Pracownicy::aZmianaHaslaExecute);
    auto *menu = new QMenu(this);
    menu->addAction(aZmianaHasla);
    if (auto *przycisk = qobject_cast<QToolButton *>(m_pasek->widgetForAction(aEdytuj))) {
        przycisk->setMenu(menu);
        przycisk->setPopupMode(QToolButton::MenuButtonPopup);
    }

    // The filter label goes on the toolbar just before the "Nieaktywni" toggle.
    dodajEtykieteFiltra();
    aNieaktywni = new QAction(QStringLiteral("Nieaktywni"), this);
    aNieaktywni->setCheckable(true);
    m_pasek->addAction(aNieaktywni);
    // Toggling re-runs the query at once; zapytanie() reads the toggle's state each time.
    connect(aNieaktywni, &QAction::toggled, this, &TForm_Pracownicy::odswiezTeraz);
}

int TForm_Pracownicy::PokazPracownikow(int tryb, int id)
{
    return otworz(QString(), tryb, id);
}

ZapytanieWykazu TForm_Pracownicy::zapytanie() const
{
    return ZapytaniePracownikow(aNieaktywni->isChecked(), m_sortowanie);
}

std::vector<std::pair<QString, QVariant>> TForm_Pracownicy::domyslneNowego() const
{
    // A new employee logs in with an empty password until it is changed.
    return {{QStringLiteral("HASLO"), SkrotHasla(QString())}, {QStringLiteral("AKTYW"), QStringLiteral("T")}};
}

bool TForm_Pracownicy::moznaEdytowac()
{
    // Only the row with ID 1 is refused; the message is shown and false stops the edit.
    if (biezaceId() != 1)
        return true;
    Komunikat(QStringLiteral("Nie można edytować danych Administratora."), IkonaInformacji, PrzyciskOK);
    return false;
}

void TForm_Pracownicy::PrzyjmijWybor(WynikWyboru &wynik) const
{
    // The pick result's name is the current row's NAZWISKO.
    wynik.nazwa = m_zbior.wartosc(QStringLiteral("NAZWISKO")).toString();
}

void TForm_Pracownicy::aZmianaHaslaExecute()
{
    // Without a current row there is nothing to change.
    if (!wiersz())
        return;
    // The new password is typed masked, like every password of the program.
    QInputDialog okno(this);
    okno.setWindowTitle(QStringLiteral("Zmiana hasła"));
    okno.setLabelText(QStringLiteral("Nowe hasło dla '") + m_zbior.wartosc(QStringLiteral("NAZWISKO")).toString() + u'\'');
    okno.setTextEchoMode(QLineEdit::Password);
    okno.setOkButtonText(QStringLiteral("OK"));
    okno.setCancelButtonText(QStringLiteral("Anuluj"));
    // An accepted empty input is stored as the hash of an empty password, the same as a new
    // employee's default.
    if (okno.exec() != QDialog::Accepted)
        return;
    try {
        // zatwierdz is reached only after zapisz succeeds; a database error cancels the edit
        // instead.
        StrazTransakcji transakcja(m_zbior.baza());
        m_zbior.edytuj();
        m_zbior.ustawWartosc(QStringLiteral("HASLO"), SkrotHasla(okno.textValue()));
        m_zbior.zapisz();
        transakcja.zatwierdz();
    } catch (const BladBazy &e) {
        m_zbior.anuluj();
        RaportBledu(QStringLiteral("UP.aZHE.227"), e.tekst());
    }
    // The actions are refreshed after success, error and every other outcome that gets this far.
    UstawAkcjeKatalogu();
}
