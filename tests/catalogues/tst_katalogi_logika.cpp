/*
 * Checks the windowless catalogue logic against a test database. It covers how editor rows are
 * built from column descriptions, how each row type's value is written through a Dataset into the
 * table, and how the list queries bind their filters. It also tests the plain helpers for amounts,
 * duplicate messages, cell texts, page layout, searching and file picking. initTestCase seeds one
 * employee, two clients and one estimate. The tests that write to the estimate first reset it with
 * zlecenieWyjsciowe, so they can run in any order.
 */
#include "catalogues/core/komunikat_duplikatu.h"
#include "catalogues/core/uklad_wydruku.h"
#include "catalogues/core/wiersze_edytora.h"
#include "catalogues/core/wybor_pliku.h"
#include "catalogues/core/wyszukiwanie.h"
#include "catalogues/core/zapytania_wykazow.h"
#include "db/uslugi_danych.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/skrypt_komunikatow.h"

#include <QTest>

Q_DECLARE_METATYPE(OpisPola::Rodzaj)

class TestKatalogiLogika : public QObject {
    Q_OBJECT

    BazaTestowa db;
    Baza &baza() { return db.baza(); }

    // Binds the named parameters, runs the statement, then calls zatwierdzZachowujac so later
    // datasets see the row.
    void sql(const QString &tekst, const std::vector<std::pair<QString, QVariant>> &parametry = {})
    {
        Wykonaj(baza(), tekst, parametry);
        baza().zatwierdzZachowujac();
    }

    // The one estimate the value tests write into, back to where it started.
    void zlecenieWyjsciowe()
    {
        // Gives every column the value tests write to a known value, so each data row starts from
        // the same record. The READONLY case relies on NAZWA still being 'stara'.
        sql("update ZLECENIA set KLIENT_ID = 1, NAZWA = 'stara', DATAU = '2021-05-01', KATEGORIA = 'K', STATUS = 'N',"
            " KOSZT = 5, BLOKUSER = 3 where ID = 1");
    }

    // The caption is set to the field name; the key and parameters stay empty unless given.
    static WierszEdytora wiersz(const QString &typ, const QString &pole, const QString &wartosc, const QString &klucz = {},
                                const QString &parametry = {})
    {
        WierszEdytora w;
        w.podpis = pole;
        w.typ = typ;
        w.pole = pole;
        w.wartosc = wartosc;
        w.klucz = klucz;
        w.parametry = parametry;
        return w;
    }

private slots:
    void initTestCase()
    {
        sql("insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, UPRAW, AKTYW) values (1, 'Nowak Jan', 'jan', 'x', 'A', 'T')");
        // The address holds a CRLF break, which cellTextsOfTheLists expects to see joined into one
        // line.
        sql("insert into KLIENCI (ID, NAZWA, ADRES) values (1, 'Pierwszy', :A)", {{"A", "ul. Polna 1\r\n00-001 Wieś"}});
        sql("insert into KLIENCI (ID, NAZWA) values (2, 'Drugi')");
        // The estimate links to client 1 and to employee 1, the one active employee.
        sql("insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, STATUS) values (1, 1, 1, 'N')");
        zlecenieWyjsciowe();
    }

    // Type keyword, typed value, stored value: through the dataset into the database.
    void savedValues_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("parametry");
        QTest::addColumn<QString>("wartosc");
        QTest::addColumn<QString>("klucz");
        QTest::addColumn<QVariant>("zapisane");

