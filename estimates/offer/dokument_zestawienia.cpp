/*
 * Builds the material and labour summary as document rows and as a printable document. dodajCzesc
 * writes one part: a highlighted heading, numbered item lines, then a highlighted subtotal.
 * WierszeZestawieniaMaterialow runs it for materials and then for labour. DokumentZestawienia
 * wraps those rows with the title, the firm, the estimate's description and three totals.
 */
#include "dokument_zestawienia.h"

#include "estimates/engine/zestawienie_materialow.h"

namespace {

void dodajCzesc(std::vector<WierszDokumentu> &wiersze, const QString &tytul, const QString &podsumowanie, const CzescZestawienia &czesc)
{
    // The heading row has only two cells, an empty Lp and the part's title, fewer than the seven
    // columns.
    wiersze.push_back({{QString(), tytul}, true});
    // Numbering starts again at 1 in each part.
    int lp = 0;
    for (const PozycjaZestawienia &p : czesc.pozycje)
        wiersze.push_back({{QString::number(++lp), p.nazwa, p.jm, KwotaNaTekst(p.ilosc, 2), KwotaNaTekst(p.cena, 2),
                            KwotaNaTekst(p.kwota, 2), p.dostawca},
                           false});
    // Six cells put the subtotal under Kwota and leave the supplier empty.
    wiersze.push_back({{QString(), podsumowanie, QString(), QString(), QString(), KwotaNaTekst(czesc.suma, 2)}, true});
}

} // namespace

std::vector<KolumnaDokumentu> KolumnyZestawieniaMaterialow()
{
    return {
        {QStringLiteral("Lp"), 0.6, Qt::AlignCenter},         {QStringLiteral("Materiał / robota"), 4, Qt::AlignLeft},
        {QStringLiteral("JM"), 0.8, Qt::AlignCenter},         {QStringLiteral("Ilość"), 1.2, Qt::AlignRight},
        {QStringLiteral("Cena"), 1.3, Qt::AlignRight},        {QStringLiteral("Kwota"), 1.5, Qt::AlignRight},
        {QStringLiteral("Dostawca"), 2.6, Qt::AlignLeft},
    };
}

std::vector<WierszDokumentu> WierszeZestawieniaMaterialow(const ZestawienieMaterialow &z)
{
    std::vector<WierszDokumentu> wiersze;
    // The items plus a heading and a subtotal for each of the two parts.
    wiersze.reserve(z.materialy.pozycje.size() + z.robocizna.pozycje.size() + 4);
    dodajCzesc(wiersze, QStringLiteral("Materiały"), QStringLiteral("Razem materiały"), z.materialy);
    dodajCzesc(wiersze, QStringLiteral("Robocizna"), QStringLiteral("Razem robocizna"), z.robocizna);
    return wiersze;
}

DokumentWydruku DokumentZestawienia(const ZestawienieMaterialow &z, const DaneFirmy &firma, const OpisKosztorysu &opis)
{
    DokumentWydruku d;
    d.nazwa = QStringLiteral("%1 – %2").arg(TytulZestawienia, opis.nazwa);
    d.tytul = TytulZestawienia;
    // Only the firm's name goes on the left, and the right block stays empty.
    if (!firma.nazwa.isEmpty())
        d.lewy << firma.nazwa;
    d.opis << QStringLiteral("Kosztorys nr %1: %2").arg(opis.numer).arg(opis.nazwa) << QStringLiteral("Klient: %1").arg(opis.klient);
    d.kolumny = KolumnyZestawieniaMaterialow();
    d.wiersze = WierszeZestawieniaMaterialow(z);
    // All three totals are written with two decimals.
    d.sumy.emplace_back(QStringLiteral("Materiały:"), KwotaNaTekst(z.materialy.suma, 2));
    d.sumy.emplace_back(QStringLiteral("Robocizna:"), KwotaNaTekst(z.robocizna.suma, 2));
    d.sumy.emplace_back(QStringLiteral("Razem:"), KwotaNaTekst(z.razem, 2));
    return d;
}
