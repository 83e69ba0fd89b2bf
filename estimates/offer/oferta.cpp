/*
 * Computes an offer from the estimate sheet and lays it out as a printed document. ObliczOferte
 * walks the sheet's rows once. It opens a stage at each stage row and adds that stage's priced
 * groups. On closing a stage it adds the stage's net value and its VAT per rate, and the gross
 * total follows at the end. DokumentOferty turns the result into columns, rows, totals, the gross
 * amount in words and signature captions, with group lines shown or left out according to the
 * scope.
 */
#include "oferta.h"

#include "estimates/engine/skoroszyt.h"
#include "estimates/engine/uklad.h"
#include "util/formaty.h"
#include "util/kwota_slownie.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

QString Tekst(Kwota k)
{
    return KwotaNaTekst(k, 2);
}

QStringList Linie(const QString &tekst)
{
    QStringList linie;
    // Splits on any run of CR and LF, trims each piece and drops blank pieces.
    for (const QString &l : tekst.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        if (!l.trimmed().isEmpty())
            linie << l.trimmed();
    return linie;
}

QStringList BlokFirmy(const DaneFirmy &f)
{
    QStringList b;
    // An empty firm name becomes a single space. The address then still starts on the second line
    // and does not take the first line's place.
    b << (f.nazwa.isEmpty() ? QStringLiteral(" ") : f.nazwa) << Linie(f.adres);
    // Trimmed so that a missing post code or town leaves no stray space; when both are missing
    // there is no line.
    const QString miejscowosc = QStringLiteral("%1 %2").arg(f.kodP, f.poczta).trimmed();
    if (!miejscowosc.isEmpty())
        b << miejscowosc;
    if (!f.nip.isEmpty())
        b << QStringLiteral("NIP: %1").arg(f.nip);
    if (!f.telef.isEmpty())
        b << QStringLiteral("tel. %1").arg(f.telef);
    if (!f.email.isEmpty())
        b << QStringLiteral("e-mail: %1").arg(f.email);
    return b;
}

} // namespace

OfertaKosztorysu ObliczOferte(const Skoroszyt &skoroszyt)
{
    const Arkusz &a5 = skoroszyt.arkusz(ArkuszKosztorys);
    const KolumnyKosztorysu k(a5);
    OfertaKosztorysu oferta;
    // The current stage's margin, gross value and VAT rate text, read from its stage row and used
    // by its groups and by zamknijEtap.
    struct {
        Kwota marza, brutto;
        QString vat;
    } etap;
    const auto zamknijEtap = [&] {
        if (oferta.etapy.empty())
            return;
        const EtapOferty &e = oferta.etapy.back();
        // A stage with no groups and a zero value is dropped and adds nothing to the totals.
        if (e.grupy.empty() && e.wartosc == Kwota()) {
            oferta.etapy.pop_back();
            return;
        }
        oferta.netto += e.wartosc;
        // A stage's VAT is its BRUTTO minus its NETTO, added up per rate text in first-seen order.
        // For example NETTO 1000, BRUTTO 1230 and VAT "23" add 230 to rate "23".
        const Kwota vat = etap.brutto - e.wartosc;
        auto it = std::find_if(oferta.vat.begin(), oferta.vat.end(), [&](const StawkaVat &s) { return s.stawka == etap.vat; });
        if (it == oferta.vat.end())
            oferta.vat.push_back({etap.vat, vat});
        else
            it->kwota += vat;
    };
    // Row 0, the header, is skipped.
    for (int w = 1; w < a5.ostatniWiersz(); ++w) {
        const QString &rodzaj = a5.tekst(k.rodzaj, w);
        if (rodzaj == Rodzaj::Etap) {
            zamknijEtap();
            oferta.etapy.push_back({a5.tekst(KolumnyKosztorysu::Etap, w), a5.kwota(k.netto, w), {}});
            etap = {a5.kwota(k.marza, w), a5.kwota(k.brutto, w), a5.tekst(k.vat, w)};
        } else if (rodzaj == Rodzaj::Grupa && !oferta.etapy.empty()) {
            const Kwota ilosc = a5.kwota(k.obmiar, w);
            // Groups with a zero quantity are skipped, which also keeps the unit price below from
            // dividing by zero.
            if (ilosc == Kwota())
                continue;
            // Rounded as the sheet rounds its stage's NETTO, so that a stage of one group
            // offers that group at the stage's value.
            const Kwota koszt = a5.kwota(k.kwota, w);
            // The unit price is the rounded value divided by the quantity and rounded again, so
            // quantity times price may differ from the value by rounding.
            const Kwota wartosc = Zaokraglij(koszt + pct(mul(koszt, etap.marza)), 2);
            oferta.etapy.back().grupy.push_back(
                {a5.tekst(KolumnyKosztorysu::Grupa, w), a5.tekst(k.jm, w), ilosc, Zaokraglij(div(wartosc, ilosc), 2), wartosc});
        }
    }
    // The loop closes a stage only when the next one opens, so the last stage is closed here.
    zamknijEtap();
    // Gross is net plus the VAT of every rate.
    oferta.brutto = oferta.netto;
    for (const StawkaVat &s : oferta.vat)
        oferta.brutto += s.kwota;
    return oferta;
}

