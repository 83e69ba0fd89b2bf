#pragma once

#include <QComboBox>
#include <QStringList>

class QStandardItemModel;

// A drop-down check list of categories. Its text is the checked ones joined by ", ";
// with none checked it shows "Kategoria" in grey. Clicking an item ticks it and leaves
// the list open; closing the list tells the owner to filter.
class FiltrKategorii : public QComboBox {
    Q_OBJECT
public:
    explicit FiltrKategorii(QWidget *rodzic = nullptr);

    // All unchecked.
    void ustawKategorie(const QStringList &kategorie);
    QStringList zaznaczone() const;
    void zaznacz(const QStringList &kategorie);

    void showPopup() override;
    void hidePopup() override;

signals:
    void zamknieto();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void pokazZaznaczone();

    QStandardItemModel *m_kategorie;
};
