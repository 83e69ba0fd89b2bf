#pragma once

#include <QString>

// The catalogue browsers: what sets each one apart from the others, side by side.

// The location tags of a window's failures.
struct TagiPrzegladarki {
    QString dodaj, edytuj, usun, otworz;
};

// A text that follows the window's code: for "M", for "R", for any other code. A window
// without a code has one text for all.
struct TekstKodu {
    QString m, r, inny;
    QString dla(const QString &kod) const;
};

struct TekstyPrzegladarki {
    TekstKodu tytul;        // the window's caption
    TekstKodu tytulEdycji;  // the record editor's caption
    TekstKodu tytulWydruku; // the printed title after the program's name
    TekstKodu nazwaZadania; // the print job
};

struct KonfiguracjaPrzegladarki {
    QString klasa;     // "TForm_..."; the options section
    QString tabela;    // for the reference-checked delete
    QString poleNazwy; // the delete question's instruction line
    QString domyslneSortowanie;
    TagiPrzegladarki tagi;
    TekstyPrzegladarki teksty;
    bool kodEdycji = false;      // the editor works in the window's code
    bool sortujPierwsza = false; // a header double click on column 0 sorts too
    bool skrotyZawsze = false;   // shortcuts whatever has the focus
    bool kopiowanie = true;      // "Kopiuj" in the grid's menu
    // A list kept in the user's KOLEJ order: no sort, search or print, and only the column
    // widths are restored, not their order.
    bool kolejnoscUzytkownika = false;
};

enum class RodzajPrzegladarki { Cennik, Dostawcy, Uslugi, Klienci, Pracownicy, KosztyStale };

const KonfiguracjaPrzegladarki &Konfiguracja(RodzajPrzegladarki rodzaj);