DokumentWydruku DokumentOferty(const OfertaKosztorysu &oferta, const DaneFirmy &firma, const OpisKosztorysu &opis, ZakresOferty zakres)
{
    DokumentWydruku d;
    d.nazwa = QStringLiteral("Oferta – %1").arg(opis.nazwa);
    d.tytul = QStringLiteral("Oferta nr %1").arg(opis.numer);
    d.lewy = BlokFirmy(firma);
    d.prawy << QStringLiteral("Zamawiający: %1").arg(opis.klient) << Linie(opis.adresKlienta);
    d.opis << QStringLiteral("Kosztorys: %1").arg(opis.nazwa);
    if (opis.data.isValid())
        d.opis << QStringLiteral("Data: %1").arg(DataNaTekst(opis.data));
    if (opis.termin.isValid())
        d.opis << QStringLiteral("Termin realizacji: %1").arg(DataNaTekst(opis.termin));

    // With groups the table has Lp, name, unit, quantity, price and value columns; without them
    // only Lp, stage and value.
    const bool grupy = zakres == ZakresOferty::EtapyIGrupy;
    d.kolumny.push_back({QStringLiteral("Lp"), 0.6, Qt::AlignCenter});
    if (grupy) {
        d.kolumny.push_back({QStringLiteral("Etap / grupa robót"), 5, Qt::AlignLeft});
        d.kolumny.push_back({QStringLiteral("JM"), 0.8, Qt::AlignCenter});
        d.kolumny.push_back({QStringLiteral("Ilość"), 1.2, Qt::AlignRight});
        d.kolumny.push_back({QStringLiteral("Cena netto"), 1.5, Qt::AlignRight});
    } else {
        d.kolumny.push_back({QStringLiteral("Etap"), 6.5, Qt::AlignLeft});
    }
    d.kolumny.push_back({QStringLiteral("Wartość netto"), 1.7, Qt::AlignRight});

    int nrEtapu = 0;
    for (const EtapOferty &e : oferta.etapy) {
        ++nrEtapu;
        // Stage rows are highlighted only when group lines follow them.
        WierszDokumentu w{{QString::number(nrEtapu), e.nazwa}, grupy};
        // Three empty cells keep the stage's value under "Wartość netto".
        if (grupy)
            w.komorki << QString() << QString() << QString();
        w.komorki << Tekst(e.wartosc);
        d.wiersze.push_back(std::move(w));
        if (!grupy)
            continue;
        int nrGrupy = 0;
        for (const GrupaOferty &g : e.grupy)
            d.wiersze.push_back({{QStringLiteral("%1.%2").arg(nrEtapu).arg(++nrGrupy), g.nazwa, g.jm, Tekst(g.ilosc), Tekst(g.cena),
                                  Tekst(g.wartosc)},
                                 false});
    }

    d.sumy.emplace_back(QStringLiteral("Razem netto:"), Tekst(oferta.netto));
    for (const StawkaVat &s : oferta.vat)
        d.sumy.emplace_back(QStringLiteral("VAT %1%:").arg(s.stawka), Tekst(s.kwota));
    d.sumy.emplace_back(QStringLiteral("Razem brutto:"), Tekst(oferta.brutto));
    // The gross total is also written out in words under the totals.
    d.uwagi << QStringLiteral("słownie: %1").arg(KwotaSlownie(oferta.brutto));
    d.podpisy << QStringLiteral("Podpis wykonawcy") << QStringLiteral("Podpis zamawiającego");
    return d;
}
