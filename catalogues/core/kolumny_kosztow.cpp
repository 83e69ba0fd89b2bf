/*
 * Builds the column descriptors for the merged-cost record editor and for the fixed-cost grid, and
 * the editor's caption for each merged-cost level. Editor rows come from the local wiersz helper,
 * which sets only field, header, type keyword and parameter lines. The fixed-cost grid uses
 * Kolumna, so width, alignment and display mode also apply.
 */
#include "kolumny_kosztow.h"

#include "util/kody.h"

namespace {

// Width, alignment and display mode keep their defaults here, since the record editor does not
// read them.
OpisKolumny wiersz(const QString &pole, const QString &naglowek, const QString &typ = {}, const QStringList &parametry = {})
{
    OpisKolumny k;
    k.FieldName = pole;
    k.Header = naglowek;
    k.EditMask = typ;
    k.ComboItems = parametry;
    return k;
}

} // namespace

QList<OpisKolumny> KolumnyWezla(RodzajWezla rodzaj, const QString &kod)
{
    switch (rodzaj) {
    case RodzajWezla::Etap: return {wiersz("KOLEJ", "Numer"), wiersz("NAZWA", "Nazwa")};
    case RodzajWezla::Grupa:
        // The ID row has an empty header, so its caption falls back to the field name "ID". The
        // unit row offers the distinct JM values already present in DB_KSCALONE1.
        return {wiersz("ID", {}), wiersz("NAZWA", "Nazwa"), wiersz("JM", "Jedn. miary", "COMBOEDIT", {"Table=DB_KSCALONE1", "Field=JM"}),
                wiersz("AUTO", "Auto-dodaj", "CHECKBOX")};
    case RodzajWezla::Pozycja:
        // The service row is headed by the kind's name and picks only services of that kind
        // through its Where line. For kod "M" the condition reads TYPMR = 'M' followed by a line
        // comment.
        return {wiersz("ID", {}), wiersz("NAZWA", "Nazwa"),
                wiersz("USLUGA_ID", TypMRNaTekst(kod), "RELATION", {"Table=DB_USLUGI", "Field=NAZWA", "Where=" + WarunekTypuMR(kod)}),
                wiersz("MNOZNIK", QString::fromUtf8("Mnożnik"), "FLOAT"), wiersz("USLUGA_JM", "Jedn. miary", "READONLY")};
    }
    // Reached only for a value outside the three enumerators; an empty list gives the editor no
    // rows.
    return {};
}

QString TytulEdycjiWezla(RodzajWezla rodzaj, const QString &kod)
{
    switch (rodzaj) {
    case RodzajWezla::Etap: return QStringLiteral("Koszty scalone, Edycja etapu");
    case RodzajWezla::Grupa: return QStringLiteral("Koszty scalone, Edycja grupy");
    case RodzajWezla::Pozycja: return QStringLiteral("Koszty scalone, Edycja pozycji '%1'").arg(TypMRNaTekst(kod));
    }
    return {};
}

QList<OpisKolumny> KolumnyWykazuKosztowStalych()
{
    OpisKolumny numer = Kolumna("KOLEJ", "Numer", 80, Qt::AlignHCenter);
    numer.wyswietlanie = Wyswietlanie::DwieCyfry;
    OpisKolumny stawka = Kolumna("STAWKA", "Stawka", 100, Qt::AlignRight);
    stawka.EditMask = "FLOAT";
    stawka.wyswietlanie = Wyswietlanie::Kwota;
    OpisKolumny jm = Kolumna("JM", "Jedn. miary", 100, Qt::AlignHCenter);
    jm.EditMask = "COMBOEDIT";
    jm.ComboItems = {"Table=DB_KOSZTYSTALE", "Field=JM"};
    OpisKolumny nazwa = Kolumna("NAZWA", "Nazwa", 300);
    nazwa.EditMask = "STRING";
    // The list order sets the grid's column order (number, name, rate, unit), not the order in
    // which they are declared above.
    return {numer, nazwa, stawka, jm};
}
