#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

// The run's log: recreated empty at start, UTF-8 without BOM, CR LF, each line on disk at
// once. Returns false with the reason when the file cannot be created; reports then
// only show their dialogs.
bool OtworzDziennik(const QString &sciezka, QString *blad = nullptr);
void ZamknijDziennik();
bool DziennikOtwarty();

// Logs the failure under its location tag and, when `pokaz`, shows it ("Błąd: " + tag).
void RaportBledu(const QString &tag, const QString &komunikat, const QString &kontekst = {}, bool pokaz = true);

// The failures of one operation of a lower layer, each with the location tag and context
// it is reported under. A layer that runs several steps throws this after doing what it
// could, so that every step that failed keeps its own tag; the window reports it.
class BladOperacji : public std::runtime_error {
public:
    struct Wpis {
        QString tag;
        QString tekst;
        QString kontekst;
    };

    explicit BladOperacji(std::vector<Wpis> wpisy);
    BladOperacji(const QString &tag, const QString &tekst, const QString &kontekst = {});

    const std::vector<Wpis> &wpisy() const { return m_wpisy; }

private:
    std::vector<Wpis> m_wpisy;
};

// Every entry, in order, as RaportBledu reports it.
void RaportBledu(const BladOperacji &blad, bool pokaz = true);

// Runs an operation of a lower layer the way a window does: what it throws as BladOperacji
// is reported; the answer says whether it went through without a failure.
template <typename F>
bool Zglaszajac(F &&operacja)
{
    try {
        operacja();
        return true;
    } catch (const BladOperacji &blad) {
        RaportBledu(blad);
        return false;
    }
}
