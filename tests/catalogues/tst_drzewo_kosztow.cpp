/*
 * Qt Test checks for the cost tree of stages, groups and positions. Trees are built from the
 * in-memory rows in Wiersze and from a shared test database. The tests cover shape and display
 * texts, group check boxes in managing and picking modes, pick counts, forward and backward walks,
 * text search, action enabling, the item model's change signals, and the SQL helpers that read,
 * add and delete nodes. ksztalt turns a tree into a compact string, and znajdz finds a node by ID
 * through the Pierwszy/Nastepny walk. QTest runs slots in declaration order, so the database slots
 * at the end see the rows from initTestCase and each other's changes, and the stage deletion must
 * stay last.
 */
#include "catalogues/core/akcje_drzewa.h"
#include "catalogues/core/drzewo_kosztow.h"
#include "catalogues/windows/model_drzewa_kosztow.h"
#include "db/dataset.h"
#include "db/zapytanie.h"
#include "tests/support/baza_testowa.h"
#include "util/kwota.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// Lets QTest::addColumn<Kierunek> and QFETCH carry the search direction enum in data rows.
Q_DECLARE_METATYPE(Kierunek)

namespace {

// Parses an amount written as in the UI, with a decimal comma such as "1,20", into Kwota through
// TekstNaKwote after decoding the UTF-8 literal.
Kwota kw(const char *tekst)
{
    return TekstNaKwote(QString::fromUtf8(tekst));
}

// Three stages; groups listed by KOLEJ across stages as the query gives them, one under a
// stage that does not exist; positions by group, a few under that missing group.
struct Wiersze {
    // Each stage is {ID, name, KOLEJ}; stage 30 gets no groups and must still show up as a leaf,
    // and its KOLEJ 3 gives the text "03.  FUNDAMENTY".
    std::vector<WierszEtapu> etapy{{10, "Stan zerowy", 1}, {20, "Stan surowy", 2}, {30, "FUNDAMENTY", 3}};
    // Each group is {ID, stage ID, name, unit, AUTO, KOLEJ}; group 999 points at stage 77, which
    // does not exist, and the expected shapes show it dropped with its positions, while 100/101
    // and 200/201 end up under their stages sorted by KOLEJ.
    std::vector<WierszGrupy> grupy{{100, 10, "Fundamenty", "m3", true, 1},
                                   {200, 20, "Ściany", "m2", false, 1},
                                   {999, 77, "Sierota", "m2", true, 1},
                                   {101, 10, "Izolacja", "m2", true, 2},
                                   {201, 20, "Dach", "m2", true, 2}};
    std::vector<WierszPozycji> pozycje{
        {1000, 100, 1, "Wykop", kw("1,20"), 1, "Wykop fundamentowy", "m3", "R"},
        {1001, 100, 2, "Wylanie", kw("1"), 2, "Beton B20", "m3", "M"},
        {1002, 100, 3, "Zbrojenie 50% [fi 12]", kw("1234,5"), 3, "Stal", "kg", "M"},
        {1010, 101, 4, "Papa", kw("1,15"), 1, "Papa podkładowa", "m2", "M"},
        {1011, 101, 5, "Izolacja", kw("0"), 2, "Izolacja pozioma", "m2", "X"},
        {2000, 200, 6, "Mur", kw("10"), 1, "Bloczek betonowy", "szt", "M"},
        {5000, 999, 7, "Niczyja", kw("1"), 1, "Beton B20", "m3", "M"},
    };

    // Builds a fresh tree per call; obecne lists (stage, group) pairs already in the estimate and
    // only matters in Wybieranie mode.
    std::unique_ptr<WezelKosztow> drzewo(int tryb = Zarzadzanie, const QList<TEleEG> &obecne = {}) const
    {
        return ZbudujDrzewo(etapy, grupy, pozycje, tryb, obecne);
    }
};

// The shape of a tree: kind letter and ID, children in brackets.
QString ksztalt(const WezelKosztow &w)
{
    // Recurses depth-first, so, for example, G100 with three positions renders as
    // "G100[P1000,P1001,P1002]" and a childless G201 as just "G201".
    QStringList dzieci;
    for (const auto &d : w.dzieci)
        dzieci << ksztalt(*d);
    // The root has no letter or ID, so every shape starts with '['; the kind's enum value indexes
    // "EGP" for the letter.
    const QString siebie = w.korzen() ? QString() : QChar::fromLatin1("EGP"[int(w.rodzaj)]) + QString::number(w.id);
    return dzieci.isEmpty() ? siebie : siebie + '[' + dzieci.join(',') + ']';
}

// Pre-order search over every node below the root; Pierwszy starts at the first stage, not at the
// root, so ID 0 finds nothing and tests use 0 to mean no node.
const WezelKosztow *znajdz(const WezelKosztow &korzen, int id)
{
    for (const WezelKosztow *w = Pierwszy(korzen); w; w = Nastepny(w))
        if (w->id == id)
            return w;
    return nullptr;
}

} // namespace

