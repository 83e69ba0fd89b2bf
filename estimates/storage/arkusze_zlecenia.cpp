#include "arkusze_zlecenia.h"

#include "estimates/engine/generowanie.h"
#include "estimates/engine/przeliczanie.h"
#include "estimates/engine/strumien.h"
#include "estimates/engine/uklad.h"
#include "estimates/engine/uzgadnianie.h"
#include "util/formaty.h"
#include "util/kursor.h"
#include "util/raport_bledu.h"
#include "zapytania_katalogu.h"

#include <array>

namespace {

const std::array<QString, LiczbaArkuszy> kolumny = {"A1_MATERIALY", "A2_ROBOTA",      "A3_KSCALONE", "A4_KOSZTYSTALE",
                                                    "A5_KOSZTORYS", "A6_ZESTAWIENIE", "A7_ROZBICIE"};
const std::array<QString, LiczbaArkuszy> tagiGenerowania = {"UNK.BDA1M.107", "UNK.BDA2R.139",  "UNK.BDA3KScalone.169", "UNK.BDA4KStale.198",
                                                            "UNK.BDA5K.249", "UNK.BDA6ZE.293", "UNK.BDA7RK.339"};

// The closed dataset after every operation, as the workbook keeps it between them.
struct Zamknij {
    Dataset &d;
    ~Zamknij() { d.zamknij(); }
};

} // namespace

QString KolumnaArkusza(int nr)
{
    return kolumny[size_t(nr - 1)];
}

ArkuszeZlecenia::ArkuszeZlecenia(Baza &baza, int zlecId) : m_baza(baza), m_zlecId(zlecId), m_arkusze(baza)
{
    m_arkusze.selectSql = {"select *", "from ARKUSZE", "where ZLECENIE_ID = :ZlecID"};
    m_arkusze.insertSql = {"insert into ARKUSZE",
                           "  (ID, ZLECENIE_ID, A1_MATERIALY, A2_ROBOTA, A3_KSCALONE, A4_KOSZTYSTALE, ",
                           "   A5_KOSZTORYS, A6_ZESTAWIENIE, A7_ROZBICIE)",
                           "values",
                           "  (:ID, :ZLECENIE_ID, :A1_MATERIALY, :A2_ROBOTA, :A3_KSCALONE, :A4_KOSZTYSTALE, ",
                           "   :A5_KOSZTORYS, :A6_ZESTAWIENIE, :A7_ROZBICIE)"};
    m_arkusze.updateSql = {"update ARKUSZE",
                           "set",
                           "  ID = :ID,",
                           "  ZLECENIE_ID = :ZLECENIE_ID,",
                           "  A1_MATERIALY = :A1_MATERIALY,",
                           "  A2_ROBOTA = :A2_ROBOTA,",
                           "  A3_KSCALONE = :A3_KSCALONE,",
                           "  A4_KOSZTYSTALE = :A4_KOSZTYSTALE,",
                           "  A5_KOSZTORYS = :A5_KOSZTORYS,",
                           "  A6_ZESTAWIENIE = :A6_ZESTAWIENIE,",
                           "  A7_ROZBICIE = :A7_ROZBICIE",
                           "where",
                           "  ID = :OLD_ID"};
    m_arkusze.refreshSql = {"select *", "from ARKUSZE", "where", "  ID = :ID"};
    m_arkusze.ustawGenerator(QStringLiteral("GEN_ARKUSZE_ID"));
    m_arkusze.ustawParametr(QStringLiteral("ZlecID"), zlecId);
}

QString ArkuszeZlecenia::kontekst() const
{
    return FormatujOpis(QStringLiteral("ZlecID=%s"), QString::number(m_zlecId));
}

QString ArkuszeZlecenia::kontekst(int nr) const
{
    return FormatujOpis(QStringLiteral("ZlecID=%s, Arkusz=%d"), QString::number(m_zlecId), nr);
}

bool ArkuszeZlecenia::OtworzArkusze()
{
    try {
        m_arkusze.zamknij();
        m_arkusze.otworz();
    } catch (const BladBazy &e) {
        RaportBledu(QStringLiteral("UK.OTA.625"), e.tekst(), kontekst());
        return false;
    }
    if (m_arkusze.pusty())
        GenerujArkusze(WszystkieKodyArkuszy());
    return m_arkusze.otwarty() && !m_arkusze.pusty();
}

