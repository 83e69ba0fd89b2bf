#pragma once

#include <QDate>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QPrinter;
class QTableView;
class QWidget;

// A grid's visible columns in display order, as text, ready to print.
struct TabelaWydruku {
    QStringList naglowki;
    std::vector<int> szerokosci; // screen pixels
    std::vector<Qt::Alignment> wyrownania;
    std::vector<QStringList> wiersze;
};

TabelaWydruku TabelaZWidoku(const QTableView &widok);

struct Wydruk {
    QStringList tytul;    // lines centred at the top of every page
    QString nazwaZadania; // the print job's name
    TabelaWydruku tabela;
    std::optional<QPageLayout::Orientation> orientacja; // none: the printer's own
    QDate data = QDate::currentDate();
};

// Paints every page: the title, the date "dd/mm/yyyy" top right, "Strona n/m" bottom
// right, the header row on each page, the table shrunk to the page width.
void RysujWydruk(QPrinter &drukarka, const Wydruk &wydruk);

// How a print reaches the printer: the program shows the print preview with its print
// dialog; tests install one that prints straight to a PDF file.
class UslugaWydruku {
public:
    virtual ~UslugaWydruku() = default;
    // Returns whether it printed.
    virtual bool drukuj(QPrinter &drukarka, QWidget *rodzic, const std::function<void(QPrinter &)> &rysuj) = 0;
};

// Installs the service (not owned); nullptr restores the preview dialog.
void UstawUslugeWydruku(UslugaWydruku *usluga);

// Prints through the installed service on a fresh high-resolution printer whose job is
// named `nazwaZadania`; true when it was printed.
bool Drukuj(QWidget *rodzic, const QString &nazwaZadania, const std::function<void(QPrinter &)> &rysuj,
            std::optional<QPageLayout::Orientation> orientacja = std::nullopt);

// Prints the list through the installed service; true when it was printed.
bool DrukujWykaz(QWidget *rodzic, const Wydruk &wydruk);
