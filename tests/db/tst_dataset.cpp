/*
 * Tests Dataset, which runs a select into rows held in memory and posts inserts, edits and deletes
 * through the SQL texts set on it, with a generator drawing IDs for new rows. ustawKlientow sets
 * up the client texts the way a catalogue window does; the tests then post through the dataset,
 * commit through the shared connection, and check the table with separate queries. They cover
 * blobs rewritten only when their bytes change, keeping typed values after a failed post, rows
 * deleted by a second connection, navigation with its scroll callback, and drawing the ID when a
 * row is appended.
 */
#include "db/dataset.h"
#include "db/zapytanie.h"
#include "tests/support/baza_testowa.h"

#include <QTest>

namespace {
// The clients' dataset the way a catalogue window sets it up.
void ustawKlientow(Dataset &d)
{
    // Each SQL text is a list of lines; :Wzor is a select parameter set below, while names in the
    // insert and update texts are filled from the row's fields.
    d.selectSql = {"select *", "from KLIENCI", "where NAZWA like :Wzor", "order by ID"};
    d.insertSql = {"insert into KLIENCI", "  (ID, NAZWA, EMAIL)", "values", "  (:ID, :NAZWA, :EMAIL)"};
    // :OLD_ID is the key as it was before the edit, so an update that changes ID still finds the
    // row.
    d.updateSql = {"update KLIENCI", "set", "  ID = :ID,", "  NAZWA = :NAZWA,", "  EMAIL = :EMAIL", "where", "  ID = :OLD_ID"};
    d.deleteSql = {"delete from KLIENCI", "where", "  ID = :OLD_ID"};
    // After a post the row is read again by its current ID to pick up what the server stored.
    d.refreshSql = {"select *", "from KLIENCI", "where", "  ID = :ID"};
    // The generator fills ID when the row is posted, not when it is appended.
    d.ustawGenerator("GEN_KLIENCI_ID");
    // "%" makes the LIKE filter match every name.
    d.ustawParametr("Wzor", "%");
}
} // namespace

class TestDataset : public QObject {
    Q_OBJECT

    BazaTestowa db;

    // The server's ID of a stored blob, as a select reads it.
    IdBloba idBloba(const QString &kolumna)
    {
        // The blob ID is read with a separate query, so it shows what the table holds, not what
        // the dataset keeps.
        Zapytanie z(db.baza(), QString("select %1 from ARKUSZE where ID = 1").arg(kolumna));
        z.wykonaj();
        z.nastepny();
        return z.idBloba(0);
    }

private slots:
    // Posting a row rewrites only the blobs whose bytes changed: the others keep their
    // stored blob, so saving an estimate writes the sheets that changed and no others.
    void anUnchangedBlobKeepsItsStoredBlob()
    {
        Wykonaj(db.baza(), "insert into KLIENCI (ID) values (900)");
        Wykonaj(db.baza(), "insert into PRACOWNICY (ID, NAZWISKO, LOGIN, HASLO) values (900, 'B', 'b900', :H)", {{"H", QString(32, 'f')}});
        Wykonaj(db.baza(), "insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, STATUS) values (900, 900, 900, 'N')");
        const QByteArray stary(100000, 'a'), nowy(100000, 'b');
        // All three blob columns start with the same 100 000 bytes.
        Wykonaj(db.baza(), "insert into ARKUSZE (ID, ZLECENIE_ID, A1_MATERIALY, A2_ROBOTA, A3_KSCALONE) values (1, 900, :A, :A, :A)",
                {{"A", stary}});
        db.baza().zatwierdzZachowujac();

        Dataset d(db.baza());
        d.selectSql = {"select *", "from ARKUSZE", "where ID = 1"};
        d.updateSql = {"update ARKUSZE", "set", "  A1_MATERIALY = :A1_MATERIALY,", "  A2_ROBOTA = :A2_ROBOTA,",
                       "  A3_KSCALONE = :A3_KSCALONE", "where", "  ID = :OLD_ID"};
        d.refreshSql = {"select *", "from ARKUSZE", "where", "  ID = :ID"};
        d.otworz();
        const IdBloba a1 = idBloba("A1_MATERIALY"), a2 = idBloba("A2_ROBOTA"), a3 = idBloba("A3_KSCALONE");
        QVERIFY(!a1.pusty());
        d.edytuj();
        d.ustawWartosc("A2_ROBOTA", nowy);
        // A copy with equal bytes in a different array must count as unchanged; the comparison is
        // by content.
        d.ustawWartosc("A3_KSCALONE", QByteArray(stary)); // equal bytes, another array
        d.zapisz();
        db.baza().zatwierdzZachowujac();
        // A1 and A3 keep their stored blob IDs; only A2, whose bytes changed, got a new blob.
        QCOMPARE(idBloba("A1_MATERIALY"), a1);
        QCOMPARE(idBloba("A3_KSCALONE"), a3);
        QVERIFY(idBloba("A2_ROBOTA") != a2);
        QCOMPARE(JednaWartosc(db.baza(), "select A1_MATERIALY from ARKUSZE where ID = 1").toByteArray(), stary);
        QCOMPARE(JednaWartosc(db.baza(), "select A2_ROBOTA from ARKUSZE where ID = 1").toByteArray(), nowy);
        QCOMPARE(d.wartosc("A2_ROBOTA").toByteArray(), nowy);

        // and again, from the IDs the refresh read
        d.edytuj();
        d.ustawWartosc("A1_MATERIALY", nowy);
        d.zapisz();
        db.baza().zatwierdzZachowujac();
        QCOMPARE(JednaWartosc(db.baza(), "select A1_MATERIALY from ARKUSZE where ID = 1").toByteArray(), nowy);
        QCOMPARE(JednaWartosc(db.baza(), "select A2_ROBOTA from ARKUSZE where ID = 1").toByteArray(), nowy);
        QCOMPARE(JednaWartosc(db.baza(), "select A3_KSCALONE from ARKUSZE where ID = 1").toByteArray(), stary);
        Wykonaj(db.baza(), "delete from ZLECENIA where ID = 900");
        db.baza().zatwierdzZachowujac();
    }

