/*
 * Works with column descriptors and their parameter lines: it reads and writes "Name=value" lines,
 * turns code=label lines into a dictionary and back, picks texts and SQL conditions by the M/R
 * code, and produces a grid cell's text. TekstWWykazie is where a descriptor's display mode meets
 * a dataset row, and it uses SlownikZLinii to label Kody columns.
 */
#include "opis_kolumny.h"

#include "db/dataset.h"
#include "util/kwota.h"

QString ParametrLinii(const QStringList &linie, const QString &nazwa)
{
    for (const QString &linia : linie) {
        // Only the first '=' splits the line, so a value may itself hold '=': "Where=A=1" has the
        // name "Where" and the value "A=1".
        const qsizetype rowne = linia.indexOf(u'=');
        if (rowne >= 0 && linia.left(rowne).compare(nazwa, Qt::CaseInsensitive) == 0)
            return linia.mid(rowne + 1);
    }
    return {};
}

void UstawParametrLinii(QStringList &linie, const QString &nazwa, const QString &wartosc)
{
    for (QString &linia : linie) {
        const qsizetype rowne = linia.indexOf(u'=');
        if (rowne >= 0 && linia.left(rowne).compare(nazwa, Qt::CaseInsensitive) == 0) {
            // The line is rewritten with the name as passed, so a match in a different letter case
            // takes the caller's case.
            linia = nazwa + u'=' + wartosc;
            return;
        }
    }
    // With no matching line, the new one goes at the end.
    linie << nazwa + u'=' + wartosc;
}

Slownik SlownikZLinii(const QStringList &linie)
{
    Slownik slownik;
    for (const QString &linia : linie) {
        const qsizetype rowne = linia.indexOf(u'=');
        if (rowne >= 0)
            slownik.emplace_back(linia.left(rowne), linia.mid(rowne + 1));
        else if (!linia.isEmpty())
            slownik.emplace_back(linia, QString());
    }
    return slownik;
}

QStringList LinieZeSlownika(const Slownik &slownik)
{
    QStringList linie;
    for (const auto &[kod, tekst] : slownik)
        linie << kod + u'=' + tekst;
    return linie;
}

QString PoKodzie(const QString &kod, const QString &m, const QString &r, const QString &inny)
{
    if (kod == u"M")
        return m;
    if (kod == u"R")
        return r;
    return inny;
}

OpisKolumny Kolumna(const QString &pole, const QString &naglowek, int szerokosc, Qt::Alignment wyrownanie)
{
    OpisKolumny k;
    k.FieldName = pole;
    k.Header = naglowek;
    k.szerokosc = szerokosc;
    k.wyrownanie = wyrownanie;
    return k;
}

OpisKolumny KolumnaLp()
{
    OpisKolumny k = Kolumna(QStringLiteral("ID"), QStringLiteral("L.p."), 60, Qt::AlignHCenter);
    k.wyswietlanie = Wyswietlanie::LiczbaPorzadkowa;
    return k;
}

QString WarunekTypuMR(const QString &kod, const QString &kolumna)
{
    QString literal = kod;
    // Doubling single quotes keeps the code inside its SQL string literal. The text after " -- "
    // comments out the rest of that line.
    literal.replace(u'\'', QStringLiteral("''"));
    return kolumna + QStringLiteral(" = '") + literal + QStringLiteral("'  -- ") + TypMRNaTekst(kod);
}

QString TekstWWykazie(const OpisKolumny &opis, const Dataset &zbior, int wiersz)
{
    if (opis.wyswietlanie == Wyswietlanie::LiczbaPorzadkowa)
        return QString::number(wiersz + 1);
    // poleWyswietlane lets a column show a joined field while FieldName still names the edited
    // one.
    const QString pole = opis.poleWyswietlane.isEmpty() ? opis.FieldName : opis.poleWyswietlane;
    const QVariant wartosc = zbior.wartosc(wiersz, zbior.indeksPola(pole));
    switch (opis.wyswietlanie) {
    // A null shows as empty rather than as a zero amount. Any other value is parsed as an amount
    // and printed with two decimals.
    case Wyswietlanie::Kwota: return wartosc.isNull() ? QString() : KwotaNaTekst(TekstNaKwote(WartoscNaTekst(wartosc)), 2);
    case Wyswietlanie::JednaLinia: {
        QString tekst = WartoscNaTekst(wartosc);
        return tekst.replace(QStringLiteral("\r\n"), QStringLiteral(", ")).replace(u'\n', QStringLiteral(", "));
    }
    case Wyswietlanie::Kody: return KodyNaTekst(SlownikZLinii(opis.ComboItems), WartoscNaTekst(wartosc));
    case Wyswietlanie::TakPuste: return WartoscNaTekst(wartosc) == u"T" ? QStringLiteral("Tak") : QString();
    // A null shows nothing. Otherwise 5 gives "05" and 123 stays "123".
    case Wyswietlanie::DwieCyfry: return wartosc.isNull() ? QString() : QString::asprintf("%02d", wartosc.toInt());
    case Wyswietlanie::Wartosc:
    // Wartosc falls through to the plain text below. LiczbaPorzadkowa has already returned above.
    case Wyswietlanie::LiczbaPorzadkowa: break;
    }
    return WartoscNaTekst(wartosc);
}
