/*
 * Describes the fixed layout of the seven sheets: their codes, captions and fresh header rows, and
 * where the columns of sheets 3, 4 and 5 stand in a given sheet. Each Kolumny object looks its
 * captions up once, when it is built, so it holds the positions of the sheet as it was at that
 * moment.
 */
#include "uklad.h"

#include "arkusz.h"

namespace {

// The column right after another, or -1 when that one is missing.
int nastepna(int kolumna)
{
    // Lets a column that sits right after a captioned one be found without a caption of its own,
    // and keeps a missing column at -1 instead of turning it into column 0.
    return kolumna < 0 ? -1 : kolumna + 1;
}

} // namespace

QString KodArkusza(int nr)
{
    // There is no range check: 3 gives "A3", and 12 would give "A12".
    return QStringLiteral("A%1").arg(nr);
}

QString WszystkieKodyArkuszy()
{
    QStringList kody;
    // Lists the sheets in number order, joined by commas with no spaces.
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        kody << KodArkusza(nr);
    return kody.join(u',');
}

QList<int> ArkuszeWKodach(const QString &kody)
{
    QList<int> numery;
    // This is a substring test, so a code may stand anywhere in the text, with any separator or
    // none: "A3A5" yields 3 and 5. Each sheet counts once, in ascending order.
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        if (kody.contains(KodArkusza(nr)))
            numery << nr;
    return numery;
}

QString NazwaArkusza(int nr)
{
    switch (nr) {
    case ArkuszMaterialy: return QStringLiteral("Materiały");
    case ArkuszRobocizna: return QStringLiteral("Robocizna");
    case ArkuszKosztyScalone: return QStringLiteral("Koszty scalone");
    case ArkuszKosztyStale: return QStringLiteral("Koszty stałe");
    case ArkuszKosztorys: return QStringLiteral("Kosztorys");
    case ArkuszZestawienie: return QStringLiteral("Zestawienie etapów");
    case ArkuszRozbicie: return QStringLiteral("Rozbicie kosztów");
    }
    // Any number outside 1 to 7 gives an empty text.
    return QString();
}

QStringList NaglowkiArkusza(int nr)
{
    // Sheets 1 to 4 leave the caption of column 0 empty, while sheets 5 to 7 call it "Lp".
    switch (nr) {
    case ArkuszMaterialy:
        return {QString(), QStringLiteral("MATERIAŁ"), QStringLiteral("HURTOWNIA"), QStringLiteral("CENA"), QStringLiteral("JM")};
    case ArkuszRobocizna:
        return {QString(), QStringLiteral("ROBOTA"), QStringLiteral("WYKONAWCA"), QStringLiteral("STAWKA"), QStringLiteral("JM")};
    case ArkuszKosztyScalone:
        return {QString(),
                QStringLiteral("ETAP"),
                QStringLiteral("GRUPA"),
                QStringLiteral("POZYCJA"),
                QStringLiteral("CENA"),
                QStringLiteral("JM"),
                QStringLiteral("MNOŻNIK"),
                QStringLiteral("KWOTA"),
                QStringLiteral("USŁUGA"),
                QStringLiteral("TYP"),
                QStringLiteral("DOSTAWCA"),
                QStringLiteral("Rodzaj"),
                QStringLiteral("NrEtapu"),
                QStringLiteral("GJM"),
                QStringLiteral("EID"),
                QStringLiteral("GID"),
                QStringLiteral("PID"),
                QStringLiteral("UID"),
                QStringLiteral("CID"),
                QStringLiteral("DID")};
    case ArkuszKosztyStale:
        return {QString(),
                QStringLiteral("NAZWA"),
                QStringLiteral("STAWKA"),
                QStringLiteral("JM"),
                QStringLiteral("OBMIAR"),
                QStringLiteral("KWOTA"),
                QStringLiteral("Rodzaj"),
                QStringLiteral("ID"),
                QStringLiteral("KOLEJ")};
    case ArkuszKosztorys:
        return {QStringLiteral("Lp"),    QStringLiteral("ETAP"),   QStringLiteral("GRUPA"),     QStringLiteral("STAWKA"),
                QStringLiteral("JM"),    QStringLiteral("OBMIAR"), QStringLiteral("KWOTA B/K"), QStringLiteral("KWOTA"),
                QStringLiteral("MARŻA"), QStringLiteral("NETTO"),  QStringLiteral("VAT"),       QStringLiteral("BRUTTO"),
                QStringLiteral("ZYSK"),  QStringLiteral("UWAGI"),  QStringLiteral("Rodzaj"),    QStringLiteral("EID"),
                QStringLiteral("GID")};
    case ArkuszZestawienie:
        return {QStringLiteral("Lp"),  QStringLiteral("ETAP"),   QStringLiteral("KWOTA"),  QStringLiteral("MARŻA"), QStringLiteral("NETTO"),
                QStringLiteral("VAT"), QStringLiteral("BRUTTO"), QStringLiteral("Rodzaj"), QStringLiteral("EID")};
    case ArkuszRozbicie:
        return {QStringLiteral("Lp"),     QStringLiteral("ETAP"),    QStringLiteral("GRUPA"),  QStringLiteral("POZYCJA"),
                QStringLiteral("STAWKA"), QStringLiteral("JM"),      QStringLiteral("OBMIAR"), QStringLiteral("KWOTA B/K"),
                QStringLiteral("Rodzaj"), QStringLiteral("MNOŻNIK"), QStringLiteral("EID"),    QStringLiteral("GID"),
                QStringLiteral("PID")};
    }
    return {};
}