    void insertEditDeleteThroughTheTexts()
    {
        Dataset d(db.baza());
        ustawKlientow(d);
        d.otworz();
        QVERIFY(d.pusty());
        // With no rows there is no current row, shown as -1.
        QCOMPARE(d.biezacy(), -1);
        // Field metadata comes from the select: NAZWA holds 64 characters and ID is NOT NULL.
        QCOMPARE(d.pole("NAZWA")->rozmiar, 64);
        QCOMPARE(d.pole("ID")->wymagane, true);

        d.dolacz();
        QCOMPARE(d.stan(), Dataset::Wstawianie);
        QVERIFY(d.wartosc("ID").isNull()); // drawn on post
        d.ustawWartosc("NAZWA", QString::fromUtf8("Bożena O'Neil"));
        d.zapisz();
        db.baza().zatwierdzZachowujac();
        // A successful post returns the dataset to browsing and the row holds the ID the generator
        // drew.
        QCOMPARE(d.stan(), Dataset::Przegladanie);
        const int id = d.wartosc("ID").toInt();
        QVERIFY(id > 0);
        QCOMPARE(d.liczbaWierszy(), 1);

        d.edytuj();
        d.ustawWartosc("EMAIL", "b@example.pl");
        QCOMPARE(d.wartosc("EMAIL").toString(), QString("b@example.pl"));
        d.zapisz();
        db.baza().zatwierdzZachowujac();
        QCOMPARE(JednaWartosc(db.baza(), "select EMAIL from KLIENCI where ID = :ID", {{"ID", id}}).toString(), QString("b@example.pl"));

        // a change of the key goes through :OLD_ID
        d.edytuj();
        d.ustawWartosc("ID", id + 100);
        d.zapisz();
        QCOMPARE(JednaWartosc(db.baza(), "select count(*) from KLIENCI where ID = :ID", {{"ID", id + 100}}).toInt(), 1);

        // Deleting the only row leaves the dataset empty.
        d.usun();
        QVERIFY(d.pusty());
        db.baza().zatwierdzZachowujac();
    }

    void failedPostKeepsWhatWasTyped()
    {
        Dataset d(db.baza());
        ustawKlientow(d);
        d.otworz();
        d.dolacz();
        d.ustawWartosc("NAZWA", "Za długi e-mail");
        // 40 characters are more than EMAIL holds, so the post below fails on the server.
        d.ustawWartosc("EMAIL", QString(40, 'x'));
        // The post draws the next value after this one: if przed is 7, the row holds 8 after the
        // failed post.
        const int przed = db.baza().nastepnyId("GEN_KLIENCI_ID");
        QVERIFY_THROWS_EXCEPTION(BladBazy, d.zapisz());
        db.baza().wycofajZachowujac();
        // The failed post leaves the dataset inserting, with what was typed still in the fields.
        QCOMPARE(d.stan(), Dataset::Wstawianie);
        QCOMPARE(d.wartosc("NAZWA").toString(), QString::fromUtf8("Za długi e-mail"));
        // the generator's value was used up: IDs have gaps
        QCOMPARE(d.wartosc("ID").toInt(), przed + 1);
        d.ustawWartosc("EMAIL", "ok@example.pl");
        // The retry reuses the ID already in the field instead of drawing a new one.
        d.zapisz();
        db.baza().zatwierdzZachowujac();
        QCOMPARE(d.liczbaWierszy(), 1);
        d.anuluj();
    }

