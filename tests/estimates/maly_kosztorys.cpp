/*
 * Builds the small estimate described in its header. Six positions with their own services and
 * suppliers go through the test catalogue's opening path. Then the OBMIAR of groups 10 and 11 is
 * typed in through the user's edit path, so their costs come from the recalculation and not from
 * stored values.
 */
#include "maly_kosztorys.h"

#include "katalog_testowy.h"

namespace {

// Overrides the service fields of Pozycja. A type starting with 'R' gets unit m2, any other type
// gets kg. The did comes from the supplier's hash modulo 1000, so rows with the same supplier
// name, such as the three from Hurtownia Łęg, share one did.
WierszKosztuScalonego Usluga(int eid, int gid, int pid, const char *cena, const char *mnoznik, int uid, const QString &nazwa,
                             const QString &dostawca, const char *typ = "M")
{
    WierszKosztuScalonego r = Pozycja(eid, gid, pid, QString::fromUtf8(cena), QString::fromUtf8(mnoznik));
    r.uid = uid;
    r.usluga = nazwa;
    r.jm = typ[0] == 'R' ? QStringLiteral("m2") : QStringLiteral("kg");
    r.typMR = QString::fromUtf8(typ);
    r.dostawca = dostawca;
    r.did = int(qHash(dostawca) % 1000);
    return r;
}

} // namespace

Skoroszyt MalyKosztorys()
{
    const QString leg = QStringLiteral("Hurtownia Łęg");
    DaneKatalogu dane;
    dane.kosztyScalone = {
        Usluga(1, 10, 1, "12,50", "2", 1, QStringLiteral("Cement"), leg),
        Usluga(1, 10, 2, "30", "0,5", 2, QStringLiteral("Murowanie"), QStringLiteral("Ekipa Nowak"), "R"),
        Usluga(1, 11, 3, "12,50", "1,5", 1, QStringLiteral("Cement"), leg),
        Usluga(1, 11, 4, "4", "0,25", 3, QStringLiteral("Bloczek"), QStringLiteral("Alfa Hurt")),
        Usluga(1, 11, 5, "13", "1", 1, QStringLiteral("Cement"), QStringLiteral("Beta")),
        Usluga(2, 20, 6, "0,25", "0,5", 4, QStringLiteral("Piasek"), leg),
    };
    Skoroszyt s = OtworzSkoroszyt(dane);
    const KolumnyKosztorysu k5(s.arkusz(ArkuszKosztorys));
    // For group 10 the rate is 12,50 × 2 + 30 × 0,5 = 40,00, so 10 typed here gives 400,00. Group
    // 20 is never given an OBMIAR.
    Wpisz(s, ArkuszKosztorys, k5.obmiar, WierszKosztorysu(s, 1, 10), QStringLiteral("10"));
    Wpisz(s, ArkuszKosztorys, k5.obmiar, WierszKosztorysu(s, 1, 11), QStringLiteral("8"));
    return s;
}
