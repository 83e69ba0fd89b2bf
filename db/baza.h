#pragma once

#include <QString>

#include <memory>
#include <stdexcept>

#include <vector>

class Zapytanie;

namespace Firebird {
class IAttachment;
class ITransaction;
class IUtil;
} // namespace Firebird

// A failure reported by Firebird, with the server's own message text (the record
// editor reads constraint names and key values out of it).
class BladBazy : public std::runtime_error {
public:
    BladBazy(const QString &tekst, long kod = 0);
    const QString &tekst() const { return m_tekst; }
    // The first error code of the status vector (isc_...), 0 when none.
    long kod() const { return m_kod; }

private:
    QString m_tekst;
    long m_kod;
};

struct ParametryPolaczenia {
    QString sciezka; // a local file (embedded engine) or "host:path" over TCP
    QString uzytkownik = QStringLiteral("SYSDBA");
    QString haslo;
    QString zestawZnakow = QStringLiteral("UNICODE_FSS");
};

// "host:path" names a server; a drive-letter path ("C:...") or a plain path is local.
bool SciezkaZdalna(const QString &sciezka);

// The program's one connection and its one transaction: read committed, record versions,
// no wait, read-write. Every operation ends with commit-retaining, a failed one with
// rollback-retaining, so the transaction stays open while connected.
class Baza {
public:
    Baza();
    ~Baza();
    Baza(const Baza &) = delete;
    Baza &operator=(const Baza &) = delete;

    // Opens the database and starts the transaction; throws BladBazy. On failure the
    // object stays disconnected, with nothing half open.
    void polacz(const ParametryPolaczenia &parametry);
    // Creates a new local database file (character set UTF8, dialect 3) and connects to it.
    void utworz(const ParametryPolaczenia &parametry);
    // Rolls back what is uncommitted and detaches; never throws.
    void rozlacz();
    // Drops the connected database: rolls back, deletes the file and disconnects. When the
    // drop fails it disconnects anyway and throws BladBazy.
    void usun();
    bool polaczona() const;
    const QString &sciezka() const { return m_sciezka; }

    void zatwierdz();
    void zatwierdzZachowujac();
    void wycofajZachowujac();
    // Undoes a failed operation; on a lost connection there is nothing left to undo, so
    // this never throws.
    void wycofajPoBledzie() noexcept;

    // The next value of a generator, stepped by 1.
    int nastepnyId(const QString &generator);

    Firebird::IAttachment *polaczenie() const { return m_polaczenie; }
    Firebird::ITransaction *transakcja() const { return m_transakcja; }
    static Firebird::IUtil *narzedzia();
    // Firebird's id of the connection character set, used for the texts we send.
    unsigned zestawZnakowId() const { return m_zestawId; }

private:
    friend class Zapytanie;

    void otworz(const ParametryPolaczenia &parametry, bool nowa);
    void rozpocznijTransakcje();

    Firebird::IAttachment *m_polaczenie = nullptr;
    Firebird::ITransaction *m_transakcja = nullptr;
    QString m_sciezka;
    unsigned m_zestawId = 0;
    std::vector<Zapytanie *> m_zapytania; // live statements, released before a disconnect
};