// One database serves all slots; the in-memory tests ignore it, the later ones depend on the rows
// inserted in initTestCase.
class TestDrzewoKosztow : public QObject {
    Q_OBJECT

    BazaTestowa db;
    Baza &baza() { return db.baza(); }

    // Commits each statement at once, so that later reads in the same test see its effect.
    void sql(const QString &tekst)
    {
        Wykonaj(baza(), tekst);
        baza().zatwierdzZachowujac();
    }

    // Reads the ID column of every row in dataset order, so comparisons check ordering as well as
    // membership.
    QList<int> idWierszy(Dataset &d)
    {
        QList<int> wynik;
        for (int w = 0; w < d.liczbaWierszy(); ++w)
            wynik << d.wartosc(w, d.indeksPola("ID")).toInt();
        return wynik;
    }

private slots:
    // Stage IDs run opposite to their KOLEJ, and group and position KOLEJ values differ from their
    // ID order, so readers that sort only by ID would fail the later checks.
    void initTestCase()
    {
        // A position may outlive its material only where the reference is not enforced,
        // e.g. in a database restored without its constraints.
        sql("alter table DB_KSCALONE2 drop constraint FK_DB_KSCALONE2_USLUGI");
        // Material 3 exists only long enough for position 102 to reference it, and is deleted at
        // the end of this slot.
        sql("insert into DB_USLUGI (ID, NAZWA, JM, TYPMR) values (1, 'Beton B20', 'm3', 'M')");
        sql("insert into DB_USLUGI (ID, NAZWA, JM, TYPMR) values (2, 'Betonowanie', 'm3', 'R')");
        sql("insert into DB_USLUGI (ID, NAZWA, JM, TYPMR) values (3, 'Usunięty', 'kg', 'M')");
        sql("insert into DB_ETAPY (ID, NAZWA, KOLEJ) values (1, 'Drugi', 2)");
        sql("insert into DB_ETAPY (ID, NAZWA, KOLEJ) values (2, 'Pierwszy', 1)");
        // AUTO is 'T', 'N' and null across groups 10, 11 and 12; the reader must treat null as
        // off.
        sql("insert into DB_KSCALONE1 (ID, ETAP_ID, NAZWA, JM, AUTO, KOLEJ) values (10, 1, 'G-b', 'm2', 'T', 2)");
        sql("insert into DB_KSCALONE1 (ID, ETAP_ID, NAZWA, JM, AUTO, KOLEJ) values (11, 2, 'G-a', 'm3', 'N', 1)");
        sql("insert into DB_KSCALONE1 (ID, ETAP_ID, NAZWA, JM, AUTO, KOLEJ) values (12, 1, 'G-c', 'm2', null, 3)");
        sql("insert into DB_KSCALONE2 (ID, DB_KSCALONE1_ID, USLUGA_ID, NAZWA, MNOZNIK, KOLEJ) values (100, 10, 1, 'P1', 1.5, 2)");
        sql("insert into DB_KSCALONE2 (ID, DB_KSCALONE1_ID, USLUGA_ID, NAZWA, MNOZNIK, KOLEJ) values (101, 10, 2, 'P2', 2, 1)");
        sql("insert into DB_KSCALONE2 (ID, DB_KSCALONE1_ID, USLUGA_ID, NAZWA, MNOZNIK, KOLEJ) values (102, 11, 3, 'P3', 3, 1)");
        // A null MNOZNIK must read back as an empty Kwota.
        sql("insert into DB_KSCALONE2 (ID, DB_KSCALONE1_ID, USLUGA_ID, NAZWA, MNOZNIK, KOLEJ) values (103, 11, 1, 'P4', null, 2)");
        // Position 102 is left pointing at a missing material; the readers and the single-node
        // query are expected to skip it.
        sql("delete from DB_USLUGI where ID = 3");
    }

