#pragma once

#include "catalogues/core/drzewo_kosztow.h"

#include <QAbstractItemModel>

#include <memory>

// The merged-cost tree as a view shows it: five columns, a stage's and a group's one text
// in the first, a group's check box, stages in bold "Verdana", a greyed mark on the groups
// already in an estimate. Every change goes through the model, which tells the views
// itself, so one node can be added, removed, moved or rewritten without a rebuild.
class ModelDrzewaKosztow : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit ModelDrzewaKosztow(QObject *rodzic = nullptr);
    ~ModelDrzewaKosztow() override;

    static constexpr int LiczbaKolumn = 5;

    void ustawDrzewo(std::unique_ptr<WezelKosztow> korzen);
    void wyczysc();
    const WezelKosztow &korzen() const { return *m_korzen; }
    bool pusty() const { return m_korzen->dzieci.empty(); }

    // nullptr for an invalid index.
    WezelKosztow *wezel(const QModelIndex &indeks) const;
    QModelIndex indeks(const WezelKosztow *wezel, int kolumna = 0) const;

    // Appends a child to `rodzic` (nullptr: the root) and answers its index.
    QModelIndex dodaj(const WezelKosztow *rodzic, std::unique_ptr<WezelKosztow> wezel);
    void usun(const WezelKosztow *wezel);
    // Swaps the node with its neighbour krok (-1 or +1) places away.
    void przesun(const WezelKosztow *wezel, int krok);
    // The node's texts and check box were rewritten.
    void zmieniono(const WezelKosztow *wezel);

    QModelIndex index(int wiersz, int kolumna, const QModelIndex &rodzic = {}) const override;
    QModelIndex parent(const QModelIndex &indeks) const override;
    int rowCount(const QModelIndex &rodzic = {}) const override;
    int columnCount(const QModelIndex &rodzic = {}) const override;
    QVariant data(const QModelIndex &indeks, int rola = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &indeks, const QVariant &wartosc, int rola = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &indeks) const override;
    QVariant headerData(int sekcja, Qt::Orientation orientacja, int rola = Qt::DisplayRole) const override;

signals:
    // The user ticked or unticked a group's check box.
    void zaznaczenieZmienione(WezelKosztow *grupa);

private:
    WezelKosztow *wezelLubKorzen(const QModelIndex &indeks) const;

    std::unique_ptr<WezelKosztow> m_korzen;
};
