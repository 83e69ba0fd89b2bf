#pragma once

#include "estimates/engine/siatka_arkusza.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <QHash>

#include <optional>

class ModelKosztorysu;

// One sheet of the workbook for a QTableView. The sheet's header row becomes the horizontal
// header and its row-number column the vertical header: model cell (r, c) is sheet cell
// (row r + 1, column c + 1). Everything else (texts as shown, colours, fonts, alignment,
// which cells edit) comes from the engine's SiatkaArkusza, the same rules the export uses.
class ModelArkusza : public QAbstractTableModel {
    Q_OBJECT
public:
    ModelArkusza(ModelKosztorysu &kosztorys, int nr);

    int nr() const { return m_nr; }
    // The rules of the state of the rows the model was last built for; none while the rows
    // change (ModelKosztorysu::ZmianaWierszy).
    const SiatkaArkusza *siatka() const { return m_siatka ? &*m_siatka : nullptr; }

    static int wierszArkusza(const QModelIndex &indeks) { return indeks.row() + 1; }
    static int kolumnaArkusza(const QModelIndex &indeks) { return indeks.column() + 1; }
    QModelIndex indeksKomorki(int wiersz, int kolumna) const { return index(wiersz - 1, kolumna - 1); }

    int rowCount(const QModelIndex &rodzic = {}) const override;
    int columnCount(const QModelIndex &rodzic = {}) const override;
    QVariant data(const QModelIndex &indeks, int rola) const override;
    QVariant headerData(int sekcja, Qt::Orientation orientacja, int rola) const override;
    Qt::ItemFlags flags(const QModelIndex &indeks) const override;
    bool setData(const QModelIndex &indeks, const QVariant &wartosc, int rola) override;

    // Called by the workbook around a change of the rows: the model is reset, showing
    // nothing until it gets the rules of the new state.
    void rozpocznijPrzebudowe();
    void zakonczPrzebudowe(SiatkaArkusza siatka);
    // The texts changed, the rows did not.
    void odswiezWszystko();

private:
    QVariant czcionka(const Czcionka &c) const;
    QVariant tlo(const StylKomorki &styl) const;

    ModelKosztorysu &m_kosztorys;
    int m_nr;
    std::optional<SiatkaArkusza> m_siatka;
    // One QFont and one QBrush per style, built on first use: a repaint asks for every cell.
    mutable QHash<const Czcionka *, QFont> m_czcionki;
    mutable QHash<std::uint32_t, QBrush> m_tla;
};

// The hint of the header cell captioned "KWOTA B/K".
QString PodpowiedzNaglowka(const QString &naglowek);
