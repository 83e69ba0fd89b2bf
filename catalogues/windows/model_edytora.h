#pragma once

#include "catalogues/core/wiersze_edytora.h"

#include <QAbstractTableModel>

#include <vector>

// The record editor's grid: the caption as the row's header, then the value and the
// pick button; row 0 is the header row. Every change of a value by the user is signalled, so the editor knows
// that it has something to save.
class ModelEdytora : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Kolumna { Wartosc = 0, Przycisk = 1 };
    // setData with this role: the index of the chosen drop-down entry.
    static constexpr int RolaWyboruListy = Qt::UserRole + 1;

    explicit ModelEdytora(QObject *rodzic = nullptr);

    void ustawWiersze(std::vector<WierszEdytora> wiersze);
    void wyczysc();
    const std::vector<WierszEdytora> &wiersze() const { return m_wiersze; }
    const WierszEdytora &wiersz(int i) const { return m_wiersze[size_t(i)]; }
    // A row action's change: the value (and key) are set and the change is signalled.
    void zmienWiersz(int i, const WierszEdytora &wiersz);
    int wierszPola(const QString &pole) const;
    bool maPrzyciski() const;

    int rowCount(const QModelIndex &rodzic = {}) const override;
    int columnCount(const QModelIndex &rodzic = {}) const override;
    QVariant data(const QModelIndex &indeks, int rola) const override;
    bool setData(const QModelIndex &indeks, const QVariant &wartosc, int rola = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &indeks) const override;
    QVariant headerData(int sekcja, Qt::Orientation orientacja, int rola = Qt::DisplayRole) const override;

signals:
    void zmieniono();

private:
    std::vector<WierszEdytora> m_wiersze;
};
