#pragma once

#include "zapytanie.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

// An editable set of rows, as every catalogue window uses it: a select text whose
// parameters callers may replace, all rows held in memory, field metadata, a current row,
// the states browse / insert / edit with an edit buffer, and posting through the insert,
// update and delete texts. In those texts ":NAME" takes the field NAME of the edit buffer
// and ":OLD_NAME" the value the row had before the edit. The SQL texts are kept as lines,
// one clause a line, so a sort can replace the "order by" line.
//
// Every change of its rows is announced before and after it happens, the way a Qt model
// announces its own, so a model over the dataset follows it by itself: opening and
// closing reset the rows, a posted insert adds the last row, a delete or a refresh that
// finds the row gone removes it, a posted edit or a refresh changes it.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum Stan { Zamkniety, Przegladanie, Wstawianie, Edycja };

    explicit Dataset(Baza &baza);

    Baza &baza() const { return m_baza; }

    QStringList selectSql, insertSql, updateSql, deleteSql, refreshSql;
    // The generator that gives a new row its ID: on post, or (przyDolaczeniu) as soon
    // as the row is appended.
    void ustawGenerator(const QString &nazwa, bool przyDolaczeniu = false);

    // Parameters of the select text; they survive a change of the text.
    void ustawParametr(const QString &nazwa, const QVariant &wartosc);
    QVariant parametr(const QString &nazwa) const;
    QStringList nazwyParametrow() const;

    void otworz();
    void zamknij();
    bool otwarty() const { return m_stan != Zamkniety; }
    Stan stan() const { return m_stan; }

    int liczbaPol() const { return int(m_pola.size()); }
    const std::vector<OpisPola> &pola() const { return m_pola; }
    // -1 when there is no such field.
    int indeksPola(const QString &nazwa) const;
    const OpisPola *pole(const QString &nazwa) const;
    // The edit buffer while editing, else the current row; invalid for a missing field or row.
    QVariant wartosc(const QString &nazwa) const;
    QVariant wartosc(int wiersz, int pole) const;
    // Only while inserting or editing.
    void ustawWartosc(const QString &nazwa, const QVariant &wartosc);

    int liczbaWierszy() const { return int(m_wiersze.size()); }
    bool pusty() const { return m_wiersze.empty(); }
    // -1 when there are no rows.
    int biezacy() const { return m_biezacy; }
    void przejdz(int wiersz);
    void pierwszy();
    void ostatni();
    // Moves up to |krok| rows; returns how many it moved (signed).
    int przesun(int krok);
    // Moves to the first row whose field equals the value exactly; false leaves the row.
    bool znajdz(const QString &pole, const QVariant &wartosc);

    void dolacz();
    void edytuj();
    // Inserts or updates the row; on failure throws BladBazy and stays in its state with
    // the buffer intact, so the user's input is not lost.
    void zapisz();
    void anuluj();
    // Deletes the current row; throws BladBazy when it failed or was already gone.
    void usun();
    // Reads the current row again through the refresh text; without one, nothing is read.
    // A row the refresh no longer finds is dropped.
    void odswiezWiersz();

    // Called after the current row changed; detach it with PrzewijanieWstrzymane.
    std::function<void()> poPrzewinieciu;

    // Detaches poPrzewinieciu for its lifetime.
    class PrzewijanieWstrzymane {
    public:
        explicit PrzewijanieWstrzymane(Dataset &d) : m_d(d), m_zapamietany(std::move(d.poPrzewinieciu)) { d.poPrzewinieciu = nullptr; }
        ~PrzewijanieWstrzymane() { m_d.poPrzewinieciu = std::move(m_zapamietany); }
        PrzewijanieWstrzymane(const PrzewijanieWstrzymane &) = delete;
        PrzewijanieWstrzymane &operator=(const PrzewijanieWstrzymane &) = delete;

    private:
        Dataset &m_d;
        std::function<void()> m_zapamietany;
    };

signals:
    void przedResetem();
    void poResecie();
    void przedWstawieniem(int wiersz);
    void poWstawieniu();
    void przedUsunieciem(int wiersz);
    void poUsunieciu();
    void wierszZmieniony(int wiersz);

private:
    using Wiersz = std::vector<QVariant>;
    // The server's IDs of a row's blobs as they were read, by field (empty for the other
    // fields, none at all for a row not read from the database).
    using IdBlobow = std::vector<IdBloba>;

    void wyczysc();
    void usunWiersz(int wiersz);
    void ustawBiezacy(int wiersz);
    void przewinieto();
    // `bloby`: the IDs the row `przed` was read with; a blob field of `wiersz` that still
    // holds the bytes it had then is bound by its ID, so the stored blob stays as it is.
    quint64 wykonajZWiersza(const QStringList &sql, const Wiersz &wiersz, const Wiersz &przed, const IdBlobow *bloby = nullptr);
    bool czytajWiersz(const QStringList &sql, const QVariant &id, Wiersz &wiersz, IdBlobow &bloby);

    Baza &m_baza;
    Zapytanie m_select;
    std::vector<OpisPola> m_pola;
    std::vector<Wiersz> m_wiersze;
    std::vector<IdBlobow> m_bloby; // beside m_wiersze
    Wiersz m_bufor;
    int m_biezacy = -1;
    Stan m_stan = Zamkniety;
    QString m_generator;
    bool m_generatorPrzyDolaczeniu = false;
    std::vector<std::pair<QString, QVariant>> m_parametry;
};

// A value as text, the way a user would type it back: amounts with a comma, dates as
// dd.MM.yyyy, NULL as an empty text.
QString WartoscNaTekst(const QVariant &wartosc);
