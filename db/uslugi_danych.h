#pragma once

#include "dataset.h"

#include "util/kwota.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

// The data services every window uses: shared parameters, deleting a row after the
// reference check, moving a row in its display order, reopening a dataset on the same
// row, lists from tables and sorting. One instance works on the program's connection.
class TDM {
public:
    explicit TDM(Baza &baza);

    Baza &baza() const { return m_baza; }

    // Shared parameters (table PARAMETRY, one row per GRUPA and NAZWA).
    QString GetParametr(const QString &grupa, const QString &nazwa, const QString &domyslna);
    // False when the write failed (reported; the old value stays).
    bool SetParametr(const QString &grupa, const QString &nazwa, const QString &wartosc);
    // True exactly for the stored text "true".
    bool GetParametrBool(const QString &grupa, const QString &nazwa, bool domyslna);
    bool SetParametrBool(const QString &grupa, const QString &nazwa, bool wartosc);
    Kwota GetParametrKwota(const QString &grupa, const QString &nazwa, Kwota domyslna);
    bool SetParametrKwota(const QString &grupa, const QString &nazwa, Kwota wartosc);

    // Deletes the dataset's current row after the reference check and the user's consent.
    // A failure of the reference check itself is thrown (BladBazy) to the caller.
    bool UsunRekord(const QString &tabela, Dataset &dataset, const QString &poleNazwy, bool zatwierdz);
    // Rows of other tables whose foreign keys point at tabela.pole = wartosc.
    int LiczbaPowiazan(const QString &tabela, const QString &pole, const QVariant &wartosc);

    // Lines "ID=value" in the order of pole; rows with an empty value add nothing.
    // tabela, pole and warunek are the program's own texts, never the user's.
    void BudujListeIdNazwa(const QString &tabela, const QString &pole, QStringList &lista, const QString &warunek = {});
    // The distinct non-null values of pole, in order.
    void BudujListeNiepowtarzalnychWartosci(const QString &tabela, const QString &pole, QStringList &lista, const QString &warunek = {});

private:
    void czytajListe(const QString &tag, const QString &tabela, const QString &pole, const QString &sql, QStringList &lista, bool zId);

    Baza &m_baza;
    Dataset m_sqlParametry;
};

// Moves the current row one place up (krok -1) or down (krok +1) in KOLEJ order by
// swapping KOLEJ steps with its neighbour; no renumbering. At either end nothing changes.
bool PrzesunRekord(Dataset &dataset, int krok, bool odswiez);
// Reopens the dataset and returns to the row with this ID (0: the current row's).
void OtworzTabele(Dataset &dataset, int id = 0);
// Moves to the first row whose field equals the value, without calling the after-scroll
// handler during the search; with poPrzewinieciu it is called once afterwards.
bool ZnajdzRekord(Dataset &dataset, const QString &pole, const QVariant &wartosc, bool poPrzewinieciu);

using ParametrySQL = std::vector<std::pair<QString, QVariant>>;
// Kept with their types, so amounts and dates come back exactly.
void ZapamietajParametrySQL(const Dataset &dataset, ParametrySQL &lista);
void PrzywrocParametrySQL(Dataset &dataset, const ParametrySQL &lista);

// The sort after a double click on the column of `pole`: the same field ascending turns
// descending, anything else sorts by the clicked field ascending.
QString NoweSortowanie(const QString &biezace, const QString &pole);
struct KolumnaSortowania {
    QString pole;
    bool malejaco = false;
};
KolumnaSortowania CzytajSortowanie(const QString &sortowanie);
// A field name, optionally followed by " desc"; anything else (a stored text edited by
// hand) is refused, since it goes into the statement.
bool PoprawneSortowanie(const QString &sortowanie);
// Replaces the "order by" line of the select and reopens on the same row when it was
// open. An invalid sort text leaves the dataset as it was and returns false.
bool UstawSortowanie(Dataset &dataset, const QString &sortowanie);
