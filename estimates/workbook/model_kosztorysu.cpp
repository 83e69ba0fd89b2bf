/*
 * Holds the workbook and one ModelArkusza per sheet, and routes each cell edit through the engine.
 * Row-changing work is bracketed by ZmianaWierszy, which nests by counting: only the outermost one
 * resets all models and drops the formulas, and only its end rebuilds the formulas, hands each
 * model a fresh SiatkaArkusza and checks the range. After an edit, the sheets to refresh are found
 * by comparing each sheet's stamp before and after.
 */
#include "model_kosztorysu.h"

#include "model_arkusza.h"
#include "tekst_uwag.h"

#include "estimates/engine/uklad.h"

ModelKosztorysu::ModelKosztorysu(bool szef, double skalaDpi, QObject *rodzic) : QObject(rodzic), m_szef(szef), m_skalaDpi(skalaDpi)
{
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        m_modele[size_t(nr - 1)] = std::make_unique<ModelArkusza>(*this, nr);
    // Empty sheets until the first load: the models always have rules.
    const ZmianaWierszy pierwsze(*this);
}

ModelKosztorysu::~ModelKosztorysu() = default;

ModelKosztorysu::ZmianaWierszy::ZmianaWierszy(ModelKosztorysu &kosztorys) : m_kosztorys(kosztorys)
{
    // Post-increment: only the first of nested changes, the count going from 0 to 1, resets the
    // models.
    if (m_kosztorys.m_zmianyWierszy++ > 0)
        return;
    for (auto &model : m_kosztorys.m_modele)
        model->rozpocznijPrzebudowe();
    m_kosztorys.m_formuly.reset();
}

ModelKosztorysu::ZmianaWierszy::~ZmianaWierszy()
{
    // An inner change ending only decrements; the last one to end rebuilds.
    if (--m_kosztorys.m_zmianyWierszy > 0)
        return;
    ModelKosztorysu &k = m_kosztorys;
    // The formulas are rebuilt first, since each SiatkaArkusza is built from them.
    k.m_formuly.emplace(k.m_skoroszyt, k.m_szef);
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        k.model(nr)->zakonczPrzebudowe(SiatkaArkusza(k.m_skoroszyt, nr, *k.m_formuly, true, k.m_szef));
    k.sprawdzZakres();
}

void ModelKosztorysu::sprawdzZakres()
{
    const bool poza = m_skoroszyt.pozaZakresem();
    // Signals only on the move from in range to out of range, not while it stays out, so the user
    // is told once per crossing.
    if (poza && !m_pozaZakresem)
        emit wyszloPozaZakres();
    m_pozaZakresem = poza;
}

std::array<std::uint64_t, LiczbaArkuszy> ModelKosztorysu::stemple() const
{
    std::array<std::uint64_t, LiczbaArkuszy> s{};
    for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
        s[size_t(nr - 1)] = m_skoroszyt.arkusz(nr).stempel();
    return s;
}

bool ModelKosztorysu::edytuj(int nr, int wiersz, int kolumna, const QString &wpisany)
{
    const SiatkaArkusza *siatka = model(nr)->siatka();
    if (!siatka)
        return false;
    // Cells whose editor is Tekst are remarks; their text is cut down by TekstUwag before it is
    // stored.
    const bool uwagi = siatka->edytor(wiersz, kolumna, m_edytowalny) == Edytor::Tekst;
    const auto przed = stemple();
    const WynikEdycji wynik = EdytujKomorke(m_skoroszyt, nr, wiersz, kolumna, uwagi ? TekstUwag(wpisany) : wpisany, m_edytowalny);
    if (!wynik.przyjeta) {
        emit odrzucono(wynik.powod);
        return false;
    }
    // Accepted but unchanged: true, with no refresh and no signals.
    if (!wynik.zmiana)
        return true;
    const auto po = stemple();
    // An edit can recalculate other sheets; each sheet whose stamp moved, say sheet 1 edited and
    // sheet 3 recomputed, gets a full refresh.
    for (int n = 1; n <= LiczbaArkuszy; ++n)
        if (po[size_t(n - 1)] != przed[size_t(n - 1)])
            model(n)->odswiezWszystko();
    emit zmieniono(nr);
    sprawdzZakres();
    return true;
}

QString ModelKosztorysu::formulaLubTekst(int nr, int wiersz, int kolumna) const
{
    const SiatkaArkusza *siatka = model(nr)->siatka();
    if (!siatka)
        return {};
    const QString formula = siatka->formula(wiersz, kolumna);
    // An empty formula means a plain cell, so the box shows its shown text.
    return formula.isEmpty() ? siatka->pokazany(wiersz, kolumna) : formula;
}

void ModelKosztorysu::ustawSzerokosc(int nr, int kolumna, int piksele)
{
    // Only stored on the sheet; no signal and no refresh follow.
    m_skoroszyt.arkusz(nr).ustawSzerokosc(kolumna, piksele);
}
