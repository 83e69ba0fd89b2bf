/*
 * Builds and drives the record editor's rows. ZbudujWiersze turns the visible column descriptors
 * and the current dataset row into WierszEdytora values, each with a type keyword and a parameter
 * text whose lists are read through TDM. The editor then uses EdytorTypu, ElementyListy,
 * WybierzZListy and BiezacyElementListy to show and change a row, and ZapiszDane turns each row's
 * text back into a typed value in the dataset. For RELATION and LOOKUP rows the shown label is in
 * wartosc and the ID or key is in klucz, and the two must change together.
 */
#include "wiersze_edytora.h"

#include "db/dataset.h"
#include "db/uslugi_danych.h"
#include "util/kwota.h"

#include <QDate>

namespace {

const QString Relacja = QStringLiteral("RELATION");
const QString Lookup = QStringLiteral("LOOKUP");

// A null field, one the dataset lacks, gives "ftUnknown". The ft* names are not known to
// EdytorTypu, so such rows come back as Nieznany and ZapiszDane reports NieznanyTyp.
QString typDanych(const OpisPola *pole)
{
    if (!pole)
        return QStringLiteral("ftUnknown");
    switch (pole->rodzaj) {
    case OpisPola::Tekst: return QStringLiteral("STRING");
    case OpisPola::Calkowite: return QStringLiteral("INTEGER");
    case OpisPola::Kwotowe: return QStringLiteral("FLOAT");
    case OpisPola::Data: return QStringLiteral("DATA");
    // Kinds no editor knows keep their data-type name, reported when edited or saved.
    case OpisPola::ZnacznikCzasu: return QStringLiteral("ftDateTime");
    case OpisPola::Czas: return QStringLiteral("ftTime");
    case OpisPola::Zmiennoprzecinkowe: return QStringLiteral("ftFloat");
    case OpisPola::Logiczne: return QStringLiteral("ftBoolean");
    case OpisPola::Blob: return QStringLiteral("ftBlob");
    case OpisPola::Inne: break;
    }
    return QStringLiteral("ftUnknown");
}

// The label part of each code=label line.
QStringList etykiety(const QStringList &linie)
{
    QStringList wynik;
    for (const auto &[kod, tekst] : SlownikZLinii(linie))
        wynik << tekst;
    return wynik;
}

// The first line with this code wins. An unknown code gives an empty label, so a stored code
// missing from the list shows nothing.
QString etykietaKodu(const QStringList &linie, const QString &kod)
{
    for (const auto &[k, tekst] : SlownikZLinii(linie))
        if (k == kod)
            return tekst;
    return {};
}

// The reverse of etykietaKodu: when labels repeat, the first line's code is returned.
QString kodEtykiety(const QStringList &linie, const QString &etykieta)
{
    for (const auto &[kod, tekst] : SlownikZLinii(linie))
        if (tekst == etykieta)
            return kod;
    return {};
}

// The key of the lookup dataset's first row whose result field equals the text.
QVariant kluczLookup(const OpisLookup &lookup, const QString &tekst)
{
    // Dereferences zbior, so it is called only for lookup rows. When result texts repeat, the
    // first row's key is returned.
    const Dataset &z = *lookup.zbior;
    const int wynik = z.indeksPola(lookup.poleWyniku);
    const int klucz = z.indeksPola(lookup.kluczZbioru);
    for (int w = 0; w < z.liczbaWierszy(); ++w)
        if (WartoscNaTekst(z.wartosc(w, wynik)) == tekst)
            return z.wartosc(w, klucz);
    return {};
}

} // namespace

QStringList WierszEdytora::linie() const
{
    // An empty text gives no lines, not the single empty line that split would produce.
    return parametry.isEmpty() ? QStringList() : parametry.split(u'\n');
}

QString TypPola(const OpisKolumny &opis, const OpisPola *pole)
{
    // A lookup takes precedence over EditMask, and EditMask over the field's data type.
    if (opis.jestLookup())
        return Lookup;
    if (!opis.EditMask.isEmpty())
        return opis.EditMask;
    return typDanych(pole);
}

