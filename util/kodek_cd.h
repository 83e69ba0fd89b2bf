#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The ".cd" settings format: name=value lines, optionally XOR-ed with a key derived from a
// password, behind the header "CDF" + key + 0x03, in Base64, finally XOR-ed with a mask
// that depends on each byte's position. A scramble, not encryption: a protected file
// carries its own key. The codec remembers the key of the last file it read and writes
// the next file with it, so a protected file stays protected when rewritten.
class TFunCData {
public:
    // Asks for the password of a protected file; an empty text means cancelled.
    using PodajHaslo = std::function<QString()>;

    enum class Blad {
        Brak,
        BlednyFormat, // not Base64 of "CDF...", or too short to hold anything
        BledneHaslo,  // the typed password does not open the file
        BezHasla,     // the prompt was cancelled or left empty
    };

    explicit TFunCData(PodajHaslo podajHaslo = {});

    // The current file key; empty: the file has no password.
    QString Klucz;

    QByteArray Koduj(const QByteArray &tresc) const;
    // The content, or nothing with the reason in blad(). A wrong password empties Klucz,
    // so whatever is written next is unprotected.
    std::optional<QByteArray> Dekoduj(const QByteArray &plik);
    Blad blad() const { return m_blad; }

    // The key a password gives; empty for an empty password.
    static QString WyprowadzKlucz(const QString &haslo);

private:
    PodajHaslo m_podajHaslo;
    Blad m_blad = Blad::Brak;
};

// What the user is told about a failed read: "Błędny format pliku.", "Błędne hasło.", or
// nothing when he cancelled the prompt himself.
QString TekstBledu(TFunCData::Blad blad);
