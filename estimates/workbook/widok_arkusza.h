#pragma once

#include <QTableView>

class DelegatArkusza;
class ModelArkusza;
class ModelKosztorysu;

// The grid of one sheet. After every rebuild of its model it takes the engine's drawing
// rules: row heights, merged cells, hidden columns and the stored column widths, all
// scaled by the workbook's DPI factor where the rules say so. Widths the user gives the
// columns go back into the sheet, so they are stored with it.
class WidokArkusza : public QTableView {
    Q_OBJECT
public:
    WidokArkusza(ModelKosztorysu &kosztorys, int nr, QWidget *rodzic = nullptr);

    int nr() const { return m_nr; }
    ModelArkusza *modelArkusza() const;

    // The sheet cell (row, column) of the current cell; {0, 0} when there is none.
    std::pair<int, int> biezacaKomorka() const;
    void ustawBiezacaKomorke(int wiersz, int kolumna);

    // An open cell editor hands its text to the model (which may refuse it) and closes.
    void zakonczEdycje();
    // The visible columns fitted to their contents plus 40 pixels.
    void dopasujSzerokosci();
    // The selected cells as tab-separated lines, as spreadsheets paste them.
    QString zaznaczonyTekst() const;

    // A grid row is this high at 96 DPI, times its factor.
    static constexpr int WysokoscWiersza = 26;
    // No column is narrower than a row is high.
    static constexpr int MinimalnaSzerokosc = 26;

private:
    void zastosujRysunek();
    void poZmianieSzerokosci(int kolumna, int szerokosc);
    int skaluj(double piksele) const;

    DelegatArkusza *m_delegat;
    ModelKosztorysu &m_kosztorys;
    int m_nr;
    bool m_ustawiaSzerokosci = false;
    // Where the user was before the rows changed: the same cell and scroll after them.
    std::pair<int, int> m_komorkaPrzed{0, 0};
    int m_przewiniecie = 0;
};
