#pragma once

#include "baza.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// What a result column is, from the statement's metadata.
struct OpisPola {
    enum Rodzaj { Calkowite, Kwotowe, Tekst, Data, ZnacznikCzasu, Czas, Zmiennoprzecinkowe, Logiczne, Blob, Inne };

    QString nazwa;  // the alias as the select list gives it
    QString tabela; // the relation it comes from, when it is a plain column
    Rodzaj rodzaj = Inne;
    int rozmiar = 0; // characters, for texts
    int skala = 0;
    bool wymagane = false;
};

// The server's ID of a stored blob, as a row was read with it. Bound in place of the
// blob's bytes, it stores that same blob again without sending them or writing it anew.
struct IdBloba {
    quint32 wysokie = 0;
    quint32 niskie = 0;
    bool pusty() const { return wysokie == 0 && niskie == 0; }
    bool operator==(const IdBloba &) const = default;
};
Q_DECLARE_METATYPE(IdBloba)

// One statement with named parameters (":Name", case-insensitive; a name may repeat).
// Values are always bound, never pasted into the text. Bind integers, Kwota, QString,
// QDate, QDateTime, QByteArray (blobs) or double; an invalid QVariant binds NULL.
// Results come back as QVariant of the same kinds: NUMERIC columns as Kwota, CHAR columns
// without their trailing blanks. The statement reads what its columns and parameters are
// once, when it is prepared; it prepares itself again after its connection was reopened.
// A statement lives no longer than its Baza; used after that, it throws BladBazy.
class Zapytanie {
public:
    explicit Zapytanie(Baza &baza, const QString &sql = {});
    ~Zapytanie();
    Zapytanie(const Zapytanie &) = delete;
    Zapytanie &operator=(const Zapytanie &) = delete;

    void ustawSql(const QString &sql);
    const QString &sql() const { return m_sql; }
    // The distinct parameter names in order of first appearance.
    const QStringList &parametry() const { return m_nazwy; }
    bool maParametr(const QString &nazwa) const;
    // Throws BladBazy for a name the statement does not have.
    void ustaw(const QString &nazwa, const QVariant &wartosc);
    QVariant parametr(const QString &nazwa) const;

    // Runs the statement; a select opens its cursor for nastepny().
    void wykonaj();
    // Moves to the next result row; false at the end.
    bool nastepny();
    void zamknij();
    bool otwarte() const;

    int liczbaPol() const { return int(m_pola.size()); }
    const std::vector<OpisPola> &pola() const { return m_pola; }
    int indeksPola(const QString &nazwa) const;
    const QVariant &wartosc(int indeks) const { return m_wiersz[size_t(indeks)]; }
    QVariant wartosc(const QString &nazwa) const;
    const std::vector<QVariant> &wiersz() const { return m_wiersz; }
    // The ID of the current row's blob in this column; empty for a NULL or another kind of
    // column.
    IdBloba idBloba(int indeks) const;
    // Rows changed by the last insert, update or delete.
    quint64 zmienioneWiersze() const { return m_zmienione; }

private:
    struct Przygotowana;

    void przygotuj();
    // Whether the prepared handles belong to the connection that is open now.
    bool polaczenieZywe() const;
    void porzucUchwyty();
    Baza &baza() const;

    Baza *m_baza;
    std::weak_ptr<const void> m_zycieBazy;
    QString m_sql;
    QString m_sqlPozycyjny;
    QStringList m_nazwy;
    std::vector<int> m_pozycje;       // parameter index of every "?", in order
    std::vector<QVariant> m_wartosci; // per distinct name
    std::vector<OpisPola> m_pola;
    std::vector<QVariant> m_wiersz;
    std::unique_ptr<Przygotowana> m_przygotowana; // the server's side, while prepared
    bool m_zaleglyWiersz = false;
    quint64 m_zmienione = 0;
};

// Translates ":Name" parameters into "?" outside strings, quoted names and comments.
// Returns the positional text and fills `nazwy` with the name of every "?" in order.
QString ZamienParametry(const QString &sql, QStringList &nazwy);

// Runs a statement with these parameters and gives the first column of the first row
// (an invalid QVariant when there is none).
QVariant JednaWartosc(Baza &baza, const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametry = {});
// Runs a statement that returns nothing; gives the number of rows it changed.
quint64 Wykonaj(Baza &baza, const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametry = {});
