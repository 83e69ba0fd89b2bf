#pragma once

#include <QString>

#include <memory>
#include <stdexcept>

namespace Firebird {
class IAttachment;
class ITransaction;
class IUtil;
} // namespace Firebird

// A failure reported by Firebird, with the server's whole message text however long (the
// record editor reads constraint names and key values out of it), or a failure of the
// db layer itself in Polish.
class BladBazy : public std::runtime_error {
public:
    explicit BladBazy(const QString &tekst, long kod = 0, const QString &sqlstate = {});
    const QString &tekst() const { return m_tekst; }
    // The first error code of the status vector (isc_...), 0 when none.
    long kod() const { return m_kod; }
    // The five-character SQLSTATE of the server's failure, empty for the db layer's own.
    const QString &sqlstate() const { return m_sqlstate; }
    // A no-wait update met another transaction's uncommitted change of the same row.
    bool konfliktZapisu() const;

private:
    QString m_tekst;
    long m_kod;
    QString m_sqlstate;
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
    // Rolls back and detaches. Statements of this connection are normally gone by then;
    // one that outlives it fails cleanly when used.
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

    // Borrowed, valid while connected.
    Firebird::IAttachment *polaczenie() const;
    Firebird::ITransaction *transakcja() const;
    static Firebird::IUtil *narzedzia();
    // Firebird's id of the connection character set, used for the texts we send.
    unsigned zestawZnakowId() const { return m_zestawId; }
    // Counts the connections this object has opened: a statement prepared under an earlier
    // one prepares itself again.
    quint64 numerPolaczenia() const { return m_numerPolaczenia; }
    // Expires with this object, so that a statement can tell it outlived its connection.
    std::weak_ptr<const void> zycie() const { return m_zycie; }

private:
    struct Uchwyty;

    void otworz(const ParametryPolaczenia &parametry, bool nowa);
    void rozpocznijTransakcje();

    std::unique_ptr<Uchwyty> m_uchwyty;
    QString m_sciezka;
    unsigned m_zestawId = 0;
    quint64 m_numerPolaczenia = 0;
    std::shared_ptr<const void> m_zycie;
};
