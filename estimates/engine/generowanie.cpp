/*
 * Builds the first grid of each sheet from the catalogue records. GenerujArkusz chooses a builder
 * by sheet number. The price lists and the fixed costs get one row per record, and the fixed costs
 * also get a closing "Suma:" row. Merged costs get a stage row and a group row inserted wherever
 * EID or GID changes. Any other number gets only a header and a totals row. Every builder starts
 * from ArkuszZNaglowkami and ends by setting column widths from estimated text widths, so the
 * result depends only on the texts, never on a screen.
 */
#include "generowanie.h"

#include "uklad.h"
#include "wierszekosztowscalonych.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Column 0 holds the row numbers, so its width is fixed whatever it contains.
constexpr int SzerokoscNumerow = 50;

// Width in pixels of a text in the grid's default font, estimated per character: the
// engine measures without a screen.
int SzerokoscTekstu(const QString &tekst)
{
    // Counts UTF-16 code units, so a 10-unit text is taken as 70 pixels and a surrogate pair
    // counts twice.
    return 7 * int(tekst.size());
}

// The widest text of every column, found row by row.
std::vector<int> SzerokosciZawartosci(const Arkusz &a)
{
    // Row 0 is walked too, so a fitted column is never narrower than its caption.
    std::vector<int> najszersze(a.kolumny(), 0);
    for (int w = 0; w < a.wiersze(); ++w)
        for (int k = 0; k < a.kolumny(); ++k)
            najszersze[k] = std::max(najszersze[k], SzerokoscTekstu(a.tekst(k, w)));
    return najszersze;
}

// Every column from 1 fitted to its contents plus a margin; column 0 fixed.
void DopasujSzerokosci(Arkusz &a, int margines)
{
    const std::vector<int> najszersze = SzerokosciZawartosci(a);
    a.ustawSzerokosc(0, SzerokoscNumerow);
    for (int k = 1; k < a.kolumny(); ++k)
        a.ustawSzerokosc(k, najszersze[k] + margines);
}

// Sheets 1, 2 and 4: fitted plus 10, times 1.5, within 80 to 800.
void DopasujSzerokosciListy(Arkusz &a)
{
    // Example: contents 50 wide become 60, then 90; a column of two-character texts (14) becomes
    // 24, then 36, and is raised to 80.
    DopasujSzerokosci(a, 10);
    for (int k = 1; k < a.kolumny(); ++k)
        a.ustawSzerokosc(k, std::clamp(int(std::lround(a.szerokosc(k) * 1.5)), 80, 800));
}

Arkusz ArkuszZNaglowkami(int nr, int wierszeDanych)
{
    const QStringList naglowki = NaglowkiArkusza(nr);
    // The column count comes from the captions, and row 0 holds them, so the data rows start at 1.
    Arkusz a(int(naglowki.size()), 1 + wierszeDanych);
    for (int k = 0; k < naglowki.size(); ++k)
        a.ustaw(k, 0, naglowki[k]);
    return a;
}

Arkusz Cennik(int nr, const QList<WierszCennika> &rekordy)
{
    // Record i goes into grid row i + 1; column 0 is left unwritten in data rows.
    Arkusz a = ArkuszZNaglowkami(nr, int(rekordy.size()));
    for (int i = 0; i < rekordy.size(); ++i) {
        const WierszCennika &r = rekordy[i];
        a.ustaw(1, i + 1, r.usluga);
        a.ustaw(2, i + 1, r.dostawca);
        a.ustaw(3, i + 1, KwotaBezGrupowania(r.cena));
        a.ustaw(4, i + 1, r.jm);
    }
    DopasujSzerokosciListy(a);
    return a;
}

Arkusz KosztyScalone(const QList<WierszKosztuScalonego> &rekordy)
{
    // A stage or group row is inserted only where EID or GID differs from the previous position,
    // so records of one stage that are not adjacent in this order get a second stage row.
    const std::vector<const WierszKosztuScalonego *> pozycje = PozycjeWKolejnosci(rekordy);
    const auto nowyEtap = [&](size_t i) { return i == 0 || pozycje[i]->eid != pozycje[i - 1]->eid; };
    // A new stage always opens a new group, even when the GID repeats across stages.
    const auto nowaGrupa = [&](size_t i) { return nowyEtap(i) || pozycje[i]->gid != pozycje[i - 1]->gid; };
    int wierszy = 0;
    // Example: positions (E1,G1), (E1,G1), (E1,G2), (E2,G1) add 3, 1, 2 and 3 rows, so 9. The
    // second loop advances w in the same pattern, so it fills exactly these rows.
    for (size_t i = 0; i < pozycje.size(); ++i)
        wierszy += 1 + int(nowyEtap(i)) + int(nowaGrupa(i));

    Arkusz a = ArkuszZNaglowkami(ArkuszKosztyScalone, wierszy);
    const KolumnyKosztowScalonych k(a);
    KluczeTekstem klucze;
    int w = 1;
    for (size_t i = 0; i < pozycje.size(); ++i) {
        const WierszKosztuScalonego &r = *pozycje[i];
        // The keys are set before the stage and group rows are filled, so those rows carry this
        // position's keys.
        klucze.ustaw(r, r.eid);
        if (nowyEtap(i))
            WypelnijWierszEtapu(a, k, w++, r, klucze, false);
        if (nowaGrupa(i))
            WypelnijWierszGrupy(a, k, w++, r, klucze);
        WypelnijWierszPozycji(a, k, w++, r, klucze, FormatLiczb::BezGrupowania);
    }

    DopasujSzerokosci(a, 40);
    // The stage and group columns are then forced to 60, whatever their contents.
    a.ustawSzerokosc(k.Etap, 60);
    a.ustawSzerokosc(k.Grupa, 60);
    return a;
}

