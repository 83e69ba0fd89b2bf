#pragma once

#include <QWidget>

#include <functional>

// What the main window needs of an estimate workbook placed on one of its pages.
struct OknoKosztorysu {
    QWidget *okno = nullptr;                       // shown on the page, freed with it
    std::function<bool()> MoznaZamknac;            // releases the lock, asks about unsaved changes
    std::function<void(bool)> WczytajDaneZlecenia; // reloads the estimate's header
};

// Creates the workbook of an estimate (ZLECENIA.ID) for its new page and loads it.
using FabrykaKosztorysow = std::function<OknoKosztorysu(int ZlecID, QWidget *strona)>;

// A page of the main window's page control that holds one estimate: its type is the
// estimate mark, ZlecID its tag.
class StronaKosztorysu : public QWidget {
    Q_OBJECT
public:
    StronaKosztorysu(int ZlecID, QWidget *rodzic = nullptr) : QWidget(rodzic), ZlecID(ZlecID) {}

    const int ZlecID;
    OknoKosztorysu kosztorys;
};
