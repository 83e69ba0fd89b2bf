/*
 * Builds catalogue rows for the engine's tests and opens a workbook from them. Each sheet is
 * generated from the data, written to a stream and read back before the post-load preparation
 * runs. Row lookups scan sheets 5 and 7 by the text of their key columns. Wpisz pairs a raw cell
 * write with the after-edit hook, so tests get the same recalculation an accepted edit gets.
 */
#include "katalog_testowy.h"

#include "estimates/engine/edycja.h"
#include "estimates/engine/generowanie.h"
#include "estimates/engine/strumien.h"

// Each position gets uid 1000 + pid and cid 2000 + pid, so these keys never equal pid; pid 100
// gives uid 1100 and cid 2100. Every position shares did 1 and the supplier "Hurtownia", and the
// price and multiplier texts are parsed with TekstNaKwote.
WierszKosztuScalonego Pozycja(int eid, int gid, int pid, const QString &cena, const QString &mnoznik)
{
    WierszKosztuScalonego r;
    r.eid = eid;
    r.etap = QStringLiteral("Etap %1").arg(eid);
    r.nrEtapu = eid;
    r.gid = gid;
    r.grupa = QStringLiteral("Grupa %1").arg(gid);
    r.gjm = QStringLiteral("m2");
    r.pid = pid;
    r.pozycja = QStringLiteral("Pozycja %1").arg(pid);
    r.mnoznik = TekstNaKwote(mnoznik);
    r.uid = 1000 + pid;
    r.usluga = QStringLiteral("Usługa %1").arg(pid);
    r.jm = QStringLiteral("szt");
    r.typMR = QStringLiteral("M");
    r.cid = 2000 + pid;
    r.cena = TekstNaKwote(cena);
    r.did = 1;
    r.dostawca = QStringLiteral("Hurtownia");
    return r;
}

WierszKosztuStalego KosztStaly(int id, const QString &stawka)
{
    // The id is passed twice, as both trailing fields of the aggregate, and the rate text is
    // parsed like a position's price.
    return {QStringLiteral("Koszt %1").arg(id), TekstNaKwote(stawka), QStringLiteral("kpl"), id, id};
}

Skoroszyt OtworzSkoroszyt(const DaneKatalogu &dane)
{
    Skoroszyt s;
    // The default rates are set before any sheet is filled, because the sheets are read into this
    // workbook afterwards.
    DomyslneProcenty(s, Kwota::zCalkowitej(5), Kwota::zCalkowitej(23));
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        StrumienNaArkusz(ArkuszNaStrumien(GenerujArkusz(nr, dane)), s.arkusz(nr));
    PrzygotujPoWczytaniu(s);
    return s;
}

int WierszKosztorysu(const Skoroszyt &s, int eid, int gid)
{
    const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
    const KolumnyKosztorysu k(a5);
    // Stage rows keep the gid cell empty, so gid 0 is matched against empty text rather than "0".
    const QString g = gid ? QString::number(gid) : QString();
    // The search starts at 1 to skip the header row and stops before ostatniWiersz, so that last
    // row is never returned.
    for (int w = 1; w < a5.ostatniWiersz(); ++w)
        if (a5.tekst(k.eid, w) == QString::number(eid) && a5.tekst(k.gid, w) == g)
            return w;
    return -1;
}

int WierszRozbicia(const Skoroszyt &s, const QString &rodzaj, int eid, int gid, int pid)
{
    namespace K7 = KolumnyRozbicia;
    const Arkusz &a7 = s.arkusz(ArkuszRozbicie);
    // Each key of 0 is compared as empty text, the same way WierszKosztorysu treats gid 0.
    const auto tekst = [](int id) { return id ? QString::number(id) : QString(); };
    for (int w = 1; w < a7.ostatniWiersz(); ++w)
        if (a7.tekst(K7::Rodzaj, w) == rodzaj && a7.tekst(K7::Eid, w) == tekst(eid) && a7.tekst(K7::Gid, w) == tekst(gid) &&
            a7.tekst(K7::Pid, w) == tekst(pid))
            return w;
    return -1;
}

void Wpisz(Skoroszyt &s, int nr, int kolumna, int wiersz, const QString &tekst)
{
    s.arkusz(nr).ustaw(kolumna, wiersz, tekst);
    // The edited column is passed on so the hook can recalculate what depends on that edit.
    PoEdycji(s, nr, kolumna);
}
