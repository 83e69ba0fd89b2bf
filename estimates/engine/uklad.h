#pragma once

#include "util/arkusze.h"

#include <QString>
#include <QStringList>
#include <QStringView>

class Arkusz;

// The seven sheets of an estimate, numbered as the workbook numbers its pages.
enum NrArkusza : int {
    ArkuszMaterialy = 1,
    ArkuszRobocizna = 2,
    ArkuszKosztyScalone = 3,
    ArkuszKosztyStale = 4,
    ArkuszKosztorys = 5,
    ArkuszZestawienie = 6,
    ArkuszRozbicie = 7,
};

// "A1" … "A7".
QString KodArkusza(int nr);
// "A1,A2,A3,A4,A5,A6,A7".
QString WszystkieKodyArkuszy();
// The numbers of the sheets whose code the text contains, in ascending order.
QList<int> ArkuszeWKodach(const QString &kody);
// The page caption, which is also the sheet's name in an exported spreadsheet.
QString NazwaArkusza(int nr);
// The header row of a freshly generated sheet, column 0 included.
QStringList NaglowkiArkusza(int nr);

// A row kind, held in the hidden column "Rodzaj" of sheets 3 to 7 as a one-letter text.
// Comparing a cell with it is inline: recalculation asks every row for its kind.
class KodRodzaju {
public:
    explicit KodRodzaju(char16_t litera) : m_tekst(QChar(litera)) {}
    operator const QString &() const { return m_tekst; }
    friend bool operator==(const QString &tekst, const KodRodzaju &kod)
    {
        return tekst.size() == 1 && tekst.front() == kod.m_tekst.front();
    }

private:
    QString m_tekst;
};

namespace Rodzaj {
inline const KodRodzaju Etap{u'E'};
inline const KodRodzaju Grupa{u'G'};
inline const KodRodzaju Pozycja{u'P'};
inline const KodRodzaju Suma{u'S'};
} // namespace Rodzaj

// What a cell shows when the row it is copied from is missing.
inline const QString TekstBrakuOdpowiednika = QStringLiteral("???");
inline const QString TekstRazem = QStringLiteral("RAZEM:");

// Column positions of sheets 3, 4 and 5, found by their header captions (-1 when a caption
// is missing); columns 1 to 3 of sheets 3 and 5 are fixed.
struct KolumnyKosztowScalonych {
    explicit KolumnyKosztowScalonych(const Arkusz &a3);
    static constexpr int Etap = 1, Grupa = 2, Pozycja = 3;
    int cena, jm, mnoznik, kwota, usluga, typ, dostawca, rodzaj, nrEtapu, gjm, eid, gid, pid, uid, cid, did;
};

struct KolumnyKosztowStalych {
    explicit KolumnyKosztowStalych(const Arkusz &a4);
    static constexpr int Nazwa = 1;
    int stawka, obmiar, kwota, rodzaj;
};

struct KolumnyKosztorysu {
    explicit KolumnyKosztorysu(const Arkusz &a5);
    static constexpr int Etap = 1, Grupa = 2;
    int stawka, jm, obmiar, kwotaBK, kwota, marza, netto, vat, brutto, zysk, uwagi, rodzaj, eid, gid;
};

// Sheets 6 and 7 are addressed by fixed indexes.
namespace KolumnyZestawienia {
enum : int { Etap = 1, Kwota, Marza, Netto, Vat, Brutto, Rodzaj, Eid };
}
namespace KolumnyRozbicia {
enum : int { Etap = 1, Grupa, Pozycja, Stawka, Jm, Obmiar, KwotaBK, Rodzaj, Mnoznik, Eid, Gid, Pid };
}

// The spreadsheet column letter of grid column k (column 1 is "A"); column 0 is not exported.
QString LiteraKolumny(int kolumna);
