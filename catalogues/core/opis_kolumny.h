#pragma once

#include "util/kody.h"

#include <QString>
#include <QStringList>

class Dataset;

// How a browser column shows its field.
enum class Wyswietlanie {
    Wartosc,          // the field's text
    LiczbaPorzadkowa, // the row's ordinal 1, 2, ... instead of the value
    Kwota,            // an amount with two decimals
    JednaLinia,       // line breaks shown as ", "
    Kody,             // the labels of the codes found in the value (ComboItems code=label)
    TakPuste,         // "Tak" for "T", nothing otherwise
    DwieCyfry,        // a whole number with at least two digits, e.g. 05
};

// A lookup field: the key lives in the edited row, the shown text in another dataset.
struct OpisLookup {
    Dataset *zbior = nullptr;
    QString poleKlucza;  // the key field of the edited row
    QString kluczZbioru; // the key field of the lookup dataset
    QString poleWyniku;  // the shown field of the lookup dataset
};

// One column of a browsing grid. The same descriptor drives the record editor's row.
struct OpisKolumny {
    QString FieldName;
    QString Header;         // empty: the field name is the caption
    QString EditMask;       // the type keyword; empty: from the field's data type
    QStringList ComboItems; // the row's parameter lines
    int SpinMin = 0;        // bounds apply only when SpinMin < SpinMax
    int SpinMax = 0;
    bool WielkieLitery = false;
    bool ukryta = false;
    OpisLookup lookup; // set only for a lookup field

    int szerokosc = 100;
    Qt::Alignment wyrownanie = Qt::AlignLeft;
    Wyswietlanie wyswietlanie = Wyswietlanie::Wartosc;
    QString poleWyswietlane; // shown instead of FieldName, e.g. a joined name

    QString podpis() const { return Header.isEmpty() ? FieldName : Header; }
    bool jestLookup() const { return lookup.zbior != nullptr; }
};

OpisKolumny Kolumna(const QString &pole, const QString &naglowek, int szerokosc, Qt::Alignment wyrownanie = Qt::AlignLeft);
// The first column of the TYPMR-split lists: "L.p.", numbering the rows over their IDs.
OpisKolumny KolumnaLp();

// The value of the first "Name=value" line with this name (case-insensitive), like a
// name=value list; empty when there is none.
QString ParametrLinii(const QStringList &linie, const QString &nazwa);
// Sets (or appends) the "Name=value" line.
void UstawParametrLinii(QStringList &linie, const QString &nazwa, const QString &wartosc);
// code=label lines as a dictionary, in line order.
Slownik SlownikZLinii(const QStringList &linie);
QStringList LinieZeSlownika(const Slownik &slownik);

// The text of a TYPMR-split window: `m` for "M", `r` for "R", `inny` for anything else.
QString PoKodzie(const QString &kod, const QString &m, const QString &r, const QString &inny = QStringLiteral("???"));
// The condition the list builders add for one half of a TYPMR-split table, with the
// code's name as a line comment: TYPMR = 'M'  -- Materiał
QString WarunekTypuMR(const QString &kod, const QString &kolumna = QStringLiteral("TYPMR"));

// What the browser shows in this column for row `wiersz` of the dataset.
QString TekstWWykazie(const OpisKolumny &opis, const Dataset &zbior, int wiersz);
