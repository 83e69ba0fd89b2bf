#pragma once

#include "catalogues/windows/drukowanie.h"
#include "tests/support/gdy_otwarte.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include <functional>

// The modal window that is showing now, cast.
template <typename T>
T *Modalne()
{
    return qobject_cast<T *>(QApplication::activeModalWidget());
}

class QHeaderView;
class TForm_EdycjaTabeli;

// The record editor that an action opens over `ponad`, driven by `krok` and cancelled unless
// `krok` closed it.
void WEdytorze(const std::function<void(TForm_EdycjaTabeli &)> &krok, QWidget *ponad);

// A double click of the mouse on a grid's header: in the middle of section `sekcja`, or
// with -1 beside the last section.
void DwuklikNaglowka(QHeaderView *naglowek, int sekcja);

// Prints straight into a PDF file instead of showing the preview.
class DrukDoPdf : public UslugaWydruku {
public:
    explicit DrukDoPdf(QString plik);
    ~DrukDoPdf() override;
    bool drukuj(QPrinter &drukarka, QWidget *rodzic, const std::function<void(QPrinter &)> &rysuj) override;

    QString plik;
    QString nazwaZadania;
    int wydrukow = 0;
};

// The text of a PDF, read back by pdftotext with its layout kept.
QString TekstPdf(const QString &plik);