    void stageText_data()
    {
        QTest::addColumn<int>("kolej");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<QString>("tekst");
        // KOLEJ is padded to at least two digits, followed by a dot and two spaces; wider numbers
        // are not cut.
        QTest::newRow("two digits, two spaces") << 3 << "FUNDAMENTY"
                                                << "03.  FUNDAMENTY";
        QTest::newRow("wider numbers stay whole") << 123 << "Dach"
                                                  << "123.  Dach";
        // The name must be copied literally, not treated as a format string.
        QTest::newRow("a percent sign in the name is text") << 7 << "50% %s %d"
                                                            << "07.  50% %s %d";
    }
    void stageText()
    {
        QFETCH(int, kolej);
        QFETCH(QString, nazwa);
        QFETCH(QString, tekst);
        // TekstEtapu builds the stage label shown in the tree and searched by Szukaj.
        QCOMPARE(TekstEtapu(kolej, nazwa), tekst);
    }

    void buildPutsEveryRowUnderItsParent()
    {
        // Orphan group 999 and position 5000 vanish, and stage 30 without groups stays as a leaf.
        const auto korzen = Wiersze().drzewo();
        QCOMPARE(ksztalt(*korzen), "[E10[G100[P1000,P1001,P1002],G101[P1010,P1011]],E20[G200[P2000],G201],E30]");
        QCOMPARE(korzen->dzieci[2]->teksty, QStringList{"03.  FUNDAMENTY"});
        const WezelKosztow *p = znajdz(*korzen, 1002);
        // Position texts are name, material, type word, unit and multiplier; 1234,5 shows with two
        // decimals and a non-breaking space as thousands separator.
        QCOMPARE(p->teksty, (QStringList{"Zbrojenie 50% [fi 12]", "Stal", "Materiał", "kg", "1\u00a0234,50"}));
        QCOMPARE(znajdz(*korzen, 1000)->teksty[2], "Robota");
        QCOMPARE(znajdz(*korzen, 1011)->teksty[2], "???");
        // The clipboard text joins the same five texts with CRLF.
        QCOMPARE(TekstDoSchowka(*p), "Zbrojenie 50% [fi 12]\r\nStal\r\nMateriał\r\nkg\r\n1\u00a0234,50");
    }

    // Per group: has a check box, is ticked, is greyed.
    void groupCheckBoxes_data()
    {
        // Each row ends in the expected {maPole, zaznaczony, wyszarzony} flags for one group.
        QTest::addColumn<int>("tryb");
        QTest::addColumn<QList<TEleEG>>("obecne");
        QTest::addColumn<int>("grupa");
        QTest::addColumn<QList<bool>>("stan");
        // In managing mode every group has a box ticked by its AUTO flag, and obecne is not
        // consulted.
        QTest::newRow("managing: AUTO T ticked") << int(Zarzadzanie) << QList<TEleEG>{} << 100 << QList<bool>{true, true, false};
        QTest::newRow("managing: AUTO N unticked") << int(Zarzadzanie) << QList<TEleEG>{} << 200 << QList<bool>{true, false, false};
        QTest::newRow("managing ignores the estimate's groups")
            << int(Zarzadzanie) << QList<TEleEG>{{20, 200}} << 200 << QList<bool>{true, false, false};
        // In picking mode a group not in the estimate gets a box that starts unticked even if AUTO
        // is true.
        QTest::newRow("picking: new group starts unticked, whatever AUTO")
            << int(Wybieranie) << QList<TEleEG>{{20, 200}} << 100 << QList<bool>{true, false, false};
        QTest::newRow("picking: group in the estimate greyed, no box")
            << int(Wybieranie) << QList<TEleEG>{{20, 200}} << 200 << QList<bool>{false, false, true};
        // {10, 200} does not match because group 200 sits under stage 20; only the exact pair
        // greys a group.
        QTest::newRow("picking: the pair must match, not the group alone")
            << int(Wybieranie) << QList<TEleEG>{{10, 200}} << 200 << QList<bool>{true, false, false};
    }
    void groupCheckBoxes()
    {
        QFETCH(int, tryb);
        QFETCH(QList<TEleEG>, obecne);
        QFETCH(int, grupa);
        QFETCH(QList<bool>, stan);
        const auto korzen = Wiersze().drzewo(tryb, obecne);
        const WezelKosztow *g = znajdz(*korzen, grupa);
        // Packs the three flags into a list so one QCOMPARE reports all of them.
        QCOMPARE((QList<bool>{g->maPole, g->zaznaczony, g->wyszarzony}), stan);
    }