bool ArkuszeZlecenia::GenerujArkusze(const QString &kody)
{
    const bool kursor = KursorCzekaj();
    bool zapisane = false;
    try {
        if (!m_arkusze.otwarty())
            m_arkusze.otworz();
        if (m_arkusze.pusty()) {
            m_arkusze.dolacz();
            m_arkusze.ustawWartosc(QStringLiteral("ZLECENIE_ID"), m_zlecId);
        } else {
            m_arkusze.edytuj();
        }
        for (int nr : ArkuszeWKodach(kody)) {
            try {
                const Arkusz arkusz = ::GenerujArkusz(nr, CzytajDaneKatalogu(m_baza, {nr}));
                m_arkusze.ustawWartosc(KolumnaArkusza(nr), ArkuszNaStrumien(arkusz));
            } catch (const BladBazy &e) {
                RaportBledu(tagiGenerowania[size_t(nr - 1)], e.tekst());
            }
        }
        m_arkusze.zapisz();
        m_baza.zatwierdzZachowujac();
        zapisane = true;
    } catch (const BladBazy &e) {
        m_arkusze.anuluj();
        m_baza.wycofajPoBledzie();
        RaportBledu(QStringLiteral("UNK.BDA.75"), e.tekst());
    }
    KursorNormalny(kursor);
    return zapisane;
}

bool ArkuszeZlecenia::wczytajArkusz(Skoroszyt &skoroszyt, int nr)
{
    const QByteArray strumien = m_arkusze.wartosc(KolumnaArkusza(nr)).toByteArray();
    if (StrumienNaArkusz(strumien, skoroszyt.arkusz(nr)))
        return true;
    RaportBledu(QStringLiteral("UK.WDA2.656"), QStringLiteral("Zapis arkusza \"%1\" jest uszkodzony.").arg(NazwaArkusza(nr)), kontekst(nr));
    return false;
}

bool ArkuszeZlecenia::WczytajArkusze(Skoroszyt &skoroszyt)
{
    Zamknij zamknij{m_arkusze};
    if (!OtworzArkusze())
        return false;
    bool wszystkie = true;
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        wszystkie = wczytajArkusz(skoroszyt, nr) && wszystkie;
    PrzygotujPoWczytaniu(skoroszyt);
    return wszystkie;
}

bool ArkuszeZlecenia::ZapiszArkusze(Skoroszyt &skoroszyt)
{
    {
        Zamknij zamknij{m_arkusze};
        if (!OtworzArkusze())
            return false;
        try {
            m_arkusze.edytuj();
            for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
                m_arkusze.ustawWartosc(KolumnaArkusza(nr), ArkuszNaStrumien(skoroszyt.arkusz(nr)));
            m_arkusze.zapisz();
            m_baza.zatwierdzZachowujac();
        } catch (const BladBazy &e) {
            m_arkusze.anuluj();
            m_baza.wycofajPoBledzie();
            RaportBledu(QStringLiteral("UK.ZDA1.755"), e.tekst(), kontekst());
            return false;
        }
    }
    // What the user sees from now on is exactly what was stored.
    return WczytajArkusze(skoroszyt);
}

bool ArkuszeZlecenia::GenerujWszystkie(Skoroszyt &skoroszyt, Kwota marza, Kwota vat)
{
    Zamknij zamknij{m_arkusze};
    if (!OtworzArkusze() || !GenerujArkusze(WszystkieKodyArkuszy()))
        return false;
    DomyslneProcenty(skoroszyt, marza, vat);
    bool wszystkie = true;
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        wszystkie = wczytajArkusz(skoroszyt, nr) && wszystkie;
    UzgodnijArkusze(skoroszyt, 0);
    PrzeliczArkusze(skoroszyt, 0);
    return wszystkie;
}

bool ArkuszeZlecenia::GenerujArkusz(Skoroszyt &skoroszyt, int nr, Kwota marza, Kwota vat)
{
    Zamknij zamknij{m_arkusze};
    if (!OtworzArkusze() || !GenerujArkusze(KodArkusza(nr)))
        return false;
    if (nr > ArkuszKosztyStale)
        DomyslneProcenty(skoroszyt, marza, vat);
    const bool wczytany = wczytajArkusz(skoroszyt, nr);
    UzgodnijArkusze(skoroszyt, nr);
    PrzeliczArkusze(skoroszyt, 0);
    return wczytany;
}
