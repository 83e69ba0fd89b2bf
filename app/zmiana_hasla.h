#pragma once

#include <QString>

#include <memory>

class Baza;
class Dataset;

// The logged-in user's PRACOWNICY row while the password dialog is open.
class ZmianaHasla {
public:
    explicit ZmianaHasla(Baza &baza);
    ~ZmianaHasla();

    // Reads the user's row; throws BladBazy, and the change then fails.
    void otworz(int userID);
    void zamknij();

    enum Wynik { Zmienione, BledneStare, NieSprawdzone };
    // Checks the old password against the stored digest and stores the new one with a
    // commit; a failed store is rolled back and thrown (BladBazy). Without the user's row
    // (it could not be read) the password cannot be checked.
    Wynik zmien(const QString &stare, const QString &nowe);

private:
    Baza &m_baza;
    std::unique_ptr<Dataset> m_dane;
};
