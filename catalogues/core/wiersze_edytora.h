#pragma once

#include "opis_kolumny.h"

#include "util/blad_tekstu.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class Dataset;
class TDM;
struct OpisPola;

// One row of the record editor: what the row shows and everything needed to edit and
// save it. Row 0 is the header row (the browser's first column), never edited or saved.
struct WierszEdytora {
    QString podpis;
    QString wartosc;   // as shown and edited
    QString klucz;     // RELATION: the referenced ID; LOOKUP: the lookup key
    QString pole;      // the dataset field
    QString typ;       // the type keyword
    int rozmiar = 0;   // the field's size in characters (texts)
    QString parametry; // the parameter text, one parameter a line
    bool wymagane = false;
    OpisLookup lookup;

    QStringList linie() const;
};

// A value the editor cannot write into its field (not a number, not a date).
class BladWartosci : public BladTekstu {
public:
    using BladTekstu::BladTekstu;
};

// The row's type: a lookup field is "LOOKUP"; else the descriptor's keyword; else from
// the field's data type. A type no editor knows comes back as its data-type name.
QString TypPola(const OpisKolumny &opis, const OpisPola *pole);
// The row's parameter text for its type (lists are read from the database here).
QString ParametryPola(const OpisKolumny &opis, const QString &typ, TDM &dm);
// The rows for the visible columns, in order; `numerWiersza` is what an "L.p." row shows.
std::vector<WierszEdytora> ZbudujWiersze(const QList<OpisKolumny> &kolumny, const Dataset &zbior, int numerWiersza, TDM &dm);

// The value column's text: " Tak"/" Nie" beside a check box, labels of a code list.
QString TekstWyswietlany(const WierszEdytora &wiersz);

enum class RodzajEdytora { Brak, Linia, Liczba, Kwota, Data, Lista, ListaEdytowalna, Nieznany };
RodzajEdytora EdytorTypu(const QString &typ);
bool MaPrzycisk(const QString &typ);
// "Usuń" clears every row but these.
bool MoznaWyczyscic(const QString &typ);

// The drop-down's entries: labels of code=label lines, or the lines themselves.
QStringList ElementyListy(const WierszEdytora &wiersz);
// The entry at `indeks` of ElementyListy was chosen: a RELATION takes the ID of that very
// line (equal names stay distinct), a LOOKUP the key paired with the text.
void WybierzZListy(WierszEdytora &wiersz, int indeks);
// The entry of ElementyListy that the row shows now, -1 when none.
int BiezacyElementListy(const WierszEdytora &wiersz);
// Lower and upper bound of an INTEGER or FLOAT row ("min-max"; 0 for a missing part).
std::pair<int, int> GraniceLiczby(const QString &parametry);
// A typed FLOAT: read as an amount, held within the bounds when min < max, two decimals.
QString SprawdzKwote(const QString &tekst, const QString &parametry);
// "Usuń": no value; a reference also loses its key.
void WyczyscWiersz(WierszEdytora &wiersz);

// The first data row whose field is required and whose value is empty; -1 when none.
int BrakujacyWymagany(const std::vector<WierszEdytora> &wiersze);

enum class WynikZapisuPola { Zapisano, Pominieto, NieznanyTyp };
// Writes one row into the dataset's edit buffer; an empty value is NULL. Throws
// BladWartosci for a value its field cannot take, BladBazy for a field it lacks.
WynikZapisuPola ZapiszDane(Dataset &zbior, const WierszEdytora &wiersz);