// Each position comes from one caption lookup, and every caption used here is among those
// NaglowkiArkusza gives sheet 3, so a freshly generated sheet has all of them.
KolumnyKosztowScalonych::KolumnyKosztowScalonych(const Arkusz &a3)
    : cena(a3.kolumna(u"CENA")), jm(a3.kolumna(u"JM")), mnoznik(a3.kolumna(u"MNOŻNIK")), kwota(a3.kolumna(u"KWOTA")),
      usluga(a3.kolumna(u"USŁUGA")), typ(a3.kolumna(u"TYP")), dostawca(a3.kolumna(u"DOSTAWCA")), rodzaj(a3.kolumna(u"Rodzaj")),
      nrEtapu(a3.kolumna(u"NrEtapu")), gjm(a3.kolumna(u"GJM")), eid(a3.kolumna(u"EID")), gid(a3.kolumna(u"GID")), pid(a3.kolumna(u"PID")),
      uid(a3.kolumna(u"UID")), cid(a3.kolumna(u"CID")), did(a3.kolumna(u"DID"))
{}

KolumnyKosztowStalych::KolumnyKosztowStalych(const Arkusz &a4)
    : stawka(a4.kolumna(u"STAWKA")), obmiar(a4.kolumna(u"OBMIAR")), kwota(a4.kolumna(u"KWOTA")), rodzaj(a4.kolumna(u"Rodzaj"))
{}

// Only nine captions are looked up. JM, KWOTA, NETTO, BRUTTO and ZYSK are taken as the column
// after STAWKA, KWOTA B/K, MARŻA, VAT and BRUTTO. With the fresh header, STAWKA 3 gives JM 4, VAT
// 10 gives BRUTTO 11 and ZYSK 12. A missing VAT leaves both BRUTTO and ZYSK at -1.
KolumnyKosztorysu::KolumnyKosztorysu(const Arkusz &a5)
    : stawka(a5.kolumna(u"STAWKA")), jm(nastepna(stawka)), obmiar(a5.kolumna(u"OBMIAR")), kwotaBK(a5.kolumna(u"KWOTA B/K")),
      kwota(nastepna(kwotaBK)), marza(a5.kolumna(u"MARŻA")), netto(nastepna(marza)), vat(a5.kolumna(u"VAT")), brutto(nastepna(vat)),
      zysk(nastepna(brutto)), uwagi(a5.kolumna(u"UWAGI")), rodzaj(a5.kolumna(u"Rodzaj")), eid(a5.kolumna(u"EID")), gid(a5.kolumna(u"GID"))
{}

QString LiteraKolumny(int kolumna)
{
    // Only single letters are produced: 6 gives 'A' + 5, "F", as in a reference such as "$F$30".
    // Column 0 and anything above 26 give an empty text.
    return kolumna >= 1 && kolumna <= 26 ? QString(QChar(u'A' + kolumna - 1)) : QString();
}