QString ParametryPola(const OpisKolumny &opis, const QString &typ, TDM &dm)
{
    QStringList linie;
    if (typ == Lookup) {
        const Dataset &z = *opis.lookup.zbior;
        const int klucz = z.indeksPola(opis.lookup.kluczZbioru);
        const int wynik = z.indeksPola(opis.lookup.poleWyniku);
        // Each lookup row becomes a "key=text" line, such as "12=Cement". These lines give the
        // LOOKUP drop-down its labels and its keys.
        for (int w = 0; w < z.liczbaWierszy(); ++w)
            linie << WartoscNaTekst(z.wartosc(w, klucz)) + u'=' + WartoscNaTekst(z.wartosc(w, wynik));
    } else if (typ == u"INTEGER" || typ == u"FLOAT") {
        // The bounds are always written, "0-0" when unset. GraniceLiczby reads them back, and
        // SprawdzKwote ignores them unless min is below max.
        linie << QStringLiteral("%1-%2").arg(opis.SpinMin).arg(opis.SpinMax);
    } else if (typ == u"STRING") {
        if (opis.WielkieLitery)
            linie << QStringLiteral("UpperCase");
    } else if (typ == u"STATUS" || typ == u"COMBOBOX" || typ == u"CHECKLIST" || typ == u"FILE") {
        linie = opis.ComboItems;
    } else if (typ == Relacja) {
        // Table, Field and the optional Where line are read from the descriptor's parameter lines.
        // The ID=name lines that come back let WybierzZListy take an ID by position.
        dm.BudujListeIdNazwa(ParametrLinii(opis.ComboItems, QStringLiteral("Table")),
                             ParametrLinii(opis.ComboItems, QStringLiteral("Field")), linie,
                             ParametrLinii(opis.ComboItems, QStringLiteral("Where")));
    } else if (typ == u"COMBOEDIT") {
        // COMBOEDIT receives the distinct values as plain lines, and those lines are the
        // drop-down's entries.
        dm.BudujListeNiepowtarzalnychWartosci(ParametrLinii(opis.ComboItems, QStringLiteral("Table")),
                                              ParametrLinii(opis.ComboItems, QStringLiteral("Field")), linie,
                                              ParametrLinii(opis.ComboItems, QStringLiteral("Where")));
    }
    // Trimming drops blanks and newlines at both ends of the joined text.
    return linie.join(u'\n').trimmed();
}

std::vector<WierszEdytora> ZbudujWiersze(const QList<OpisKolumny> &kolumny, const Dataset &zbior, int numerWiersza, TDM &dm)
{
    std::vector<WierszEdytora> wiersze;
    for (const OpisKolumny &opis : kolumny) {
        if (opis.ukryta)
            continue;
        // For a lookup, the size and the required flag come from the key field of the edited row.
        const OpisPola *pole = zbior.pole(opis.jestLookup() ? opis.lookup.poleKlucza : opis.FieldName);
        WierszEdytora w;
        w.podpis = opis.podpis();
        w.pole = opis.FieldName;
        w.typ = TypPola(opis, pole);
        w.rozmiar = pole ? pole->rozmiar : 0;
        w.wymagane = pole && pole->wymagane;
        w.lookup = opis.lookup;
        w.parametry = ParametryPola(opis, w.typ, dm);
        const QStringList linie = w.linie();

        if (w.typ == Lookup) {
            // The key is read from the row's key field, and its label is found among the
            // "key=text" lines built above.
            w.klucz = WartoscNaTekst(zbior.wartosc(opis.lookup.poleKlucza));
            w.wartosc = etykietaKodu(linie, w.klucz);
        } else {
            w.wartosc = WartoscNaTekst(zbior.wartosc(opis.FieldName));
        }
        // Matched by caption rather than by field: an "L.p." row shows the number passed in, not
        // the stored ID.
        if (w.podpis == u"L.p.")
            w.wartosc = QString::number(numerWiersza);
        else if (!w.wartosc.isEmpty() && w.typ == u"FLOAT")
            w.wartosc = KwotaNaTekst(TekstNaKwote(w.wartosc), 2);
        else if (!w.wartosc.isEmpty() && w.typ == u"STATUS")
            w.wartosc = etykietaKodu(linie, w.wartosc);
        // This sits outside the chain above. The stored value is the ID, and the shown text
        // becomes its name from the list; an ID missing from the list shows empty but stays in
        // klucz.
        if (w.typ == Relacja) {
            w.klucz = w.wartosc;
            w.wartosc = etykietaKodu(linie, w.klucz);
        }
        wiersze.push_back(std::move(w));
    }
    return wiersze;
}