    // Ticked groups (in the order ticked) with group 200 already in the estimate.
    void picking_data()
    {
        // The tree has {20, 200} in the estimate, so wczesniej is 1 in every row.
        QTest::addColumn<QList<int>>("zaznaczone");
        QTest::addColumn<QList<int>>("odpowiedz");
        QTest::addColumn<int>("teraz");
        QTest::addColumn<bool>("mozna");
        QTest::newRow("nothing ticked") << QList<int>{} << QList<int>{} << 0 << false;
        // Groups 100 and 101 hold 3 and 2 positions, so teraz is 5; the result lists groups in
        // tree order, not in tick order.
        QTest::newRow("3 + 2 positions, answered in tree order") << QList<int>{101, 100} << QList<int>{100, 101} << 5 << true;
        QTest::newRow("across stages") << QList<int>{201, 101} << QList<int>{101, 201} << 2 << true;
        // A ticked group without positions is listed, but with teraz 0 mozna stays false.
        QTest::newRow("only a group without positions") << QList<int>{201} << QList<int>{201} << 0 << false;
    }
    void picking()
    {
        QFETCH(QList<int>, zaznaczone);
        QFETCH(QList<int>, odpowiedz);
        QFETCH(int, teraz);
        QFETCH(bool, mozna);
        const auto korzen = Wiersze().drzewo(Wybieranie, {{20, 200}});
        // znajdz returns const nodes; ticking through const_cast sets the same flag the model
        // would.
        for (int id : zaznaczone)
            const_cast<WezelKosztow *>(znajdz(*korzen, id))->zaznaczony = true;
        const WyborGrup w = PoliczWybrane(*korzen);
        QCOMPARE(w.grupy, odpowiedz);
        QCOMPARE(w.wczesniej, 1);
        QCOMPARE(w.teraz, teraz);
        // razem is wczesniej plus teraz, e.g. 1 + 5 = 6 in the second row.
        QCOMPARE(w.razem(), 1 + teraz);
        QCOMPARE(w.mozna(), mozna);
    }

    void walkingBackwardReversesWalkingForward()
    {
        const auto korzen = Wiersze().drzewo();
        QList<int> naprzod, wstecz;
        // Forward is pre-order: a stage, then each group followed by its positions.
        for (const WezelKosztow *w = Pierwszy(*korzen); w; w = Nastepny(w))
            naprzod << w->id;
        // Walking from the last node with Poprzedni and prepending should rebuild the forward list
        // exactly.
        for (const WezelKosztow *w = Ostatni(*korzen); w; w = Poprzedni(w))
            wstecz.prepend(w->id);
        QCOMPARE(naprzod, (QList<int>{10, 100, 1000, 1001, 1002, 101, 1010, 1011, 20, 200, 2000, 201, 30}));
        QCOMPARE(wstecz, naprzod);
        // A default node has no children, so both ends of the walk are null.
        WezelKosztow pusty;
        QVERIFY(!Pierwszy(pusty) && !Ostatni(pusty));
    }

