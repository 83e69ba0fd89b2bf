/*
 * Keeps an estimate's seven sheets in its single ARKUSZE row, through a Dataset bound to that
 * estimate's ID. Each public operation runs through przebieg: it clears the error list, runs the
 * steps, and throws BladOperacji with every entry blad recorded. The private steps catch BladBazy
 * and record it rather than stopping. otworz reopens the dataset and generates a new row when none
 * exists. generuj builds sheets from catalogue data and stores them in one transaction, and
 * wczytajArkusz decodes one column into a sheet. Operations that touch the skoroszyt close the
 * dataset on leaving, through a scope guard.
 */
#include "arkusze_zlecenia.h"

#include "db/straz_transakcji.h"
#include "estimates/engine/generowanie.h"
#include "estimates/engine/przeliczanie.h"
#include "estimates/engine/strumien.h"
#include "estimates/engine/uklad.h"
#include "estimates/engine/uzgadnianie.h"
#include "util/formaty.h"
#include "zapytania_katalogu.h"

#include <QScopeGuard>

#include <array>
#include <utility>

namespace {

// The ARKUSZE column of each sheet, indexed by sheet number minus one.
const std::array<QString, LiczbaArkuszy> kolumny = {"A1_MATERIALY", "A2_ROBOTA",      "A3_KSCALONE", "A4_KOSZTYSTALE",
                                                    "A5_KOSZTORYS", "A6_ZESTAWIENIE", "A7_ROZBICIE"};
// The error tag for a failed generation of each sheet, with the same indexing.
const std::array<QString, LiczbaArkuszy> tagiGenerowania = {"UNK.BDA1M.107", "UNK.BDA2R.139",  "UNK.BDA3KScalone.169", "UNK.BDA4KStale.198",
                                                            "UNK.BDA5K.249", "UNK.BDA6ZE.293", "UNK.BDA7RK.339"};

} // namespace

// nr counts from 1: 1 gives "A1_MATERIALY", 7 gives "A7_ROZBICIE". It must lie in 1 to
// LiczbaArkuszy, because std::array indexing is unchecked.
QString KolumnaArkusza(int nr)
{
    return kolumny[size_t(nr - 1)];
}

ArkuszeZlecenia::ArkuszeZlecenia(Baza &baza, int zlecId) : m_baza(baza), m_zlecId(zlecId), m_arkusze(baza)
{
    // Selects by estimate, with ZlecID bound below. The refresh finds the row by ID, and the
    // update matches on OLD_ID.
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
    // New rows take their ID from this generator when appended.
    m_arkusze.ustawGenerator(QStringLiteral("GEN_ARKUSZE_ID"));
    m_arkusze.ustawParametr(QStringLiteral("ZlecID"), zlecId);
}

QString ArkuszeZlecenia::kontekst() const
{
    // The context text attached to error entries; the overload below also names the sheet.
    return FormatujOpis(QStringLiteral("ZlecID=%s"), QString::number(m_zlecId));
}

QString ArkuszeZlecenia::kontekst(int nr) const
{
    return FormatujOpis(QStringLiteral("ZlecID=%s, Arkusz=%d"), QString::number(m_zlecId), nr);
}

template <typename F>
void ArkuszeZlecenia::przebieg(F &&kroki)
{
    // Entries left over from an earlier run are dropped. std::exchange moves the entries into the
    // exception and leaves m_bledy empty. An exception thrown by kroki itself passes through, and
    // its entries stay until the next clear.
    m_bledy.clear();
    kroki();
    if (!m_bledy.empty())
        throw BladOperacji(std::exchange(m_bledy, {}));
}

void ArkuszeZlecenia::blad(const QString &tag, const QString &tekst, const QString &kontekst)
{
    m_bledy.push_back({tag, tekst, kontekst});
}

void ArkuszeZlecenia::OtworzArkusze()
{
    // The bool result is not needed: a failure is already recorded and is thrown by przebieg.
    przebieg([&] { otworz(); });
}

void ArkuszeZlecenia::GenerujArkusze(const QString &kody)
{
    przebieg([&] { generuj(kody); });
}

void ArkuszeZlecenia::WczytajArkusze(Skoroszyt &skoroszyt)
{
    przebieg([&] { wczytaj(skoroszyt); });
}

void ArkuszeZlecenia::ZapiszArkusze(Skoroszyt &skoroszyt)
{
    przebieg([&] {
        // Closes the dataset on every exit from the steps, including the early returns.
        const auto zamknij = qScopeGuard([&] { m_arkusze.zamknij(); });
        // When the row could neither be opened nor generated, otworz has already recorded why.
        if (!otworz())
            return;
        // The written streams, kept to compare with what the row holds after it is read back.
        std::array<QByteArray, LiczbaArkuszy> strumienie;
        try {
            StrazTransakcji transakcja(m_baza);
            // The edit and the post run inside one transaction, committed only after zapisz
            // succeeds.
            m_arkusze.edytuj();
            // A sheet whose stream is what the row holds keeps its stored blob (Dataset):
            // only the sheets that changed are written.
            for (int nr = 1; nr <= LiczbaArkuszy; ++nr) {
                strumienie[size_t(nr - 1)] = ArkuszNaStrumien(skoroszyt.arkusz(nr));
                m_arkusze.ustawWartosc(KolumnaArkusza(nr), strumienie[size_t(nr - 1)]);
            }
            // The update, and the row read back from the database.
            m_arkusze.zapisz();
            transakcja.zatwierdz();
        } catch (const BladBazy &e) {
            // The pending edit is cancelled. Returning here skips the read-back, so the skoroszyt
            // stays as the user left it.
            m_arkusze.anuluj();
            blad(QStringLiteral("UK.ZDA1.755"), e.tekst(), kontekst());
            return;
        }
        // What the user sees from now on is exactly what was stored. A sheet stored as it
        // was written that reads back as itself is that already; the others are read.
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
            if (m_arkusze.wartosc(KolumnaArkusza(nr)).toByteArray() != strumienie[size_t(nr - 1)] ||
                !StrumienOdtwarzaArkusz(skoroszyt.arkusz(nr)))
                wczytajArkusz(skoroszyt, nr);
        PrzygotujPoWczytaniu(skoroszyt);
    });
}