Arkusz KosztyStale(const QList<WierszKosztuStalego> &rekordy)
{
    // The one extra row is the totals row, which ostatniWiersz addresses below.
    Arkusz a = ArkuszZNaglowkami(ArkuszKosztyStale, int(rekordy.size()) + 1);
    const KolumnyKosztowStalych k(a);
    const int jm = a.kolumna(u"JM");
    const int id = a.kolumna(u"ID");
    const int kolej = a.kolumna(u"KOLEJ");
    for (int i = 0; i < rekordy.size(); ++i) {
        const WierszKosztuStalego &r = rekordy[i];
        const int w = i + 1;
        a.ustaw(k.Nazwa, w, NazwaZNumerem(r.kolej, r.nazwa));
        a.ustaw(k.stawka, w, KwotaBezGrupowania(r.stawka));
        a.ustaw(jm, w, r.jm);
        a.ustaw(k.rodzaj, w, Rodzaj::Pozycja);
        a.ustaw(id, w, QString::number(r.id));
        a.ustaw(kolej, w, QString::number(r.kolej));
    }
    a.ustaw(k.Nazwa, a.ostatniWiersz(), QStringLiteral("Suma:"));
    a.ustaw(k.rodzaj, a.ostatniWiersz(), Rodzaj::Suma);
    DopasujSzerokosciListy(a);
    return a;
}

// Sheets 5, 6 and 7: the header and the totals row.
Arkusz ArkuszPochodny(int nr)
{
    Arkusz a = ArkuszZNaglowkami(nr, 1);
    a.ustaw(1, 1, TekstRazem);
    a.ustaw(a.kolumna(u"Rodzaj"), 1, Rodzaj::Suma);
    const auto ustaw = [&a](QStringView naglowek, int piksele) { a.ustawSzerokosc(a.kolumna(naglowek), piksele); };

    switch (nr) {
    case ArkuszKosztorys:
        // At this point only the header and the totals row exist, so the fitted widths come from
        // those texts alone.
        DopasujSzerokosci(a, 60);
        ustaw(u"ETAP", 60);
        // Measured again without margin, since DopasujSzerokosci has already added 60 to this
        // column.
        ustaw(u"GRUPA", SzerokosciZawartosci(a)[KolumnyKosztorysu::Grupa] + 120);
        ustaw(u"MARŻA", 70);
        ustaw(u"VAT", 70);
        ustaw(u"UWAGI", 300);
        break;
    case ArkuszZestawienie:
        // Apart from column 0 and the named columns, sheet 6 keeps the widths the new Arkusz was
        // created with.
        a.ustawSzerokosc(0, SzerokoscNumerow);
        ustaw(u"ETAP", 300);
        ustaw(u"KWOTA", 140);
        ustaw(u"MARŻA", 70);
        ustaw(u"NETTO", 140);
        ustaw(u"VAT", 70);
        ustaw(u"BRUTTO", 140);
        break;
    case ArkuszRozbicie:
        DopasujSzerokosci(a, 60);
        ustaw(u"ETAP", 60);
        ustaw(u"GRUPA", 60);
        ustaw(u"POZYCJA", 200);
        break;
    }
    return a;
}

} // namespace

Arkusz GenerujArkusz(int nr, const DaneKatalogu &dane)
{
    switch (nr) {
    case ArkuszMaterialy: return Cennik(nr, dane.materialy);
    case ArkuszRobocizna: return Cennik(nr, dane.roboty);
    case ArkuszKosztyScalone: return KosztyScalone(dane.kosztyScalone);
    case ArkuszKosztyStale: return KosztyStale(dane.kosztyStale);
    default: return ArkuszPochodny(nr);
    }
}