        // One code=name pair per line; a STATUS row given the name "Wykonane" must store the code
        // "W".
        const QString statusy = "N=Nowe\nW=Wykonane\nA=Anulowane";
        QTest::newRow("STRING") << "STRING"
                                << "NAZWA"
                                << ""
                                << "Dom z ogrodem"
                                << "" << QVariant("Dom z ogrodem");
        QTest::newRow("MEMO keeps its line break") << "MEMO"
                                                   << "NAZWA"
                                                   << ""
                                                   << "ul. Polna 1\r\nWieś"
                                                   << "" << QVariant("ul. Polna 1\r\nWieś");
        QTest::newRow("FILE") << "FILE"
                              << "NAZWA"
                              << ""
                              << "plany/dom.pdf"
                              << "" << QVariant("plany/dom.pdf");
        QTest::newRow("NIP") << "NIP"
                             << "NAZWA"
                             << ""
                             << "123-45-67-890"
                             << "" << QVariant("123-45-67-890");
        QTest::newRow("COMBOBOX") << "COMBOBOX"
                                  << "KATEGORIA"
                                  << "Pierwsza\nDruga"
                                  << "Druga"
                                  << "" << QVariant("Druga");
        QTest::newRow("COMBOEDIT") << "COMBOEDIT"
                                   << "KATEGORIA"
                                   << ""
                                   << "Nowa"
                                   << "" << QVariant("Nowa");
        QTest::newRow("CHECKLIST") << "CHECKLIST"
                                   << "KATEGORIA"
                                   << "A=Admin\nS=Szef\nM=Manager"
                                   << "SM"
                                   << "" << QVariant("SM");
        QTest::newRow("CHECKBOX") << "CHECKBOX"
                                  << "KATEGORIA"
                                  << ""
                                  << "T"
                                  << "" << QVariant("T");
        QTest::newRow("STATUS stores the code") << "STATUS"
                                                << "STATUS" << statusy << "Wykonane"
                                                << "" << QVariant("W");
        // "0-0" is the bounds parameter; floatCheck shows that it means no bounds.
        QTest::newRow("INTEGER") << "INTEGER"
                                 << "BLOKUSER"
                                 << "0-0"
                                 << "42"
                                 << "" << QVariant(42);
        // "1 234.5" is read with the space as a thousands separator and the point as a decimal
        // mark. 12345000 units is 1234.5 × 10000, so a Kwota unit here is one ten-thousandth.
        QTest::newRow("FLOAT with space and point") << "FLOAT"
                                                    << "KOSZT"
                                                    << "0-0"
                                                    << "1 234.5"
                                                    << "" << QVariant::fromValue(Kwota::zJednostek(12345000));
        // The date is typed as day.month.year.
        QTest::newRow("DATA") << "DATA"
                              << "DATAU"
                              << ""
                              << "24.01.2022"
                              << "" << QVariant(QDate(2022, 1, 24));
        // The row shows the name "Drugi", but the key 2 in klucz is what gets written.
        QTest::newRow("RELATION stores the key") << "RELATION"
                                                 << "KLIENT_ID"
                                                 << "1=Pierwszy\n2=Drugi"
                                                 << "Drugi"
                                                 << "2" << QVariant(2);
        // ZapiszDane reports Pominieto, and the field keeps the 'stara' set by zlecenieWyjsciowe.
        QTest::newRow("READONLY is never saved") << "READONLY"
                                                 << "NAZWA"
                                                 << ""
                                                 << "zmiana"
                                                 << "" << QVariant("stara");
        // Empty text is stored as NULL for each kind below, never as an empty string, zero or a
        // default date.
        QTest::newRow("empty STRING is NULL") << "STRING"
                                              << "NAZWA"
                                              << ""
                                              << ""
                                              << "" << QVariant();
        QTest::newRow("empty INTEGER is NULL") << "INTEGER"
                                               << "BLOKUSER"
                                               << "0-0"
                                               << ""
                                               << "" << QVariant();
        QTest::newRow("empty FLOAT is NULL") << "FLOAT"
                                             << "KOSZT"
                                             << "0-0"
                                             << ""
                                             << "" << QVariant();
        QTest::newRow("empty DATA is NULL") << "DATA"
                                            << "DATAU"
                                            << ""
                                            << ""
                                            << "" << QVariant();
        // A cleared RELATION carries the key "0", as WyczyscWiersz leaves it, and stores NULL.
        QTest::newRow("cleared RELATION is NULL") << "RELATION"
                                                  << "BLOKUSER"
                                                  << "1=Nowak Jan"
                                                  << ""
                                                  << "0" << QVariant();
    }
    void savedValues()
    {
        QFETCH(QString, typ);
        QFETCH(QString, pole);
        QFETCH(QString, parametry);
        QFETCH(QString, wartosc);
        QFETCH(QString, klucz);
        QFETCH(QVariant, zapisane);
        zlecenieWyjsciowe();

        Dataset d(baza());
        d.selectSql = {"select *", "from ZLECENIA", "where ID = 1"};
        // The update names every column a data row can target; the record is matched by its old
        // ID.
        d.updateSql = {"update ZLECENIA",
                       "set",
                       "  KLIENT_ID = :KLIENT_ID,",
                       "  NAZWA = :NAZWA,",
                       "  DATAU = :DATAU,",
                       "  KATEGORIA = :KATEGORIA,",
                       "  STATUS = :STATUS,",
                       "  KOSZT = :KOSZT,",
                       "  BLOKUSER = :BLOKUSER",
                       "where",
                       "  ID = :OLD_ID"};
        d.otworz();
        d.edytuj();
        // ZapiszDane writes into the record put in edit mode just above; the change reaches the
        // table only through zapisz.
        const WynikZapisuPola wynik = ZapiszDane(d, wiersz(typ, pole, wartosc, klucz, parametry));
        // READONLY is the only type skipped; every other type reports Zapisano.
        QCOMPARE(wynik, typ == "READONLY" ? WynikZapisuPola::Pominieto : WynikZapisuPola::Zapisano);
        d.zapisz();
        baza().zatwierdzZachowujac();

        const QVariant w = JednaWartosc(baza(), QString("select %1 from ZLECENIA where ID = 1").arg(pole));
        // Nullness is compared on its own. Values are compared as text through WartoscNaTekst, so
        // the driver's returned type need not match the expected QVariant's type.
        QCOMPARE(w.isNull(), zapisane.isNull());
        if (!zapisane.isNull())
            QCOMPARE(WartoscNaTekst(w), WartoscNaTekst(zapisane));
    }

    void valuesItsFieldCannotTake_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("wartosc");
        QTest::addColumn<QString>("klucz");
        QTest::newRow("letters in an INTEGER") << "INTEGER"
                                               << "12a"
                                               << "";
        QTest::newRow("no such day") << "DATA"
                                     << "31.02.2022"
                                     << "";
        QTest::newRow("a key that is no number") << "RELATION"
                                                 << "Pierwszy"
                                                 << "x";
    }
    void valuesItsFieldCannotTake()
    {
        QFETCH(QString, typ);
        QFETCH(QString, wartosc);
        QFETCH(QString, klucz);
        Dataset d(baza());
        d.selectSql = {"select *", "from ZLECENIA", "where ID = 1"};
        d.otworz();
        d.edytuj();
        // Each bad value throws BladWartosci. The dataset is never saved, so nothing reaches the
        // table. An unknown type keyword does not throw; it reports NieznanyTyp.
        QVERIFY_THROWS_EXCEPTION(BladWartosci, ZapiszDane(d, wiersz(typ, "BLOKUSER", wartosc, klucz)));
        QCOMPARE(ZapiszDane(d, wiersz("ftBlob", "NAZWA", "x")), WynikZapisuPola::NieznanyTyp);
    }

    // An EditMask keyword wins over the field kind. With no mask, the kind picks a keyword, and
    // kinds without one come back as an "ft" name that EdytorTypu reports as Nieznany.
    void typeResolution_data()
    {
        QTest::addColumn<QString>("editMask");
        QTest::addColumn<OpisPola::Rodzaj>("rodzaj");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<bool>("znany");
        QTest::newRow("keyword wins") << "MEMO" << OpisPola::Tekst << "MEMO" << true;
        QTest::newRow("text") << "" << OpisPola::Tekst << "STRING" << true;
        QTest::newRow("integer") << "" << OpisPola::Calkowite << "INTEGER" << true;
        QTest::newRow("numeric") << "" << OpisPola::Kwotowe << "FLOAT" << true;
        QTest::newRow("date") << "" << OpisPola::Data << "DATA" << true;
        QTest::newRow("timestamp is not mapped") << "" << OpisPola::ZnacznikCzasu << "ftDateTime" << false;
        QTest::newRow("double is not mapped") << "" << OpisPola::Zmiennoprzecinkowe << "ftFloat" << false;
        QTest::newRow("blob") << "" << OpisPola::Blob << "ftBlob" << false;
    }
    void typeResolution()
    {
        QFETCH(QString, editMask);
        QFETCH(OpisPola::Rodzaj, rodzaj);
        QFETCH(QString, typ);
        QFETCH(bool, znany);
        OpisKolumny opis;
        opis.EditMask = editMask;
        OpisPola pole;
        pole.rodzaj = rodzaj;
        QCOMPARE(TypPola(opis, &pole), typ);
        QCOMPARE(EdytorTypu(typ) != RodzajEdytora::Nieznany, znany);
    }

    void rowsFromTheVisibleColumns()
    {
        // Catches any message box, so the test can finally check that building the rows showed
        // none.
        SkryptKomunikatow dialogi;
        zlecenieWyjsciowe();
        sql("update ZLECENIA set KOSZT = 1234.5, KATEGORIA = 'SM', PRACOWNIK_ID = 1 where ID = 1");
        TDM dm(baza());
        Dataset d(baza());
        d.selectSql = {"select *", "from ZLECENIA", "where ID = 1"};
        d.otworz();

        OpisKolumny id = Kolumna("ID", "L.p.", 60);
        OpisKolumny nazwa = Kolumna("NAZWA", "Nazwa", 100);
        OpisKolumny koszt = Kolumna("KOSZT", "Koszt", 100);
        OpisKolumny status = Kolumna("STATUS", "Status", 100);
        status.EditMask = "STATUS";
        status.ComboItems = {"N=Nowe", "W=Wykonane"};
        OpisKolumny kategoria = Kolumna("KATEGORIA", "", 100);
        kategoria.EditMask = "CHECKLIST";
        kategoria.ComboItems = {"A=Admin", "S=Szef", "M=Manager"};
        OpisKolumny ukryta = Kolumna("DATAU", "Data", 100);
        ukryta.ukryta = true;
        OpisKolumny pracownik = Kolumna("PRACOWNIK_ID", "Pracownik", 100);
        pracownik.EditMask = "RELATION";
        // Table, Field and Where tell the row where to find the employee's name; the Where text
        // ends in an SQL comment.
        pracownik.ComboItems = {"Table=PRACOWNICY", "Field=NAZWISKO", "Where=AKTYW = 'T'  -- aktywni"};
        OpisKolumny blokada = Kolumna("BLOKUSER", "Blokada", 100);
        blokada.SpinMin = 1;
        blokada.SpinMax = 9;

        // Eight columns with one hidden give seven rows. The first row shows the passed number 7,
        // not the record's ID of 1.
        const auto w = ZbudujWiersze({id, nazwa, koszt, status, kategoria, ukryta, pracownik, blokada}, d, 7, dm);
        QCOMPARE(w.size(), size_t(7));
        QCOMPARE(w[0].wartosc, QString("7"));
        QCOMPARE(w[1].typ, QString("STRING"));
        QCOMPARE(w[1].rozmiar, 64);
        QCOMPARE(w[2].typ, QString("FLOAT"));
        // The amount is shown with a no-break space between thousands and a comma before two
        // decimals.
        QCOMPARE(w[2].wartosc, QString::fromUtf8("1\u00a0234,50"));
        QCOMPARE(w[3].wartosc, QString("Nowe"));
        // The STATUS row is marked required and shows the name for the stored code N.
        QVERIFY(w[3].wymagane);
        // An empty caption falls back to the field name.
        QCOMPARE(w[4].podpis, QString("KATEGORIA"));
        // The stored codes "SM" show as their names, joined by a comma.
        QCOMPARE(TekstWyswietlany(w[4]), QString("Szef, Manager"));
        // The key 1 comes from PRACOWNIK_ID, and its name is looked up in PRACOWNICY.
        QCOMPARE(w[5].klucz, QString("1"));
        QCOMPARE(w[5].wartosc, QString("Nowak Jan"));
        QCOMPARE(w[6].typ, QString("INTEGER"));
        // SpinMin and SpinMax end up in the row's parameters, from which GraniceLiczby reads 1 and
        // 9.
        QCOMPARE(GraniceLiczby(w[6].parametry), std::make_pair(1, 9));
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    void requiredRowsMustHaveAValue()
    {
        std::vector<WierszEdytora> w(3);
        w[0].wymagane = true; // the header row is never checked
        w[1].wartosc = "x";
        w[1].wymagane = true;
        w[2].wymagane = false;
        // BrakujacyWymagany gives the index of the first required row with no value, or -1. Row 1
        // has a value and row 2 is optional, so none is missing.
        QCOMPARE(BrakujacyWymagany(w), -1);
        w[2].wymagane = true;
        // Now row 2 is required and still empty, so its index comes back.
        QCOMPARE(BrakujacyWymagany(w), 2);
    }

    void choosingAndClearing()
    {
        // Equal names stay distinct: the choice is taken by position.
        WierszEdytora r = wiersz("RELATION", "KLIENT_ID", "", "5", "5=Kowalski\n7=Kowalski\n9=Nowak");
        QCOMPARE(ElementyListy(r), QStringList({"Kowalski", "Kowalski", "Nowak"}));
        // The key 5 matches the first entry, so the current position is 0.
        QCOMPARE(BiezacyElementListy(r), 0);
        // Choosing position 1 sets both the key and the name, telling the two "Kowalski" entries
        // apart.
        WybierzZListy(r, 1);
        QCOMPARE(r.klucz, QString("7"));
        QCOMPARE(r.wartosc, QString("Kowalski"));
        QCOMPARE(BiezacyElementListy(r), 1);
        WyczyscWiersz(r);
        QCOMPARE(r.wartosc, QString());
        // Clearing leaves an empty value and the key "0", which the save tests store as NULL.
        QCOMPARE(r.klucz, QString("0"));
        QVERIFY(MoznaWyczyscic("RELATION"));
        QVERIFY(!MoznaWyczyscic("STATUS"));
        QVERIFY(!MoznaWyczyscic("READONLY"));
    }

    void lookupField()
    {
        SkryptKomunikatow dialogi;
        zlecenieWyjsciowe();
        TDM dm(baza());
        Dataset klienci(baza());
        klienci.selectSql = {"select ID, NAZWA", "from KLIENCI", "order by ID"};
        klienci.otworz();
        Dataset d(baza());
        d.selectSql = {"select *", "from ZLECENIA", "where ID = 1"};
        d.updateSql = {"update ZLECENIA", "set", "  KLIENT_ID = :KLIENT_ID", "where", "  ID = :OLD_ID"};
        d.otworz();
        OpisKolumny opis = Kolumna("KLIENT_NAZWA", "Klient", 100);
        // The lookup names the list dataset, the field it fills in d, the list's key field and the
        // list's shown field.
        opis.lookup = {&klienci, "KLIENT_ID", "ID", "NAZWA"};

        auto w = ZbudujWiersze({Kolumna("ID", "", 10), opis}, d, 1, dm);
        QCOMPARE(w[1].typ, QString("LOOKUP"));
        // The key 1 is read from KLIENT_ID and its name is found in the client list.
        QCOMPARE(w[1].klucz, QString("1"));
        QCOMPARE(w[1].wartosc, QString("Pierwszy"));
        // Position 1 of the list, which is ordered by ID, is client 2.
        WybierzZListy(w[1], 1);
        QCOMPARE(w[1].klucz, QString("2"));
        d.edytuj();
        QCOMPARE(ZapiszDane(d, w[1]), WynikZapisuPola::Zapisano);
        d.zapisz();
        QCOMPARE(JednaWartosc(baza(), "select KLIENT_ID from ZLECENIA where ID = 1").toInt(), 2);
    }

    void floatCheck_data()
    {
        QTest::addColumn<QString>("wpisane");
        QTest::addColumn<QString>("granice");
        QTest::addColumn<QString>("pokazane");
        QTest::newRow("space and point, no bounds") << "1 234.5"
                                                    << "0-0" << QString::fromUtf8("1\u00a0234,50");
        // 2 is below the lower bound, so it becomes 5.
        QTest::newRow("raised to the minimum") << "2"
                                               << "5-100"
                                               << "5,00";
        // 150.555 is above 100, so it becomes 100.
        QTest::newRow("lowered to the maximum") << "150,555"
                                                << "5-100"
                                                << "100,00";
        QTest::newRow("letters count as nothing") << "abc"
                                                  << "0-0"
                                                  << "0,00";
    }
    void floatCheck()
    {
        QFETCH(QString, wpisane);
        QFETCH(QString, granice);
        QFETCH(QString, pokazane);
        QCOMPARE(SprawdzKwote(wpisane, granice), pokazane);
    }

    void duplicateMessage_data()
    {
        QTest::addColumn<QString>("blad");
        QTest::addColumn<QString>("komunikat");
        // Only a named unique constraint gives a message: a fixed text, a CRLF, then the bracketed
        // key value. A PK_ constraint or any other error gives an empty string.
        QTest::newRow("schema's unique constraint")
            << "violation of PRIMARY or UNIQUE KEY constraint \"UNQ_PRACOWNICY_LOGIN\" on table \"PRACOWNICY\"\n"
               "-Problematic key value is (\"LOGIN\" = 'jan')"
            << "Niedozwolony duplikat danych:\r\n(\"LOGIN\" = 'jan')";
        QTest::newRow("primary key") << "violation of PRIMARY or UNIQUE KEY constraint \"PK_KLIENCI\" on table \"KLIENCI\"\n"
                                        "-Problematic key value is (\"ID\" = 5)"
                                     << "";
        QTest::newRow("another failure") << "Brak połączenia z bazą danych."
                                         << "";
    }
    void duplicateMessage()
    {
        QFETCH(QString, blad);
        QFETCH(QString, komunikat);
        QCOMPARE(TekstDuplikatu(blad), komunikat);
    }

    void priceListFiltersInOrder()
    {
        // The filter values are trimmed, and the name is lowercased and wrapped in % for like.
        const ZapytanieWykazu z = ZapytanieCennika("M", {3, " m3 ", "  Beton "}, "USLUGA_ID");
        // The first two "and" lines are always there, as the last check shows with no filters, so
        // only the lines after them are compared.
        const QStringList warunki = z.linie.filter("  and ").mid(2);
        QCOMPARE(warunki,
                 QStringList({"  and C.DOSTAWCA_ID = :FiltrDostawcaID", "  and U.JM = cast(:FiltrJM as varchar(1000))",
                             "  and lower(U.NAZWA) like cast(:FiltrNazwa as varchar(2002)) escape '\\'"}));
        QCOMPARE(z.linie.first(), QString("-- Cennik Materialow/Robot"));
        QCOMPARE(z.linie.last(), QString("order by USLUGA_ID"));
        // Parameters are bound by name in filter order, after the type code.
        const std::vector<std::pair<QString, QVariant>> parametry{
            {"KodTypMR", "M"}, {"FiltrDostawcaID", 3}, {"FiltrJM", "m3"}, {"FiltrNazwa", "%beton%"}};
        QCOMPARE(z.parametry, parametry);
        QCOMPARE(ZapytanieCennika("R", {}, "CENA desc").linie.filter("  and ").size(), 2);
    }

    // Typed filters are bound: an apostrophe finds what it names and breaks nothing.
    void filtersWithAnApostrophe()
    {
        // The SQL literal stores O'Neill with a single apostrophe. The second supplier is of type
        // R, so the type M filter leaves it out.
        sql("insert into DB_DOSTAWCY (ID, NAZWA, TYPMR) values (1, 'Skład O''Neill', 'M')");
        sql("insert into DB_DOSTAWCY (ID, NAZWA, TYPMR) values (2, 'Skład Oneill', 'R')");
        // The doubled quotes store the name as Pręt 1/2'' in the table.
        sql("insert into DB_USLUGI (ID, NAZWA, JM, TYPMR) values (1, 'Pręt 1/2''''', 'szt', 'M')");
        sql("insert into DB_CENNIK (ID, USLUGA_ID, DOSTAWCA_ID, CENA, TYPMR) values (1, 1, 1, 10, 'M')");
        sql("insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO, AKTYW) values (2, 'Nowa Anna', 'anna', 'x', 'N')");
        auto wierszy = [this](const ZapytanieWykazu &z) {
            Dataset d(baza());
            z.ustaw(d);
            d.otworz();
            return d.liczbaWierszy();
        };
        // The apostrophe goes in as a bound value, and case is ignored, so the one type M supplier
        // is found.
        QCOMPARE(wierszy(ZapytanieDostawcow("M", "o'NEILL", "NAZWA")), 1);
        // Text shaped like SQL is only a search value, so it matches no name.
        QCOMPARE(wierszy(ZapytanieDostawcow("M", "' or 1=1 --", "NAZWA")), 0);
        QCOMPARE(wierszy(ZapytanieUslug("M", "1/2''", "szt", "NAZWA desc")), 1);
        QCOMPARE(wierszy(ZapytanieCennika("M", {1, "szt", "pręt"}, "CENA")), 1);
        QCOMPARE(wierszy(ZapytanieCennika("R", {}, "CENA")), 0);
        // false leaves out the employee with AKTYW 'N'; true counts both.
        QCOMPARE(wierszy(ZapytaniePracownikow(false, "ID")), 1);
        QCOMPARE(wierszy(ZapytaniePracownikow(true, "NAZWISKO")), 2);
        QCOMPARE(wierszy(ZapytanieKlienta(2)), 1);
    }

    void cellTextsOfTheLists()
    {
        Dataset d(baza());
        // The constant columns supply an amount, role codes and a flag for each client.
        d.selectSql = {"select K.*, 1234.5 as KWOTA, 'SM' as ROLE, 'T' as AKTYW", "from KLIENCI K", "order by ID"};
        d.otworz();
        OpisKolumny adres = Kolumna("ADRES", "Adres", 100);
        adres.wyswietlanie = Wyswietlanie::JednaLinia;
        // JednaLinia joins the CRLF lines of the address with ", ".
        QCOMPARE(TekstWWykazie(adres, d, 0), QString::fromUtf8("ul. Polna 1, 00-001 Wieś"));
        // KolumnaLp shows the row position plus one: index 1 gives "2".
        QCOMPARE(TekstWWykazie(KolumnaLp(), d, 1), QString("2"));
        OpisKolumny kwota = Kolumna("KWOTA", "", 10);
        kwota.wyswietlanie = Wyswietlanie::Kwota;
        QCOMPARE(TekstWWykazie(kwota, d, 0), QString::fromUtf8("1\u00a0234,50"));
        OpisKolumny role = Kolumna("ROLE", "", 10);
        role.ComboItems = LinieZeSlownika(SlownikRol());
        role.wyswietlanie = Wyswietlanie::Kody;
        QCOMPARE(TekstWWykazie(role, d, 0), QString("Szef, Manager"));
        OpisKolumny aktyw = Kolumna("AKTYW", "", 10);
        // TakPuste shows "Tak" for the stored 'T'.
        aktyw.wyswietlanie = Wyswietlanie::TakPuste;
        QCOMPARE(TekstWWykazie(aktyw, d, 0), QString("Tak"));
        OpisKolumny nazwa = Kolumna("ID", "", 10);
        // poleWyswietlane shows another field of the same row, so the ID column shows NAZWA.
        nazwa.poleWyswietlane = "NAZWA";
        QCOMPARE(TekstWWykazie(nazwa, d, 1), QString("Drugi"));
    }

    void pageLayout_data()
    {
        QTest::addColumn<int>("szerokosc");
        QTest::addColumn<int>("wierszy");
        QTest::addColumn<double>("wysokoscWiersza");
        QTest::addColumn<double>("skala");
        QTest::addColumn<QList<int>>("naStronach");
        // page 400 wide; 100 high for the table; header 20
        QTest::newRow("fits") << 300 << 4 << 20.0 << 1.0 << QList<int>{4};
        QTest::newRow("shrunk to the width, header on each page") << 800 << 10 << 20.0 << 0.5 << QList<int>{9, 1};
        QTest::newRow("no rows still one page") << 300 << 0 << 20.0 << 1.0 << QList<int>{0};
        QTest::newRow("a row taller than a page") << 300 << 2 << 500.0 << 1.0 << QList<int>{1, 1};
    }
    void pageLayout()
    {
        QFETCH(int, szerokosc);
        QFETCH(int, wierszy);
        QFETCH(double, wysokoscWiersza);
        QFETCH(double, skala);
        QFETCH(QList<int>, naStronach);
        const UkladWydruku u =
            ObliczUkladWydruku({szerokosc / 2.0, szerokosc / 2.0}, std::vector<double>(size_t(wierszy), wysokoscWiersza), 20, 400, 100);
        QCOMPARE(u.skala, skala);
        QList<int> wynik;
        int nastepny = 0;
        for (const UkladWydruku::Strona &s : u.strony) {
            // Each page starts right where the one before ended, so the pages cover the rows from
            // 0 without gaps.
            QCOMPARE(s.pierwszy, nastepny);
            nastepny += s.wierszy;
            wynik << s.wierszy;
        }
        QCOMPARE(wynik, naStronach);
    }

    void incrementalSearch()
    {
        const QStringList komorki{"Beton", "m3", "Piasek", "t", "beton komórkowy", "szt"};
        auto tekst = [&](int w, int k) { return komorki[w * 2 + k]; };
        // Cells are searched row by row, ignoring case. "Beton" at row 0 and "beton komórkowy" at
        // row 2, both in column 0, match; "m3" does not.
        const auto wyst = ZnajdzWystapienia(3, 2, tekst, "BETON");
        QCOMPARE(wyst, (std::vector<Wystapienie>{{0, 0}, {2, 0}}));
        // The first match at or after row 1, column 0 is the one at row 2, which is index 1.
        QCOMPARE(WystapienieOd(wyst, 1, 0), 1);
        QCOMPARE(WystapienieOd(wyst, 2, 1), 0); // wraps to the start
        // The index is shown one-based with the count; -1 with no matches reads "(0 z 0)".
        QCOMPARE(OpisWystapien(1, 2), QString("(2 z 2)"));
        QCOMPARE(OpisWystapien(-1, 0), QString("(0 z 0)"));
        // An empty search text finds nothing.
        QVERIFY(ZnajdzWystapienia(3, 2, tekst, "").empty());
    }

    void filePickRelativeToItsRoot()
    {
        // The start folder is the root joined with the file's folder. Each Filter name|patterns
        // pair becomes a Qt filter, separated by ";;".
        const StartWyboruPliku s = StartWyboru({"RootDir=/dane/projekty/", "Filter=Rysunki|*.pdf;*.dwg|Wszystkie|*.*"}, "plany/dom.pdf");
        QCOMPARE(s.katalog, QString("/dane/projekty/plany"));
        QCOMPARE(s.plik, QString("dom.pdf"));
        QCOMPARE(s.filtr, QString("Rysunki (*.pdf *.dwg);;Wszystkie (*.*)"));
        // The root is stripped from the chosen path, leaving the path relative to it.
        QCOMPARE(SciezkaWzgledna("/dane/projekty/", "/dane/projekty/plany/nowy.pdf"), QString("plany/nowy.pdf"));
    }
};

QTEST_GUILESS_MAIN(TestKatalogiLogika)
#include "tst_katalogi_logika.moc"