    void rowDeletedByAnotherWorkstation()
    {
        Wykonaj(db.baza(), "insert into KLIENCI (ID, NAZWA) values (500, 'znika')");
        db.baza().zatwierdzZachowujac();
        Dataset d(db.baza());
        ustawKlientow(d);
        d.otworz();
        QVERIFY(d.znajdz("ID", 500));
        Baza druga;
        db.polaczDrugie(druga);
        // The second connection deletes and commits row 500 while the dataset still holds it.
        Wykonaj(druga, "delete from KLIENCI where ID = 500");
        druga.zatwierdzZachowujac();

        d.edytuj();
        d.ustawWartosc("NAZWA", "po zmianie");
        // Posting the edit of the vanished row throws, and so does deleting it.
        QVERIFY_THROWS_EXCEPTION(BladBazy, d.zapisz());
        d.anuluj();
        QVERIFY_THROWS_EXCEPTION(BladBazy, d.usun());
        const int wierszy = d.liczbaWierszy();
        // Refreshing a row the server no longer has removes it from the dataset, so the count
        // drops by one and the key is not found.
        d.odswiezWiersz(); // gone: dropped here too
        QCOMPARE(d.liczbaWierszy(), wierszy - 1);
        QVERIFY(!d.znajdz("ID", 500));
        db.baza().wycofajZachowujac();
    }

    void navigationLocateAndAfterScroll()
    {
        for (int i = 1; i <= 3; ++i)
            Wykonaj(db.baza(), "insert into KLIENCI (ID, NAZWA) values (:ID, :N)", {{"ID", 900 + i}, {"N", QString("K%1").arg(i)}});
        db.baza().zatwierdzZachowujac();
        Dataset d(db.baza());
        ustawKlientow(d);
        d.ustawParametr("Wzor", "K%");
        int wywolan = 0;
        // poPrzewinieciu runs on each change of the current row: once after opening, making the
        // count 1.
        d.poPrzewinieciu = [&] { ++wywolan; };
        d.otworz();
        QCOMPARE(d.liczbaWierszy(), 3);
        QCOMPARE(wywolan, 1);
        // przesun returns how many rows it moved: from the first of three rows a move of 5 stops
        // at the last after 2.
        QCOMPARE(d.przesun(5), 2);
        QCOMPARE(d.wartosc("NAZWA").toString(), QString("K3"));
        // A move at the end moves nothing and does not call poPrzewinieciu, so the count stays 2.
        QCOMPARE(d.przesun(1), 0);
        QCOMPARE(wywolan, 2);
        {
            // While this guard lives, locating rows does not call poPrzewinieciu, and leaving its
            // scope does not call it either.
            Dataset::PrzewijanieWstrzymane wstrzymane(d);
            QVERIFY(d.znajdz("NAZWA", "K1"));
            QVERIFY(d.znajdz("ID", "902")); // a text finds an integer key
        }
        QCOMPARE(wywolan, 2);
        QCOMPARE(d.wartosc("ID").toInt(), 902);
        // A failed search leaves the current row where it was.
        QVERIFY(!d.znajdz("NAZWA", "K9"));
        QCOMPARE(d.wartosc("ID").toInt(), 902);
        d.poPrzewinieciu = nullptr;

        // parameters survive a change of the text
        d.selectSql[3] = "order by NAZWA desc";
        d.otworz();
        QCOMPARE(d.wartosc("NAZWA").toString(), QString("K3"));
        QCOMPARE(d.nazwyParametrow(), QStringList{"Wzor"});
    }

    void generatorOnAppend()
    {
        Dataset d(db.baza());
        d.selectSql = {"select * from PARAMETRY where GRUPA = :Grupa"};
        d.insertSql = {"insert into PARAMETRY (ID, GRUPA, NAZWA, WARTOSC) values (:ID, :GRUPA, :NAZWA, :WARTOSC)"};
        // The second argument makes the generator fill ID when the row is appended, so it is set
        // before any post.
        d.ustawGenerator("GEN_PARAMETRY_ID", true);
        d.ustawParametr("Grupa", "G");
        d.otworz();
        d.dolacz();
        QVERIFY(d.wartosc("ID").toInt() > 0);
        d.anuluj();
        QCOMPARE(d.stan(), Dataset::Przegladanie);
        // After cancelling, the dataset is browsing, and setting a value outside an edit or insert
        // throws.
        QVERIFY_THROWS_EXCEPTION(BladBazy, d.ustawWartosc("WARTOSC", "x"));
    }
};

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
