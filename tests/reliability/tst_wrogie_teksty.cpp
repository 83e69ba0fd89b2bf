// Hostile text in every filter and search the user types into: each finds what the text
// says, as a plain text, and no statement changes its shape for it.

#include "catalogues/core/drzewo_kosztow.h"
#include "catalogues/core/wyszukiwanie.h"
#include "catalogues/core/zapytania_wykazow.h"
#include "db/dataset.h"
#include "db/zapytanie.h"
#include "estimates/storage/lista_zlecen.h"
#include "tests/support/baza_testowa.h"

#include <QTest>

#include <set>

namespace {

const QString dlugi = QString(300, u'ż');

// The texts the table feeds everywhere; some are also stored, so that each can be found.
const std::vector<std::pair<const char *, QString>> &teksty()
{
    static const std::vector<std::pair<const char *, QString>> t{
        {"apostrophe", "o'neill"},
        {"double quote", "12\""},
        {"percent", "50%"},
        {"underscore", "a_b"},
        {"backslash", "c:\\x"},
        {"comment", "--"},
        {"semicolon", "; drop table KLIENCI"},
        {"or 1=1", "' or 1=1 --"},
        {"NUL", QString("x") + QChar(0) + "y"},
        {"300 characters", dlugi},
        {"right-to-left mark", QString::fromUtf8("\u200Fשלום")},
        {"emoji", QString::fromUtf8("dom 🏠")},
        {"blanks only", "   "},
    };
    return t;
}

// Names that a text taken as a pattern would find wrongly: "50%" as "%50%%", "a_b" as
// "a?b", a backslash as an escape.
const QStringList wabiki{"50 ton", "axb", "c:x", "zwykły"};

std::set<int> identyfikatory(Dataset &d)
{
    std::set<int> id;
    for (int w = 0; w < d.liczbaWierszy(); ++w)
        id.insert(d.wartosc(w, d.indeksPola("ID")).toInt());
    return id;
}

} // namespace

class TestWrogieTeksty : public QObject {
    Q_OBJECT

    BazaTestowa db;
    Baza &baza() { return db.baza(); }

    // Every row of the table's rows stored: the table's texts inside names, whole in the
    // short columns where they fit; what the engine refuses to store is left out.
    void wstaw(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametry)
    {
        try {
            Wykonaj(baza(), sql, parametry);
            baza().zatwierdzZachowujac();
        } catch (const BladBazy &) {
            baza().wycofajPoBledzie();
        }
    }

    std::set<int> wynik(const ZapytanieWykazu &z)
    {
        Dataset d(baza());
        z.ustaw(d);
        d.otworz();
        return identyfikatory(d);
    }

    // The rows whose column, read back as stored, contains the trimmed text in any letter
    // case (or equals it, for a whole-value filter); every row when the text is blank.
    std::set<int> oczekiwane(const QString &sql, const QString &tekst, bool calosc)
    {
        const QString szukany = calosc ? tekst.trimmed() : tekst.trimmed().toLower();
        Dataset d(baza());
        d.selectSql = {sql};
        d.otworz();
        std::set<int> id;
        for (int w = 0; w < d.liczbaWierszy(); ++w) {
            const QString wartosc = d.wartosc(w, 1).toString();
            if (szukany.isEmpty() || (calosc ? wartosc == szukany : wartosc.toLower().contains(szukany)))
                id.insert(d.wartosc(w, 0).toInt());
        }
        return id;
    }

    // The connection's character set (UNICODE_FSS) holds no character beyond the BMP: a
    // write refuses a text with one, so a stored name never holds one. Such a text must
    // still run every filter without a failure; what it finds is not compared.
    static bool przenoszony(const QString &tekst)
    {
        return std::none_of(tekst.begin(), tekst.end(), [](QChar z) { return z.isSurrogate(); });
    }

private slots:
    void initTestCase()
    {
        db.wypelnijDemo();
        int n = 1000;
        QStringList nazwy = wabiki;
        for (const auto &[_, t] : teksty())
            nazwy << t;
        for (const QString &t : nazwy) {
            if (!przenoszony(t))
                continue;
            ++n;
            wstaw("insert into DB_DOSTAWCY (ID, NAZWA, TYPMR) values (:ID, :N, 'M')", {{"ID", n}, {"N", "Skład " + t}});
            wstaw("insert into DB_USLUGI (ID, NAZWA, JM, TYPMR) values (:ID, :N, :JM, 'M')",
                  {{"ID", n}, {"N", "Cegła " + t}, {"JM", t.size() <= 8 ? t : QStringLiteral("szt")}});
            wstaw("insert into DB_CENNIK (ID, USLUGA_ID, DOSTAWCA_ID, CENA, TYPMR) values (:ID, :ID, :ID, 1, 'M')", {{"ID", n}});
            wstaw("insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, NAZWA, STATUS, KATEGORIA) "
                  "values (:ID, (select min(ID) from KLIENCI), 1, :N, 'N', :K)",
                  {{"ID", n}, {"N", "Dom " + t}, {"K", t.size() <= 16 ? t : QStringLiteral("Dom")}});
        }
    }

