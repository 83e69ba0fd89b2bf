#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

class Dataset;

// A select text of a catalogue list, one clause a line, with the values it binds.
// Typed filter texts are always bound, never pasted into the text.
struct ZapytanieWykazu {
    QStringList linie;
    std::vector<std::pair<QString, QVariant>> parametry;

    // Replaces the dataset's select text and sets its parameters.
    void ustaw(Dataset &zbior) const;
};

// Typed filters: the text is trimmed, bound as a value and found as a plain text (its "like"
// wildcards escaped). The parameter is cast to a text long enough for any filter, so that
// a text longer than its column finds nothing instead of failing; a text is cut to
// DlugoscFiltra characters, longer than any column it is compared with.
constexpr int DlugoscFiltra = 1000;
// "lower(KOLUMNA) like ..." finding the lower-cased text anywhere in the column.
void FiltrZawiera(ZapytanieWykazu &z, const QString &kolumna, const QString &parametr, const QString &tekst);
// "KOLUMNA = ..." finding the whole value.
void FiltrRowny(ZapytanieWykazu &z, const QString &kolumna, const QString &parametr, const QString &tekst);

struct FiltryCennika {
    int dostawcaId = 0;
    QString jm;
    QString nazwa;
};

// The lists; `sortowanie` goes into the "order by" line and must already be a valid sort.
ZapytanieWykazu ZapytanieCennika(const QString &kod, const FiltryCennika &filtry, const QString &sortowanie);
ZapytanieWykazu ZapytanieDostawcow(const QString &kod, const QString &nazwa, const QString &sortowanie);
ZapytanieWykazu ZapytanieUslug(const QString &kod, const QString &nazwa, const QString &jm, const QString &sortowanie);
ZapytanieWykazu ZapytanieKlientow(const QString &sortowanie);
ZapytanieWykazu ZapytanieKlienta(int id);
ZapytanieWykazu ZapytaniePracownikow(bool nieaktywni, const QString &sortowanie);

// The insert, update, delete and refresh texts and the generator of each catalogue.
void InstrukcjeCennika(Dataset &zbior);
void InstrukcjeDostawcow(Dataset &zbior);
void InstrukcjeUslug(Dataset &zbior);
void InstrukcjeKlientow(Dataset &zbior);
void InstrukcjePracownikow(Dataset &zbior);