QString TekstWyswietlany(const WierszEdytora &wiersz)
{
    // Anything but "T", including an empty value, shows " Nie".
    if (wiersz.typ == u"CHECKBOX")
        return wiersz.wartosc == u"T" ? QStringLiteral(" Tak") : QStringLiteral(" Nie");
    if (wiersz.typ == u"CHECKLIST")
        return KodyNaTekst(SlownikZLinii(wiersz.linie()), wiersz.wartosc);
    return wiersz.wartosc;
}

RodzajEdytora EdytorTypu(const QString &typ)
{
    if (typ == u"STRING" || typ == u"FILE" || typ == u"NIP")
        return RodzajEdytora::Linia;
    if (typ == u"INTEGER")
        return RodzajEdytora::Liczba;
    if (typ == u"FLOAT")
        return RodzajEdytora::Kwota;
    if (typ == u"DATA")
        return RodzajEdytora::Data;
    if (typ == Lookup || typ == u"STATUS" || typ == Relacja || typ == u"COMBOBOX")
        return RodzajEdytora::Lista;
    if (typ == u"COMBOEDIT")
        return RodzajEdytora::ListaEdytowalna;
    // These change through their row action or their check box, never in place.
    if (typ == u"MEMO" || typ == u"READONLY" || typ == u"CHECKLIST" || typ == u"CHECKBOX")
        return RodzajEdytora::Brak;
    // Covers the ft* names from typDanych and any keyword not listed above. ZapiszDane refuses to
    // write such rows.
    return RodzajEdytora::Nieznany;
}

bool MaPrzycisk(const QString &typ)
{
    return typ == Relacja || typ == Lookup || typ == u"FILE" || typ == u"NIP";
}

bool MoznaWyczyscic(const QString &typ)
{
    return typ != u"STATUS" && typ != u"COMBOBOX" && typ != u"CHECKBOX" && typ != u"READONLY";
}

QStringList ElementyListy(const WierszEdytora &wiersz)
{
    // These three keep a code or key apart from the label, so their entries are labels. COMBOBOX
    // and COMBOEDIT entries are the lines themselves.
    if (wiersz.typ == Lookup || wiersz.typ == u"STATUS" || wiersz.typ == Relacja)
        return etykiety(wiersz.linie());
    return wiersz.linie();
}

void WybierzZListy(WierszEdytora &wiersz, int indeks)
{
    const QStringList elementy = ElementyListy(wiersz);
    // An index out of range, such as -1 for no selection, leaves the row unchanged.
    if (indeks < 0 || indeks >= elementy.size())
        return;
    wiersz.wartosc = elementy[indeks];
    if (wiersz.typ == Relacja)
        wiersz.klucz = SlownikZLinii(wiersz.linie())[size_t(indeks)].first;
    else if (wiersz.typ == Lookup)
        wiersz.klucz = WartoscNaTekst(kluczLookup(wiersz.lookup, wiersz.wartosc));
}

int BiezacyElementListy(const WierszEdytora &wiersz)
{
    // A RELATION is matched by its ID, so two entries with equal names still select the right one.
    if (wiersz.typ == Relacja) {
        const Slownik s = SlownikZLinii(wiersz.linie());
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i].first == wiersz.klucz)
                return int(i);
        return -1;
    }
    // Other types are matched by the shown text; indexOf gives -1 when it is absent.
    return int(ElementyListy(wiersz).indexOf(wiersz.wartosc));
}

std::pair<int, int> GraniceLiczby(const QString &parametry)
{
    // "5-100" gives {5, 100}. A missing or non-numeric part becomes 0, because value() yields an
    // empty string and toInt gives 0 for it.
    const QStringList czesci = parametry.split(u'-');
    const int min = czesci.value(0).trimmed().toInt();
    const int max = czesci.value(1).trimmed().toInt();
    return {min, max};
}