void ArkuszeZlecenia::GenerujWszystkie(Skoroszyt &skoroszyt, Kwota marza, Kwota vat)
{
    przebieg([&] {
        const auto zamknij = qScopeGuard([&] { m_arkusze.zamknij(); });
        // When the row was missing, otworz already generated every sheet; generuj then builds them
        // all again.
        if (!otworz() || !generuj(WszystkieKodyArkuszy()))
            return;
        // The default percentages are set before the sheets are read, then alignment and
        // recalculation run over the whole workbook.
        DomyslneProcenty(skoroszyt, marza, vat);
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
            wczytajArkusz(skoroszyt, nr);
        UzgodnijArkusze(skoroszyt, 0);
        PrzeliczArkusze(skoroszyt, 0);
    });
}

void ArkuszeZlecenia::GenerujArkusz(Skoroszyt &skoroszyt, int nr, Kwota marza, Kwota vat)
{
    przebieg([&] {
        const auto zamknij = qScopeGuard([&] { m_arkusze.zamknij(); });
        if (!otworz() || !generuj(KodArkusza(nr)))
            return;
        // Default margin and VAT are applied only when the regenerated sheet comes after
        // ArkuszKosztyStale.
        if (nr > ArkuszKosztyStale)
            DomyslneProcenty(skoroszyt, marza, vat);
        wczytajArkusz(skoroszyt, nr);
        // Alignment is given the regenerated sheet's number here, whereas GenerujWszystkie passes
        // 0.
        UzgodnijArkusze(skoroszyt, nr);
        PrzeliczArkusze(skoroszyt, 0);
    });
}

bool ArkuszeZlecenia::otworz()
{
    try {
        // Closing first makes every call read the row afresh, even when the dataset was already
        // open.
        m_arkusze.zamknij();
        m_arkusze.otworz();
    } catch (const BladBazy &e) {
        blad(QStringLiteral("UK.OTA.625"), e.tekst(), kontekst());
        return false;
    }
    // A missing row is generated at once; a generation failure is recorded inside generuj. The
    // result is true only when the dataset is open and now holds a row.
    if (m_arkusze.pusty())
        generuj(WszystkieKodyArkuszy());
    return m_arkusze.otwarty() && !m_arkusze.pusty();
}

bool ArkuszeZlecenia::generuj(const QString &kody)
{
    try {
        StrazTransakcji transakcja(m_baza);
        // generuj can run without otworz (GenerujArkusze), so it opens the dataset itself when
        // needed.
        if (!m_arkusze.otwarty())
            m_arkusze.otworz();
        // A missing row is appended with the estimate's ID; an existing one is edited in place.
        if (m_arkusze.pusty()) {
            m_arkusze.dolacz();
            m_arkusze.ustawWartosc(QStringLiteral("ZLECENIE_ID"), m_zlecId);
        } else {
            m_arkusze.edytuj();
        }
        // A sheet whose catalogue read fails keeps the column's previous value, and its error is
        // recorded under that sheet's tag. The other sheets are still posted and committed, and
        // true is returned.
        for (int nr : ArkuszeWKodach(kody)) {
            try {
                // Catalogue data are read per sheet, and only the parts that sheet needs.
                const Arkusz arkusz = ::GenerujArkusz(nr, CzytajDaneKatalogu(m_baza, {nr}));
                m_arkusze.ustawWartosc(KolumnaArkusza(nr), ArkuszNaStrumien(arkusz));
            } catch (const BladBazy &e) {
                blad(tagiGenerowania[size_t(nr - 1)], e.tekst());
            }
        }
        m_arkusze.zapisz();
        transakcja.zatwierdz();
        return true;
    } catch (const BladBazy &e) {
        m_arkusze.anuluj();
        blad(QStringLiteral("UNK.BDA.75"), e.tekst());
        return false;
    }
}

void ArkuszeZlecenia::wczytaj(Skoroszyt &skoroszyt)
{
    const auto zamknij = qScopeGuard([&] { m_arkusze.zamknij(); });
    if (!otworz())
        return;
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        wczytajArkusz(skoroszyt, nr);
    PrzygotujPoWczytaniu(skoroszyt);
}

// Reads the column as bytes. A stream that does not decode records an error naming the sheet and
// returns false. The sheet may then be partly filled.
bool ArkuszeZlecenia::wczytajArkusz(Skoroszyt &skoroszyt, int nr)
{
    const QByteArray strumien = m_arkusze.wartosc(KolumnaArkusza(nr)).toByteArray();
    if (StrumienNaArkusz(strumien, skoroszyt.arkusz(nr)))
        return true;
    blad(QStringLiteral("UK.WDA2.656"), QStringLiteral("Zapis arkusza \"%1\" jest uszkodzony.").arg(NazwaArkusza(nr)), kontekst(nr));
    return false;
}
