/*
 * Builds a stored estimate for the benchmarks from synthetic data. KatalogSyntetyczny fills
 * catalogue rows in memory, and every sheet is generated from them and written to a stream.
 * Wczytaj reads the streams back into a workbook after setting default percentages, then runs the
 * post-load preparation. WpiszObmiary enters quantities and recalculates, and Zapisz turns each
 * sheet into a stream again. ZapisanyKosztorys calls these in that order.
 */
#include "kosztorys_syntetyczny.h"

#include "estimates/engine/edycja.h"
#include "estimates/engine/generowanie.h"
#include "estimates/engine/strumien.h"

DaneKatalogu KatalogSyntetyczny(int pozycji)
{
    DaneKatalogu dane;
    for (int i = 0; i < pozycji; ++i) {
        // Integer division puts ten consecutive positions in each group and 100, that is ten
        // groups, in each stage; for i = 123 the row is group 13 of stage 2.
        const int gid = 1 + i / 10;
        const int eid = 1 + i / 100;
        WierszKosztuScalonego r;
        r.eid = eid;
        r.etap = QStringLiteral("Etap budowy %1").arg(eid);
        r.nrEtapu = eid;
        r.gid = gid;
        r.grupa = QStringLiteral("Grupa robót %1").arg(gid);
        r.gjm = QStringLiteral("m2");
        r.pid = i + 1;
        r.pozycja = QStringLiteral("Pozycja %1").arg(i + 1);
        r.mnoznik = Kwota::zJednostek(2500 * (1 + i % 7));
        r.uid = i + 1;
        r.usluga = QStringLiteral("Usługa %1").arg(i + 1);
        r.jm = QStringLiteral("szt");
        r.typMR = i % 2 ? QStringLiteral("R") : QStringLiteral("M");
        r.cid = i + 1;
        // Prices repeat every 97 positions and suppliers every 13, so i = 0 and i = 13 share
        // supplier 1 but not a price.
        r.cena = Kwota::zJednostek(12345 * (1 + i % 97));
        r.did = 1 + i % 13;
        r.dostawca = QStringLiteral("Dostawca %1").arg(r.did);
        dane.kosztyScalone << r;

        // Odd rows are typed R and go to the works list, even rows M and the materials list, so
        // each price-list entry agrees with its merged-cost row's type.
        const WierszCennika cennik{r.usluga, r.dostawca, r.cena, r.jm};
        (i % 2 ? dane.roboty : dane.materialy) << cennik;
    }
    // Ten fixed costs, each with a whole amount of 150 and the unit "kpl", independent of pozycji.
    for (int id = 1; id <= 10; ++id)
        dane.kosztyStale << WierszKosztuStalego{QStringLiteral("Koszt stały %1").arg(id), Kwota::zCalkowitej(150), QStringLiteral("kpl"),
                                                id, id};
    return dane;
}

Skoroszyt Wczytaj(const std::array<QByteArray, LiczbaArkuszy> &strumienie)
{
    Skoroszyt s;
    // The percentages are set on the empty workbook before any sheet is read from its stream.
    DomyslneProcenty(s, Kwota::zCalkowitej(5), Kwota::zCalkowitej(8));
    // Sheets are numbered from 1 while the array starts at 0, hence index nr - 1; the same mapping
    // is used in Zapisz and ZapisanyKosztorys.
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        StrumienNaArkusz(strumienie[nr - 1], s.arkusz(nr));
    PrzygotujPoWczytaniu(s);
    return s;
}

std::array<QByteArray, LiczbaArkuszy> Zapisz(const Skoroszyt &s)
{
    std::array<QByteArray, LiczbaArkuszy> strumienie;
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        strumienie[nr - 1] = ArkuszNaStrumien(s.arkusz(nr));
    return strumienie;
}

void WpiszObmiary(Skoroszyt &s)
{
    Arkusz &a4 = s.arkusz(ArkuszKosztyStale);
    const int obmiar4 = a4.kolumna(u"OBMIAR");
    // Rows run from 1 up to, but not including, ostatniWiersz, so row 0 and the row ostatniWiersz
    // are not written.
    for (int w = 1; w < a4.ostatniWiersz(); ++w)
        a4.ustaw(obmiar4, w, QStringLiteral("2"));
    Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    const KolumnyKosztorysu k(a5);
    // Only rows with a non-empty group ID get a quantity, 10 + w % 90, which stays in 10..99; row
    // 5 and row 95 both get 15.
    for (int w = 1; w < a5.ostatniWiersz(); ++w)
        if (!a5.tekst(k.gid, w).isEmpty())
            a5.ustaw(k.obmiar, w, QString::number(10 + w % 90));
    // Recalculation runs once, after both sheets are filled, and is given the fixed-cost sheet and
    // its quantity column.
    PoEdycji(s, ArkuszKosztyStale, obmiar4);
}

// A stored estimate whose quantities are all entered.
std::array<QByteArray, LiczbaArkuszy> ZapisanyKosztorys(int pozycji)
{
    const DaneKatalogu dane = KatalogSyntetyczny(pozycji);
    std::array<QByteArray, LiczbaArkuszy> wygenerowane;
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        wygenerowane[nr - 1] = ArkuszNaStrumien(GenerujArkusz(nr, dane));
    Skoroszyt s = Wczytaj(wygenerowane);

    WpiszObmiary(s);
    return Zapisz(s);
}