QString SprawdzKwote(const QString &tekst, const QString &parametry)
{
    Kwota k = TekstNaKwote(tekst);
    const auto [min, max] = GraniceLiczby(parametry);
    // With "0-0" nothing is clamped. With "1-10", typing 25 gives 10 with two decimals.
    if (min < max)
        k = std::clamp(k, Kwota::zCalkowitej(min), Kwota::zCalkowitej(max));
    return KwotaNaTekst(k, 2);
}

void WyczyscWiersz(WierszEdytora &wiersz)
{
    wiersz.wartosc.clear();
    if (wiersz.typ == Lookup || wiersz.typ == Relacja)
        wiersz.klucz = QStringLiteral("0");
}

int BrakujacyWymagany(const std::vector<WierszEdytora> &wiersze)
{
    // The loop starts at 1 because row 0 is the header row, which is never edited.
    for (size_t i = 1; i < wiersze.size(); ++i)
        if (wiersze[i].wymagane && wiersze[i].wartosc.isEmpty())
            return int(i);
    return -1;
}

WynikZapisuPola ZapiszDane(Dataset &zbior, const WierszEdytora &w)
{
    const QString &typ = w.typ;
    // READONLY rows are never written back.
    if (typ == u"READONLY")
        return WynikZapisuPola::Pominieto;
    if (typ == Lookup) {
        // An emptied lookup sets the key field to NULL.
        if (w.wartosc.isEmpty()) {
            zbior.ustawWartosc(w.lookup.poleKlucza, QVariant());
            return WynikZapisuPola::Zapisano;
        }
        const int klucz = kluczLookup(w.lookup, w.wartosc).toInt();
        // A text with no match gives an invalid QVariant, whose toInt is 0, so the field keeps its
        // old key. A genuine key of 0 is skipped the same way.
        if (klucz == 0)
            return WynikZapisuPola::Pominieto;
        zbior.ustawWartosc(w.lookup.poleKlucza, klucz);
        return WynikZapisuPola::Zapisano;
    }
    const bool znany = EdytorTypu(typ) != RodzajEdytora::Nieznany;
    // The type is checked before the empty test, so an unknown type is not cleared either.
    if (!znany)
        return WynikZapisuPola::NieznanyTyp;
    if (w.wartosc.isEmpty()) {
        zbior.ustawWartosc(w.pole, QVariant());
        return WynikZapisuPola::Zapisano;
    }

    QVariant wartosc;
    bool ok = true;
    if (typ == u"STATUS") {
        const QString kod = kodEtykiety(w.linie(), w.wartosc);
        // A label missing from the list is written as NULL.
        wartosc = kod.isEmpty() ? QVariant() : QVariant(kod);
    } else if (typ == Relacja) {
        // The ID in klucz is written, not the shown name.
        wartosc = w.klucz.trimmed().toInt(&ok);
        if (!ok)
            throw BladWartosci(QStringLiteral("'%1' nie jest poprawnym identyfikatorem (%2).").arg(w.klucz, w.podpis));
    } else if (typ == u"INTEGER") {
        wartosc = w.wartosc.trimmed().toInt(&ok);
        if (!ok)
            throw BladWartosci(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą (%2).").arg(w.wartosc, w.podpis));
    } else if (typ == u"FLOAT") {
        // The amount goes in as a Kwota, not as a double.
        wartosc = QVariant::fromValue(TekstNaKwote(w.wartosc));
    } else if (typ == u"DATA") {
        // The text must have a two-digit day, a two-digit month and a four-digit year, separated
        // by dots.
        const QDate data = QDate::fromString(w.wartosc.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!data.isValid())
            throw BladWartosci(QStringLiteral("'%1' nie jest poprawną datą (%2).").arg(w.wartosc, w.podpis));
        wartosc = data;
    } else {
        // All remaining keywords, such as STRING, COMBOEDIT, CHECKBOX and MEMO, are stored as the
        // text itself.
        wartosc = w.wartosc;
    }
    zbior.ustawWartosc(w.pole, wartosc);
    return WynikZapisuPola::Zapisano;
}
