#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

#include <utility>
#include <vector>

// A printed document of this program (the offer, the material summary): a title, two
// blocks of addresses side by side, a few lines about the estimate, one table that may run
// over many pages, then totals, remarks and a place for signatures. Texts only: what a
// reader may not see never gets into one.
struct KolumnaDokumentu {
    QString naglowek;
    double szerokosc = 1; // share of the page width
    Qt::Alignment wyrownanie = Qt::AlignLeft;
};

struct WierszDokumentu {
    QStringList komorki;
    // A stage or a subtotal: bold on a shaded background.
    bool wyrozniony = false;
};

struct DokumentWydruku {
    QString nazwa;   // the print job's and the PDF's title
    QString tytul;   // centred on the first page
    QStringList lewy;  // e.g. the firm; the first line bold
    QStringList prawy; // e.g. the client; the first line bold
    QStringList opis;  // under the addresses
    std::vector<KolumnaDokumentu> kolumny;
    std::vector<WierszDokumentu> wiersze;
    std::vector<std::pair<QString, QString>> sumy; // label and value, at the right under the table
    QStringList uwagi;                             // under the totals
    QStringList podpisy;                           // captions under the signature lines
};
