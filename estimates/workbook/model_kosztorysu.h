#pragma once

#include "estimates/engine/formuly.h"
#include "estimates/engine/skoroszyt.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class ModelArkusza;

// The open estimate's seven sheets and one table model per sheet. Edits go through here:
// the engine checks and stores the text and recalculates the chain, and only the sheets
// whose texts changed tell their views. Whatever changes rows (loading, regenerating,
// adding or removing groups) runs inside a ZmianaWierszy, after which every sheet gets its
// rules anew.
class ModelKosztorysu : public QObject {
    Q_OBJECT
public:
    // `szef`: the user sees what only a boss sees; `skalaDpi`: the screen's horizontal
    // pixels per inch divided by 96, by which fonts and row heights grow.
    ModelKosztorysu(bool szef, double skalaDpi, QObject *rodzic = nullptr);
    ~ModelKosztorysu() override;

    Skoroszyt &skoroszyt() { return m_skoroszyt; }
    const Skoroszyt &skoroszyt() const { return m_skoroszyt; }
    ModelArkusza *model(int nr) const { return m_modele[size_t(nr - 1)].get(); }
    bool szef() const { return m_szef; }
    double skalaDpi() const { return m_skalaDpi; }

    // Only an editable workbook opens editors.
    bool edytowalny() const { return m_edytowalny; }
    void ustawEdytowalny(bool edytowalny) { m_edytowalny = edytowalny; }

    // While it lives the sheets' rows may change: the views show nothing (their models are
    // being reset) and at its end, also when an exception passes, they get every sheet anew.
    class ZmianaWierszy {
    public:
        explicit ZmianaWierszy(ModelKosztorysu &kosztorys);
        ~ZmianaWierszy();
        ZmianaWierszy(const ZmianaWierszy &) = delete;
        ZmianaWierszy &operator=(const ZmianaWierszy &) = delete;

    private:
        ModelKosztorysu &m_kosztorys;
    };

    // The edit of sheet cell (wiersz, kolumna) of sheet nr: a refused text emits
    // odrzucono; an accepted one that changed the cell emits zmieniono.
    bool edytuj(int nr, int wiersz, int kolumna, const QString &wpisany);

    // What the formula box shows for a sheet cell: its formula, else its text as shown.
    QString formulaLubTekst(int nr, int wiersz, int kolumna) const;

    // The column width of a sheet, as the user left it; stored with the next save.
    void ustawSzerokosc(int nr, int kolumna, int piksele);

signals:
    void zmieniono(int nr);
    void odrzucono(const QString &powod);
    // Some amount of the workbook went out of the range of the calculation (it shows
    // TekstPozaZakresem), where before everything was in range.
    void wyszloPozaZakres();

private:
    std::array<std::uint64_t, LiczbaArkuszy> stemple() const;
    void sprawdzZakres();

    Skoroszyt m_skoroszyt;
    bool m_szef;
    double m_skalaDpi;
    bool m_edytowalny = false;
    int m_zmianyWierszy = 0;
    bool m_pozaZakresem = false;
    std::optional<FormulyArkuszy> m_formuly;
    std::array<std::unique_ptr<ModelArkusza>, LiczbaArkuszy> m_modele;
};