    void browserAndListFilters_data()
    {
        QTest::addColumn<QString>("tekst");
        for (const auto &[nazwa, t] : teksty())
            QTest::newRow(nazwa) << t;
    }
    void browserAndListFilters()
    {
        QFETCH(QString, tekst);
        FiltryListy lista;
        lista.statusN = false; // every estimate, whoever's, whatever its status
        lista.nazwa = tekst;
        FiltryListy kategoria = lista;
        kategoria.nazwa.clear();
        kategoria.kategorie = {tekst};
        const QString cennik = "select C.ID, U.%1 from DB_CENNIK C join DB_USLUGI U on U.ID = C.USLUGA_ID where C.TYPMR = 'M'";
        struct Filtr {
            const char *nazwa;
            ZapytanieWykazu zapytanie;
            QString wartosci; // ID and the filtered column of every row the filter chooses from
            bool calosc;
        };
        std::vector<Filtr> filtry{
            {"suppliers: name", ZapytanieDostawcow("M", tekst, "ID"), "select ID, NAZWA from DB_DOSTAWCY where TYPMR = 'M'", false},
            {"works: name", ZapytanieUslug("M", tekst, {}, "ID"), "select ID, NAZWA from DB_USLUGI where TYPMR = 'M'", false},
            {"works: unit", ZapytanieUslug("M", {}, tekst, "ID"), "select ID, JM from DB_USLUGI where TYPMR = 'M'", true},
            {"price list: name", ZapytanieCennika("M", {0, {}, tekst}, "ID"), cennik.arg("NAZWA"), false},
            {"price list: unit", ZapytanieCennika("M", {0, tekst, {}}, "ID"), cennik.arg("JM"), true},
            {"estimates: name", ZbudujZapytanieListy(lista, "ID"), "select ID, NAZWA from ZLECENIA", false},
        };
        // Categories are picked from the stored ones, whole: only texts a category can hold.
        if (tekst.size() <= 16 && !tekst.trimmed().isEmpty())
            filtry.push_back({"estimates: category", ZbudujZapytanieListy(kategoria, "ID"), "select ID, KATEGORIA from ZLECENIA", true});
        for (const Filtr &f : filtry) {
            const std::set<int> znalezione = wynik(f.zapytanie);
            if (przenoszony(tekst))
                QVERIFY2(znalezione == oczekiwane(f.wartosci, tekst, f.calosc), f.nazwa);
        }

        // The text travels as a value: the statements read as they read for a plain word.
        if (!tekst.trimmed().isEmpty()) {
            QCOMPARE(ZapytanieCennika("M", {7, tekst, tekst}, "ID").linie, ZapytanieCennika("M", {7, "m2", "beton"}, "ID").linie);
            FiltryListy zwykly = lista;
            zwykly.nazwa = "beton";
            QCOMPARE(ZbudujZapytanieListy(lista, "ID").linie, ZbudujZapytanieListy(zwykly, "ID").linie);
        }
    }

    void treeAndGridSearches_data() { browserAndListFilters_data(); }
    void treeAndGridSearches()
    {
        QFETCH(QString, tekst);
        const std::vector<WierszEtapu> etapy{{1, "Etap " + tekst, 1}, {2, "Etap zwykły", 2}};
        std::vector<WierszGrupy> grupy;
        for (int i = 0; i < wabiki.size(); ++i)
            grupy.push_back({10 + i, 2, "Grupa " + wabiki[i], "m2", true, i});
        const std::vector<WierszPozycji> pozycje{{100, 10, 1, "Pozycja", Kwota::zCalkowitej(1), 1, "Usługa " + tekst, "szt", "M"}};
        const std::unique_ptr<WezelKosztow> drzewo = ZbudujDrzewo(etapy, grupy, pozycje, Zarzadzanie, {});

        const QString szukany = tekst.trimmed();
        std::vector<int> trafione;
        for (const WezelKosztow *w = Szukaj(*drzewo, nullptr, nullptr, tekst, Kierunek::Naprzod); w;
             w = Szukaj(*drzewo, Nastepny(w), w, tekst, Kierunek::Naprzod))
            trafione.push_back(w->id);
        if (szukany.isEmpty())
            QVERIFY(trafione.empty());
        else
            QCOMPARE(trafione, std::vector<int>({1, 100}));

        const QStringList komorki{"Skład " + tekst, "Skład 50 ton", "axb", "c:x", tekst.toUpper()};
        const std::vector<Wystapienie> w = ZnajdzWystapienia(int(komorki.size()), 1, [&](int r, int) { return komorki[r]; }, tekst);
        std::vector<Wystapienie> oczekiwane;
        for (int r = 0; r < komorki.size() && !tekst.isEmpty(); ++r)
            if (komorki[r].contains(tekst, Qt::CaseInsensitive))
                oczekiwane.push_back({r, 0});
        QCOMPARE(w, oczekiwane);
    }
};

QTEST_GUILESS_MAIN(TestWrogieTeksty)
#include "tst_wrogie_teksty.moc"