    // Focused node and last hit (0: none) to the node found (0: none).
    void search_data()
    {
        // Columns: search text, direction, focused node ID, last hit ID and expected hit ID, with
        // 0 meaning none.
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<Kierunek>("kierunek");
        QTest::addColumn<int>("biezacy");
        QTest::addColumn<int>("ostatni");
        QTest::addColumn<int>("wynik");
        const Kierunek n = Kierunek::Naprzod, w = Kierunek::Wstecz;
        // Matching ignores case and looks at every text column; 1000 has no "beton", so the first
        // hit is 1001 through its material "Beton B20".
        QTest::newRow("any letter case, in the material column") << "beton" << n << 0 << 0 << 1001;
        // Starting after 1001, nodes 1002 through 1011 and 20, 200 have no "beton", so the next
        // hit is 2000 with "Bloczek betonowy".
        QTest::newRow("again from the hit continues after it") << "BETON" << n << 1001 << 1001 << 2000;
        // When the focused node is not the last hit, it is tested itself before moving on.
        QTest::newRow("a focused node that is no hit is tested first") << "beton" << n << 1001 << 0 << 1001;
        QTest::newRow("the search box text is trimmed") << "  Beton  " << n << 1002 << 0 << 2000;
        // The search does not wrap around, so past the last hit the result is none.
        QTest::newRow("nothing after the last hit") << "beton" << n << 2000 << 2000 << 0;
        QTest::newRow("backward from the end") << "beton" << w << 0 << 0 << 2000;
        QTest::newRow("backward continues before the hit") << "beton" << w << 2000 << 2000 << 1001;
        // Backward from 1010 passes 101, then 1002, 1001 and 1000 ("Wykop fundamentowy" lacks
        // "fundamenty") and stops at group 100 "Fundamenty".
        QTest::newRow("backward reaches the parents") << "fundamenty" << w << 1010 << 0 << 100;
        // Stage 30's label "03.  FUNDAMENTY" includes its number, so the number text can be
        // searched.
        QTest::newRow("stage numbers are part of the text") << "03.  fund" << n << 0 << 0 << 30;
        QTest::newRow("special characters are plain text") << "50% [fi" << n << 0 << 0 << 1002;
        // Only 1002 contains '%', and it lies before 1010, so a forward search from 1010 finds
        // nothing; '%' does not match everything.
        QTest::newRow("a percent sign is no wildcard") << "%" << n << 1010 << 0 << 0;
        // The text is compared against node texts only; the stages must still be there for the
        // later database slots.
        QTest::newRow("quotes are compared, never run") << "'; delete from DB_ETAPY --" << n << 0 << 0 << 0;
        QTest::newRow("blank text finds nothing") << "   " << n << 0 << 0 << 0;
    }
    void search()
    {
        QFETCH(QString, tekst);
        QFETCH(Kierunek, kierunek);
        QFETCH(int, biezacy);
        QFETCH(int, ostatni);
        QFETCH(int, wynik);
        const auto korzen = Wiersze().drzewo();
        // Both the focused node and the last hit may be null, and the result is null when nothing
        // matches.
        const WezelKosztow *w = Szukaj(*korzen, znajdz(*korzen, biezacy), znajdz(*korzen, ostatni), tekst, kierunek);
        QCOMPARE(w ? w->id : 0, wynik);
    }

    // The actions enabled for a focused node (0: none), in enumeration order, as 0/1 digits.
    void actionRules_data()
    {
        // Each digit belongs to one descriptor from OpisyAkcjiDrzewa(), in that order; rows differ
        // only in digits that depend on mode, node position or the tekst flag.
        QTest::addColumn<int>("tryb");
        QTest::addColumn<int>("wezel");
        QTest::addColumn<bool>("tekst");
        QTest::addColumn<QString>("wlaczone");
        QTest::newRow("managing, nothing focused") << int(Zarzadzanie) << 0 << false << "110000000111110010";
        QTest::newRow("first stage: not up") << int(Zarzadzanie) << 10 << false << "111001101111110011";
        // Compared with the stage-10 row, the tekst flag turns on two of the trailing digits as
        // well as the move rules for a last stage.
        QTest::newRow("last stage: not down") << int(Zarzadzanie) << 30 << true << "111001110111111111";
        QTest::newRow("first group: everything but up") << int(Zarzadzanie) << 100 << false << "111111101111110011";
        QTest::newRow("middle position: no group added") << int(Zarzadzanie) << 1001 << false << "110111111111110011";
        QTest::newRow("only position of its group") << int(Zarzadzanie) << 2000 << false << "110111100111110011";
        // In picking mode every editing digit is 0 whatever node is focused.
        QTest::newRow("picking: no editing") << int(Wybieranie) << 101 << true << "000000000111111111";
    }
    void actionRules()
    {
        QFETCH(int, tryb);
        QFETCH(int, wezel);
        QFETCH(bool, tekst);
        QFETCH(QString, wlaczone);
        const auto korzen = Wiersze().drzewo(tryb);
        // The third field stays false here; the empty-tree check below sets it to true with no
        // focused node.
        const StanDrzewa stan{tryb, znajdz(*korzen, wezel), false, tekst};
        QString wynik;
        for (const OpisAkcjiDrzewa &o : OpisyAkcjiDrzewa())
            wynik += AkcjaDrzewaWlaczona(o.akcja, stan) ? u'1' : u'0';
        QCOMPARE(wynik, wlaczone);
        // An empty tree has nothing to expand, collapse or search.
        const StanDrzewa bezWezlow{tryb, nullptr, true, true};
        for (AkcjaDrzewa a :
             {AkcjaDrzewa::aZwinWszystko, AkcjaDrzewa::aRozwinEtapy, AkcjaDrzewa::aRozwinGrupy, AkcjaDrzewa::aSzukajNastepne})
            QVERIFY(!AkcjaDrzewaWlaczona(a, bezWezlow));
    }

