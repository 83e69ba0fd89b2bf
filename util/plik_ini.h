#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The local options file: [sections] of key=value lines, UTF-8. Unlike QSettings it keeps
// the order of keys (grid layouts are restored from it). Sections and keys compare without
// regard to case. Every change is written to disk at once, atomically; a Partia groups the
// changes of one operation into one write.
class PlikIni {
public:
    explicit PlikIni(QString sciezka = {});

    const QString &sciezka() const { return m_sciezka; }
    // Reads the file; a missing file is an empty one. Garbage lines are ignored.
    void wczytaj();

    QString czytajTekst(const QString &sekcja, const QString &klucz, const QString &domyslna) const;
    // A missing key or a value that is no integer gives the default.
    int czytajLiczbe(const QString &sekcja, const QString &klucz, int domyslna) const;
    // Written as "1"/"0"; read back true for any integer other than 0.
    bool czytajBool(const QString &sekcja, const QString &klucz, bool domyslna) const;
    bool jestKlucz(const QString &sekcja, const QString &klucz) const;
    QStringList klucze(const QString &sekcja) const;
    QStringList wartosci(const QString &sekcja) const;

    // Each returns false, with the reason in blad(), when the file could not be written;
    // the value is kept in memory either way.
    bool zapiszTekst(const QString &sekcja, const QString &klucz, const QString &wartosc);
    bool zapiszLiczbe(const QString &sekcja, const QString &klucz, int wartosc);
    bool zapiszBool(const QString &sekcja, const QString &klucz, bool wartosc);
    bool usunSekcje(const QString &sekcja);
    const QString &blad() const { return m_blad; }

    class Partia {
    public:
        explicit Partia(PlikIni &plik);
        ~Partia();
        // Writes now; false when the write failed.
        bool zatwierdz();
        Partia(const Partia &) = delete;
        Partia &operator=(const Partia &) = delete;

    private:
        PlikIni &m_plik;
        bool m_zatwierdzona = false;
    };

private:
    using Wpisy = std::vector<std::pair<QString, QString>>;
    struct Sekcja {
        QString nazwa;
        Wpisy wpisy;
    };

    const Sekcja *znajdz(const QString &sekcja) const;
    Sekcja *znajdz(const QString &sekcja);
    const QString *wartosc(const QString &sekcja, const QString &klucz) const;
    bool zmieniono();
    bool zapiszNaDysk();

    QString m_sciezka;
    std::vector<Sekcja> m_sekcje;
    int m_partie = 0;
    bool m_oczekujaca = false;
    QString m_blad;
};