    // Every change goes through the model's own signals; the tester checks them and every
    // index the views would ask for.
    void modelChangesOneNodeAtATime()
    {
        ModelDrzewaKosztow model;
        // The tester checks every signal and index the model produces during the rest of this slot
        // and fails the test through QtTest on any violation.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.ustawDrzewo(Wiersze().drzewo());
        QCOMPARE(model.rowCount(), 3);
        // Five columns, one per position text.
        QCOMPARE(model.columnCount(), 5);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), " Materiał/Robota");

        const WezelKosztow *wylanie = znajdz(model.korzen(), 1001);
        // The persistent index must follow the node through the moves below and become invalid
        // when the node is deleted.
        const QPersistentModelIndex sledzony = model.indeks(wylanie);
        QCOMPARE(sledzony.data().toString(), "Wylanie");
        QCOMPARE(sledzony.sibling(sledzony.row(), 1).data().toString(), "Beton B20");

        // Moves a node one place among its siblings; -1 is up.
        model.przesun(wylanie, -1);
        model.przesun(wylanie, -1); // already first: nothing happens
        // Only the first 34 characters are compared, enough to cover group 100's reordered
        // positions.
        QCOMPARE(ksztalt(model.korzen()).left(34), "[E10[G100[P1001,P1000,P1002],G101[");
        QCOMPARE(sledzony.row(), 0);
        // Moving the first stage down swaps E10 and E20, so the earlier index's grandparent row
        // changes from 0 to 1.
        model.przesun(model.korzen().dzieci[0].get(), +1);
        QCOMPARE(ksztalt(model.korzen()).left(10), "[E20[G200[");
        QCOMPARE(model.indeks(wylanie).parent().parent().row(), 1);
        QCOMPARE(sledzony.parent().parent().row(), 1);

        const WezelKosztow *izolacja = znajdz(model.korzen(), 101);
        // The new position goes under group 101 after its two positions, so it lands at row 2 and
        // its parent is the group node.
        const QModelIndex nowa = model.dodaj(izolacja, WezelPozycji({1012, 101, 1, "Nowa", kw("2"), 3, "Beton B20", "m3", "M"}));
        QCOMPARE(nowa.row(), 2);
        QCOMPARE(model.wezel(nowa)->rodzic, izolacja);
        // Deleting group 100 removes its positions too, which invalidates the tracked index.
        model.usun(znajdz(model.korzen(), 100));
        QCOMPARE(ksztalt(model.korzen()), "[E20[G200[P2000],G201],E10[G101[P1010,P1011,P1012]],E30]");
        QVERIFY(!sledzony.isValid());
        // A null parent adds a stage at root level; at row 3 it is shown with the stage label
        // format.
        model.dodaj(nullptr, WezelEtapu({40, "Nowy", 4}));
        QCOMPARE(model.index(3, 0).data().toString(), "04.  Nowy");
        model.wyczysc();
        QVERIFY(model.pusty());
    }

    // Group 200 is already in the estimate, so it must stay unchecked and refuse ticking while 201
    // accepts it.
    void onlyGroupsWithABoxCanBeTicked()
    {
        ModelDrzewaKosztow model;
        model.ustawDrzewo(Wiersze().drzewo(Wybieranie, {{20, 200}}));
        // Counts zaznaczenieZmienione emissions to prove only the accepted tick signals.
        QSignalSpy zmiany(&model, &ModelDrzewaKosztow::zaznaczenieZmienione);
        const QModelIndex dach = model.indeks(znajdz(model.korzen(), 201));
        const QModelIndex sciany = model.indeks(znajdz(model.korzen(), 200));
        QVERIFY(model.flags(dach) & Qt::ItemIsUserCheckable);
        QVERIFY(!(model.flags(sciany) & Qt::ItemIsUserCheckable));
        // A greyed group reports no check state at all but still shows a decoration.
        QVERIFY(!model.data(sciany, Qt::CheckStateRole).isValid());
        QVERIFY(!model.data(sciany, Qt::DecorationRole).isNull());
        QVERIFY(!model.setData(sciany, Qt::Checked, Qt::CheckStateRole));
        QVERIFY(model.setData(dach, Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model.data(dach, Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        QCOMPARE(zmiany.size(), 1);
        // Positions are never checkable, so setData on one is refused.
        QVERIFY(!model.setData(model.indeks(znajdz(model.korzen(), 1001)), Qt::Checked, Qt::CheckStateRole));
        // Stage rows (row 0 of the root) are shown in bold.
        QVERIFY(model.data(model.index(0, 0), Qt::FontRole).value<QFont>().bold());
    }

    void treeQueriesReadTheDatabase()
    {
        // Stages come back in KOLEJ order, so ID 2 "Pierwszy" precedes ID 1.
        const auto etapy = CzytajEtapy(baza());
        QCOMPARE(etapy.size(), 2u);
        QCOMPARE(etapy[0].id, 2);
        QCOMPARE(etapy[0].nazwa, "Pierwszy");
        // Groups come back as 11, 10, 12, following KOLEJ 1, 2, 3; AUTO maps 'N' to false, 'T' to
        // true and null to false.
        const auto grupy = CzytajGrupy(baza());
        QCOMPARE(grupy.size(), 3u);
        QCOMPARE(grupy[0].id, 11);
        QVERIFY(!grupy[0].autoDodawanie && grupy[1].autoDodawanie && !grupy[2].autoDodawanie);
        QCOMPARE(grupy[1].jm, "m2");
        // P3's material is gone: the position is not read.
        const auto pozycje = CzytajPozycje(baza());
        QList<int> id;
        for (const auto &p : pozycje)
            id << p.id;
        // Position 102, whose material was deleted in initTestCase, is left out, and group 10's
        // two positions come first in KOLEJ order.
        QCOMPARE(id, (QList<int>{101, 100, 103}));
        // MNOZNIK 1.5 from the database equals the amount parsed from "1,5".
        QCOMPARE(pozycje[1].mnoznik, kw("1,5"));
        QCOMPARE(pozycje[0].usluga, "Betonowanie");
        QCOMPARE(pozycje[0].typMR, "R");
        QCOMPARE(pozycje[2].mnoznik, Kwota());
        // Feeding the read rows through the same builder gives stage 2 first, and group 12 stays
        // even though it has no positions.
        QCOMPARE(ksztalt(*ZbudujDrzewo(etapy, grupy, pozycje, Zarzadzanie, {})), "[E2[G11[P103]],E1[G10[P101,P100],G12]]");
    }

    // The single-row and sibling statements through a level's dataset.
    void nodeDatasets_data()
    {
        // Columns: node kind, sibling query or single-node query, ID, and expected row IDs in
        // order.
        QTest::addColumn<int>("rodzaj");
        QTest::addColumn<bool>("rodzenstwo");
        QTest::addColumn<int>("id");
        QTest::addColumn<QList<int>>("wiersze");
        QTest::newRow("one stage") << int(RodzajWezla::Etap) << false << 1 << QList<int>{1};
        // For stages the sibling query ignores the ID and returns all stages in KOLEJ order.
        QTest::newRow("all stages") << int(RodzajWezla::Etap) << true << 0 << QList<int>{2, 1};
        QTest::newRow("one group") << int(RodzajWezla::Grupa) << false << 12 << QList<int>{12};
        // For groups the ID is the stage: stage 1 holds 10 and 12.
        QTest::newRow("groups of a stage") << int(RodzajWezla::Grupa) << true << 1 << QList<int>{10, 12};
        QTest::newRow("one position") << int(RodzajWezla::Pozycja) << false << 100 << QList<int>{100};
        // A position whose material is missing is not found even by its own ID.
        QTest::newRow("a position without its material") << int(RodzajWezla::Pozycja) << false << 102 << QList<int>{};
        QTest::newRow("positions of a group") << int(RodzajWezla::Pozycja) << true << 10 << QList<int>{101, 100};
        // ID 0 matches no row, which gives an open but empty dataset that the next slot appends
        // to.
        QTest::newRow("0 gives an empty set to append to") << int(RodzajWezla::Grupa) << false << 0 << QList<int>{};
    }
    void nodeDatasets()
    {
        QFETCH(int, rodzaj);
        QFETCH(bool, rodzenstwo);
        QFETCH(int, id);
        QFETCH(QList<int>, wiersze);
        const auto r = RodzajWezla(rodzaj);
        Dataset d(baza());
        // InstrukcjeWezlow prepares the dataset's statements for the kind before the query text is
        // set.
        InstrukcjeWezlow(r, d);
        const ZapytanieDrzewa z = rodzenstwo ? ZapytanieRodzenstwa(r, id) : ZapytanieWezla(r, id);
        // Every generated query starts with this comment line and carries a tag with this prefix.
        QVERIFY(z.linie.first().startsWith("-- Koszty Scalone, "));
        QVERIFY(z.tag.startsWith("UDBKS."));
        d.selectSql = z.linie;
        d.otworz();
        QCOMPARE(idWierszy(d), wiersze);
    }

    // A position added through its dataset comes back with its material's name and unit,
    // as the tree shows it.
    void newPositionIsReadBackWithItsMaterial()
    {
        Dataset d(baza());
        InstrukcjeWezlow(RodzajWezla::Pozycja, d);
        // Opens the empty single-position set so that dolacz adds a fresh row to it.
        d.selectSql = ZapytanieWezla(RodzajWezla::Pozycja, 0).linie;
        d.otworz();
        d.dolacz();
        d.ustawWartosc("DB_KSCALONE1_ID", 12);
        d.ustawWartosc("USLUGA_ID", 2);
        d.ustawWartosc("NAZWA", "Nowa");
        d.ustawWartosc("MNOZNIK", QVariant::fromValue(kw("0,5")));
        d.ustawWartosc("KOLEJ", 1);
        // The dataset save writes the row; the commit makes it visible to BiezacaPozycja and to
        // the delete below.
        d.zapisz();
        baza().zatwierdzZachowujac();
        // Reading the current row must bring back the material's name, unit and type from
        // DB_USLUGI, not just the stored IDs.
        const WierszPozycji p = BiezacaPozycja(d);
        QVERIFY(p.id > 0);
        // Material 2 is "Betonowanie", unit m3, type R, and 0,5 shows as "0,50".
        QCOMPARE(TekstyPozycji(p), (QStringList{"Nowa", "Betonowanie", "Robota", "m3", "0,50"}));
        QCOMPARE(p.grupaId, 12);
        // Removes the added position so that group 12 is empty again for the final slot.
        sql(SqlUsunieciaWezla(RodzajWezla::Pozycja, p.id).join('\n'));
        QCOMPARE(JednaWartosc(baza(), "select count(*) from DB_KSCALONE2 where DB_KSCALONE1_ID = 12").toInt(), 0);
    }

    void deletingAStageTakesItsGroupsAndPositions()
    {
        // Turns on AUTO for group 11, which was inserted with 'N'.
        sql(SqlAutoDodawania(11, true).join('\n'));
        QCOMPARE(JednaWartosc(baza(), "select AUTO from DB_KSCALONE1 where ID = 11").toString(), "T");
        // Deleting stage 1 must also remove its groups 10 and 12 and their positions, which the
        // counts and the rebuilt tree confirm.
        sql(SqlUsunieciaWezla(RodzajWezla::Etap, 1).join('\n'));
        QCOMPARE(JednaWartosc(baza(), "select count(*) from DB_KSCALONE1 where ETAP_ID = 1").toInt(), 0);
        QCOMPARE(JednaWartosc(baza(), "select count(*) from DB_KSCALONE2 where DB_KSCALONE1_ID in (10, 12)").toInt(), 0);
        QCOMPARE(ksztalt(*ZbudujDrzewo(CzytajEtapy(baza()), CzytajGrupy(baza()), CzytajPozycje(baza()), Zarzadzanie, {})),
                 "[E2[G11[P103]]]");
    }
};

// Builds the application object the model and tester need, then runs the slots in declaration
// order.
QTEST_MAIN(TestDrzewoKosztow)
#include "tst_drzewo_kosztow.moc"
