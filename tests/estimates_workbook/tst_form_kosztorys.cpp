/*
 * Drives the estimate form through a real test database the way a user does. Each test creates a
 * row in ZLECENIA, opens it on a tab page of its own through otworz, types into grid cells with
 * wpisz and triggers the form's actions. It then checks both the in-memory workbook and what
 * reached ZLECENIA and ARKUSZE. Okno holds the callbacks the form is given in place of the header
 * dialog and the group picker, plus a record of list rows it asked to refresh. Message boxes are
 * answered from SkryptKomunikatow, file dialogs through GdyOtwarte, and desktop opening is caught
 * by Pulpit. Each test calls MoznaZamknac before it ends so the BLOKUSER lock is handed back.
 */
#include "db/zapytanie.h"
#include "estimates/engine/strumien.h"
#include "estimates/engine/uklad.h"
#include "estimates/storage/arkusze_zlecenia.h"
#include "estimates/workbook/form_kosztorys.h"
#include "estimates/workbook/grupy_arkusza.h"
#include "estimates/workbook/model_arkusza.h"
#include "estimates/workbook/model_kosztorysu.h"
#include "estimates/workbook/pasek_naglowka.h"
#include "estimates/workbook/pole_formuly.h"
#include "estimates/workbook/widok_arkusza.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/gdy_otwarte.h"
#include "tests/support/skrypt_komunikatow.h"
#include "tests/xls/libreoffice_reader.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Catches what "Otwórz po eksporcie" asks the desktop to open.
class Pulpit : public QObject {
    Q_OBJECT
public:
    // URLs in the order they arrived; aWholeSession compares the whole list, so an extra open
    // would fail it.
    QList<QUrl> otwarte;
public slots:
    // Reached by name through QDesktopServices once initTestCase registers it for the "file"
    // scheme, so it must stay a slot taking a QUrl.
    void otworz(const QUrl &adres) { otwarte << adres; }
};

} // namespace

// All tests share one database filled once in initTestCase, and Qt Test runs the private slots in
// declaration order.
class TestFormKosztorys : public QObject {
    Q_OBJECT

    BazaTestowa db;
    Baza &baza() { return db.baza(); }
    // Registered as the "file" URL handler for the whole run and unregistered in cleanupTestCase,
    // before this member is destroyed.
    Pulpit pulpit;

    // One open estimate on a page of its own, with what it asked of the other windows.
    struct Okno {
        // Copied into the shared environment by otworz, so the form works as this login.
        Sesja sesja;
        // addTab gives the page to this tab widget, so destroying the Okno destroys the page with
        // it.
        std::unique_ptr<QTabWidget> karty = std::make_unique<QTabWidget>();
        TForm_Kosztorys *kosztorys = nullptr;
        // Ids passed to OdswiezWierszListy, in call order; tests compare exact sequences, such as
        // {z, z} for one opening and one closing.
        QList<int> odswiezoneWiersze;
        // What the group picker returns; left empty, the picker counts as cancelled.
        QList<int> wybraneGrupy;
        // The last list of present groups the form handed to the picker.
        QList<TEleEG> obecneGrupy;
        // What the header dialog does before it closes with OK; none: it is cancelled.
        std::function<void()> naglowek;
    };

    Sesja sesja(const QString &login) { return db.sesja(login); }

    // A new estimate of this employee, without sheets yet.
    int noweZlecenie(const QString &wlasciciel, const QString &nazwa)
    {
        // The id comes from the generator first so it can be bound into the insert and returned.
        const int id = baza().nastepnyId("GEN_ZLECENIA_ID");
        // Any demo client will do, so the lowest KLIENCI id is used; BLOKUSER 0 leaves the
        // estimate free, the value tests expect again after closing.
        Wykonaj(baza(),
                "insert into ZLECENIA (ID, KLIENT_ID, PRACOWNIK_ID, NAZWA, STATUS, BLOKUSER) "
                "values (:ID, (select min(ID) from KLIENCI), :P, :N, 'N', 0)",
                {{"ID", id}, {"P", sesja(wlasciciel).ZalogowanyID}, {"N", nazwa}});
        // Committed before the form opens, so the form's own queries see the new row.
        baza().zatwierdzZachowujac();
        return id;
    }

    // The shared environment holds one session and one refresh hook, so each call rebinds them to
    // the newest Okno and earlier windows stop recording refreshes.
    std::unique_ptr<Okno> otworz(const QString &login, int zlecenie)
    {
        auto o = std::make_unique<Okno>();
        o->sesja = sesja(login);
        // The lambdas capture this raw pointer rather than o, which is moved out on return; the
        // Okno keeps its heap address, so the pointer stays valid as long as the Okno lives.
        Okno *okno = o.get();
        db.srodowisko().sesja = okno->sesja;
        db.srodowisko().rama.OdswiezWierszListy = [okno](int id) { okno->odswiezoneWiersze << id; };
        // The environment, the header-dialog callback and the group-picker callback, in that
        // order.
        UslugiKosztorysu uslugi{db.srodowisko(),
                                [okno](int, const QString &) {
                                    // Runs the test's change first, then reports OK only when one
                                    // was set; with naglowek empty the dialog counts as cancelled
                                    // and nothing runs.
                                    if (okno->naglowek)
                                        okno->naglowek();
                                    return bool(okno->naglowek);
                                },
                                [okno](const QList<TEleEG> &obecne) {
                                    // Records what the form offered as already present and answers
                                    // with the test's choice.
                                    okno->obecneGrupy = obecne;
                                    return okno->wybraneGrupy;
                                }};
        auto *strona = new QWidget;
        // The caption is only a starting value; aNewEstimateOpensWithItsSheetsStored expects the
        // form to replace it with the estimate's name.
        o->karty->addTab(strona, "tsKosztorys");
        o->kosztorys = new TForm_Kosztorys(std::move(uslugi), strona);
        // Loading happens here, not in the constructor; the tests see the lock taken and the
        // sheets stored as soon as this returns.
        o->kosztorys->Inicjalizuj(strona, zlecenie);
        return o;
    }

    QVariant pole(int zlecenie, const QString &kolumna)
    {
        // The column name is spliced into the SQL text, so callers pass only literal column names.
        return JednaWartosc(baza(), QString("select %1 from ZLECENIA where ID = :Z").arg(kolumna), {{"Z", zlecenie}});
    }
    void ustawBlokade(int zlecenie, int kto)
    {
        // Writes the holder directly, to stand for another user's lock or a stale lock of one's
        // own; 0 frees it.
        Wykonaj(baza(), "update ZLECENIA set BLOKUSER = :B where ID = :Z", {{"B", kto}, {"Z", zlecenie}});
        baza().zatwierdzZachowujac();
    }
    Arkusz zapisany(int zlecenie, int nr)
    {
        Arkusz a;
        // Every sheet lives in its own column, KolumnaArkusza(nr), of the single ARKUSZE row of
        // the estimate, stored as a stream and decoded back into an Arkusz.
        StrumienNaArkusz(
            JednaWartosc(baza(), QString("select %1 from ARKUSZE where ZLECENIE_ID = :Z").arg(KolumnaArkusza(nr)), {{"Z", zlecenie}})
                .toByteArray(),
            a);
        return a;
    }

    // Types into a cell as the user does: the grid's editor opens, takes the text, Enter.
    static void wpisz(TForm_Kosztorys &k, int nr, int wiersz, int kolumna, const QString &tekst)
    {
        WidokArkusza *s = k.siatka(nr);
        // The sheet's page is brought forward first, as a user would reach it, before the cell is
        // made current and edited.
        k.karty()->setCurrentWidget(s);
        const QModelIndex i = s->modelArkusza()->indeksKomorki(wiersz, kolumna);
        s->setCurrentIndex(i);
        s->edit(i);
        // The open editor is a QLineEdit inside the grid's viewport; if none is found, QVERIFY
        // fails the test and returns from wpisz.
        auto *edytor = s->viewport()->findChild<QLineEdit *>();
        QVERIFY(edytor);
        edytor->setText(tekst);
        QTest::keyClick(edytor, Qt::Key_Return);
        // The editor hands its text over once the key has been handled, and goes.
        QCoreApplication::processEvents();
        // The closed editor is only scheduled for deletion; flushing it here keeps the next
        // findChild from picking up a stale editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Returns the first row from od on whose gid cell is not empty, or -1; the last row, which
    // aWholeSession reads as the total, is never searched. Passing od = w + 1 walks all group rows
    // in turn.
    static int wierszGrupy5(const Arkusz &a5, int od = 1)
    {
        const KolumnyKosztorysu k(a5);
        for (int w = od; w < a5.ostatniWiersz(); ++w)
            if (!a5.tekst(k.gid, w).isEmpty())
                return w;
        return -1;
    }
    // Returns the first row after row 0 whose rodzaj column equals the kind asked for, or -1 when
    // none has it.
    static int wierszRodzaju3(const Arkusz &a3, const KodRodzaju &rodzaj)
    {
        const KolumnyKosztowScalonych k(a3);
        for (int w = 1; w < a3.wiersze(); ++w)
            if (a3.tekst(k.rodzaj, w) == rodzaj)
                return w;
        return -1;
    }

private slots:
    void initTestCase()
    {
        db.wypelnijDemo();
        // New stages start from a margin the tests then change.
        db.srodowisko().uprawnienia.DefMarza = Kwota::zCalkowitej(8);
        // Stops exports' "open after export" from launching a real program; each file URL goes to
        // pulpit.otworz instead.
        QDesktopServices::setUrlHandler("file", &pulpit, "otworz");
    }
    // Unregistered here so the handler never points at a destroyed object.
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("file"); }

    // An estimate opened for the first time is stored and locked at once, asks the list to refresh
    // once, and a close without changes frees the lock and refreshes once more.
    void aNewEstimateOpensWithItsSheetsStored()
    {
        SkryptKomunikatow dialogi;
        const int z = noweZlecenie("manager", "Nowy kosztorys");
        auto o = otworz("manager", z);
        TForm_Kosztorys &k = *o->kosztorys;
        QVERIFY(dialogi.pokazane.isEmpty());
        // stored before any save
        QCOMPARE(JednaWartosc(baza(), "select count(*) from ARKUSZE where ZLECENIE_ID = :Z", {{"Z", z}}).toInt(), 1);
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
            QVERIFY2(zapisany(z, nr).wiersze() >= 2 && !zapisany(z, nr).tekst(1, 0).isEmpty(), qPrintable(KolumnaArkusza(nr)));
        QVERIFY(k.model().skoroszyt().arkusz(ArkuszKosztorys).wiersze() > 2);
        QVERIFY(k.edytowalny());
        QVERIFY(!k.zmieniony());
        // Opening an editable estimate writes the user's own id into BLOKUSER.
        QCOMPARE(pole(z, "BLOKUSER").toInt(), o->sesja.ZalogowanyID);
        QCOMPARE(o->odswiezoneWiersze, QList<int>{z});
        QCOMPARE(o->karty->tabText(0), QString("Nowy kosztorys"));
        QVERIFY(k.pasek()->panelTylkoDoOdczytu()->isHidden());
        QVERIFY(k.pasek()->panelBlokady()->isHidden());
        // a manager sees all sheets but the summary of stages; the first page is active
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
            QCOMPARE(k.karty()->isTabVisible(nr - 1), nr != ArkuszZestawienie);
        QCOMPARE(k.karty()->currentIndex(), 0);
        QVERIFY(k.akcja(AkcjaKosztorysu::aEksport)->isEnabled());
        // Save stays disabled until something changes.
        QVERIFY(!k.akcja(AkcjaKosztorysu::aZapisz)->isEnabled());

        QVERIFY(k.MoznaZamknac());
        QCOMPARE(pole(z, "BLOKUSER").toInt(), 0);
        QCOMPARE(o->odswiezoneWiersze, (QList<int>{z, z}));
    }

    void whoMayEdit_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("wlasciciel");
        // Empty means BLOKUSER is written as 0 before opening.
        QTest::addColumn<QString>("blokujacy"); // login, empty for free
        QTest::addColumn<bool>("edytowalny");
        QTest::addColumn<bool>("panelBlokady");
        QTest::newRow("owner") << "pracownik"
                               << "pracownik"
                               << "" << true << false;
        QTest::newRow("boss, someone else's") << "szef"
                                              << "pracownik"
                                              << "" << true << false;
        QTest::newRow("locked by another user") << "szef"
                                                << "szef"
                                                << "manager" << false << true;
        // Even the user's own id in BLOKUSER makes the workbook read-only and shows the lock
        // panel.
        QTest::newRow("own stale lock") << "manager"
                                        << "manager"
                                        << "manager" << false << true;
        QTest::newRow("worker, someone else's") << "pracownik"
                                                << "manager"
                                                << "" << false << false;
    }
    // Edit rights are decided from owner, login and lock at opening; the read-only panel shows
    // exactly when the workbook is not editable, and the lock panel only when BLOKUSER held
    // someone at opening.
    void whoMayEdit()
    {
        QFETCH(QString, login);
        QFETCH(QString, wlasciciel);
        QFETCH(QString, blokujacy);
        QFETCH(bool, edytowalny);
        QFETCH(bool, panelBlokady);
        SkryptKomunikatow dialogi;
        const int z = noweZlecenie(wlasciciel, "Kosztorys do odczytu");
        // An empty login stands for a free estimate, 0.
        const int blokada = blokujacy.isEmpty() ? 0 : sesja(blokujacy).ZalogowanyID;
        ustawBlokade(z, blokada);

        auto o = otworz(login, z);
        TForm_Kosztorys &k = *o->kosztorys;
        QCOMPARE(k.edytowalny(), edytowalny);
        QCOMPARE(k.pasek()->panelTylkoDoOdczytu()->isHidden(), edytowalny);
        QCOMPARE(k.pasek()->panelBlokady()->isHidden(), !panelBlokady);
        if (panelBlokady)
            QCOMPARE(k.pasek()->blokujacy()->text(), sesja(blokujacy).ZalogowanyNazwisko);
        // An editable opening replaces BLOKUSER with its own id; a read-only one leaves the holder
        // found there.
        QCOMPARE(pole(z, "BLOKUSER").toInt(), edytowalny ? o->sesja.ZalogowanyID : blokada);
        QCOMPARE(k.akcja(AkcjaKosztorysu::aGeneruj)->isEnabled(), edytowalny);
        const Arkusz &a4 = k.model().skoroszyt().arkusz(ArkuszKosztyStale);
        // The quantity cell of the first row of the fixed-cost sheet is editable only when the
        // workbook is.
        const QModelIndex obmiar = k.model().model(ArkuszKosztyStale)->indeksKomorki(1, KolumnyKosztowStalych(a4).obmiar);
        QCOMPARE(bool(obmiar.flags() & Qt::ItemIsEditable), edytowalny);

        QVERIFY(k.MoznaZamknac());
        // a read-only workbook never writes the lock
        QCOMPARE(pole(z, "BLOKUSER").toInt(), edytowalny ? 0 : blokada);
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    // A margin of 5 is shown as "5%" but stored as the bare "5"; a VAT value out of range is
    // refused and leaves the workbook unchanged.
    void marginIsStoredWithoutItsPercentSign()
    {
        SkryptKomunikatow dialogi;
        const int z = noweZlecenie("szef", "Marża");
        auto o = otworz("szef", z);
        TForm_Kosztorys &k = *o->kosztorys;
        const KolumnyKosztorysu kol(k.model().skoroszyt().arkusz(ArkuszKosztorys));
        wpisz(k, ArkuszKosztorys, 1, kol.marza, "5");
        QVERIFY(k.zmieniony());
        const QModelIndex marza = k.model().model(ArkuszKosztorys)->indeksKomorki(1, kol.marza);
        QCOMPARE(marza.data(Qt::DisplayRole).toString(), QString("5%"));
        QCOMPARE(k.poleFormuly()->pole()->text(), QString("5%")); // no formula: the cell as shown
        // Saving clears zmieniony, so the refused edit below can be checked against an unchanged
        // workbook.
        k.akcja(AkcjaKosztorysu::aZapisz)->trigger();
        QVERIFY(!k.zmieniony());
        QCOMPARE(zapisany(z, ArkuszKosztorys).tekst(kol.marza, 1), QString("5"));
        // refused as typed: the cell keeps its value and the user is told why
        wpisz(k, ArkuszKosztorys, 1, kol.vat, "5000");
        // The refused "5000" leaves the value the cell already had.
        QCOMPARE(k.model().skoroszyt().arkusz(ArkuszKosztorys).tekst(kol.vat, 1), QString("8"));
        QCOMPARE(dialogi.pokazane.size(), 1);
        QVERIFY(!k.zmieniony());
        QVERIFY(k.MoznaZamknac());
    }

    // Edits, a column width and a save survive a close and a reopen: every sheet's stream compares
    // byte for byte with the one taken before closing.
    void savedSheetsAndWidthsComeBack()
    {
        SkryptKomunikatow dialogi;
        const int z = noweZlecenie("szef", "Zapis i odczyt");
        std::array<QByteArray, LiczbaArkuszy> przed;
        Kwota koszt;
        {
            auto o = otworz("szef", z);
            TForm_Kosztorys &k = *o->kosztorys;
            const Arkusz &a5 = k.model().skoroszyt().arkusz(ArkuszKosztorys);
            const KolumnyKosztorysu kol(a5);
            const int grupa = wierszGrupy5(a5);
            wpisz(k, ArkuszKosztorys, grupa, kol.obmiar, "1 000");
            // "1 000" is kept as "1000"; the space is dropped.
            QCOMPARE(a5.tekst(kol.obmiar, grupa), QString("1000"));
            // a line break typed into a remark: its first line is what the sheet keeps
            wpisz(k, ArkuszKosztorys, grupa, kol.uwagi, "pierwsza linia\r\ndruga linia");
            // Header sections count from 0 and sheet columns from 1, hence kol.uwagi - 1; the
            // width is stored with the sheet as its szerokosc.
            k.siatka(ArkuszKosztorys)->horizontalHeader()->resizeSection(kol.uwagi - 1, 417);
            // Typed with a dot; after the reload it reads back as "7,5".
            wpisz(k, ArkuszKosztyStale, 1, KolumnyKosztowStalych(k.model().skoroszyt().arkusz(ArkuszKosztyStale)).obmiar, "7.5");
            k.akcja(AkcjaKosztorysu::aZapisz)->trigger();
            QVERIFY(dialogi.pokazane.isEmpty());
            for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
                przed[nr - 1] = ArkuszNaStrumien(k.model().skoroszyt().arkusz(nr));
            koszt = k.model().skoroszyt().koszt;
            QVERIFY(koszt > Kwota());
            // The saved cost is copied into the list's KOSZT column.
            QCOMPARE(pole(z, "KOSZT").value<Kwota>(), koszt);
            QVERIFY(o->odswiezoneWiersze.count(z) >= 2); // the lock, then the cost
            QVERIFY(k.MoznaZamknac());
        }
        // The first window closed at the end of the block above, so this opening finds the
        // estimate free and editable.
        auto o = otworz("szef", z);
        const Skoroszyt &s = o->kosztorys->model().skoroszyt();
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr)
            QCOMPARE(ArkuszNaStrumien(s.arkusz(nr)), przed[nr - 1]);
        const KolumnyKosztorysu kol(s.arkusz(ArkuszKosztorys));
        QCOMPARE(s.arkusz(ArkuszKosztorys).tekst(kol.uwagi, wierszGrupy5(s.arkusz(ArkuszKosztorys))), QString("pierwsza linia"));
        QCOMPARE(s.arkusz(ArkuszKosztorys).szerokosc(kol.uwagi), 417);
        QCOMPARE(o->kosztorys->siatka(ArkuszKosztorys)->columnWidth(kol.uwagi - 1), 417);
        QCOMPARE(s.arkusz(ArkuszKosztyStale).tekst(KolumnyKosztowStalych(s.arkusz(ArkuszKosztyStale)).obmiar, 1), QString("7,5"));
        QVERIFY(o->kosztorys->MoznaZamknac());
    }

    // Export with an editor still open is refused with a message, and both export actions are
    // disabled until a save or reload.
    void exportWithAPendingEditIsRefused()
    {
        SkryptKomunikatow dialogi;
        const int z = noweZlecenie("szef", "Eksport z edycją");
        auto o = otworz("szef", z);
        TForm_Kosztorys &k = *o->kosztorys;
        WidokArkusza *s5 = k.siatka(ArkuszKosztorys);
        const Arkusz &a5 = k.model().skoroszyt().arkusz(ArkuszKosztorys);
        const QModelIndex i = s5->modelArkusza()->indeksKomorki(wierszGrupy5(a5), KolumnyKosztorysu(a5).obmiar);
        s5->setCurrentIndex(i);
        s5->edit(i);
        // The text is only in the editor; no Enter is sent, so nothing reached the cell yet.
        s5->viewport()->findChild<QLineEdit *>()->setText("3");
        QVERIFY(k.akcja(AkcjaKosztorysu::aEksport)->isEnabled());
        k.akcja(AkcjaKosztorysu::aEksport)->trigger();
        // After the export attempt the workbook counts as changed.
        QVERIFY(k.zmieniony());
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane.first().tresc, QString("Najpierw zapisz lub przeładuj dane."));
        QVERIFY(!k.akcja(AkcjaKosztorysu::aEksport)->isEnabled());
        QVERIFY(!k.otworzPoEksporcie()->isEnabled());
        // No to the save question on closing, so the page closes without storing.
        dialogi.odpowiedzi = {WynikNie};
        QVERIFY(k.MoznaZamknac());
    }

    // Cancelling the save question on closing keeps the page, its change and its lock; answering
    // No then closes it and frees the lock without storing.
    void cancelKeepsThePageAndItsLock()
    {
        SkryptKomunikatow dialogi;
        const int z = noweZlecenie("manager", "Anulowane zamknięcie");
        auto o = otworz("manager", z);
        TForm_Kosztorys &k = *o->kosztorys;
        const Arkusz &a5 = k.model().skoroszyt().arkusz(ArkuszKosztorys);
        wpisz(k, ArkuszKosztorys, wierszGrupy5(a5), KolumnyKosztorysu(a5).obmiar, "2");
        // The question is titled with the estimate's name, as the next checks show.
        dialogi.odpowiedzi = {WynikAnuluj};
        QVERIFY(!k.MoznaZamknac());
        QCOMPARE(dialogi.pokazane.last().tresc, QString("Czy zapisać zmiany?"));
        QCOMPARE(dialogi.pokazane.last().naglowek, QString("Anulowane zamknięcie"));
        QCOMPARE(pole(z, "BLOKUSER").toInt(), o->sesja.ZalogowanyID);
        QVERIFY(k.zmieniony());
        QVERIFY(k.akcja(AkcjaKosztorysu::aZapisz)->isEnabled());
        // No discards: closed, the lock given back, nothing stored
        dialogi.odpowiedzi = {WynikNie};
        QVERIFY(k.MoznaZamknac());
        QCOMPARE(pole(z, "BLOKUSER").toInt(), 0);
        // Nothing was ever saved, so the list has no cost yet.
        QVERIFY(pole(z, "KOSZT").isNull());
    }

    void groupsAreAddedThroughThePickerAndTheLastOneStays()
    {
        SkryptKomunikatow dialogi;
        const int z = noweZlecenie("szef", "Grupy");
        auto o = otworz("szef", z);
        TForm_Kosztorys &k = *o->kosztorys;
        const Arkusz &a3 = k.model().skoroszyt().arkusz(ArkuszKosztyScalone);
        const KolumnyKosztowScalonych kol(a3);

        // adding to the current stage offers only that stage's groups as present
        k.siatka(ArkuszKosztyScalone)->ustawBiezacaKomorke(wierszRodzaju3(a3, Rodzaj::Etap), 1);
        k.UstawAkcjeArkusza();
        QVERIFY(k.akcja(AkcjaKosztorysu::aDodajGrupeAEtapu)->isEnabled());
        QVERIFY(!k.akcja(AkcjaKosztorysu::aUsunGrupe)->isEnabled());
        const QString eid = a3.tekst(kol.eid, wierszRodzaju3(a3, Rodzaj::Etap));
        k.akcja(AkcjaKosztorysu::aDodajGrupeAEtapu)->trigger(); // the picker is cancelled
        // Each group offered as present carries the stage id of the row the cursor is on.
        QVERIFY(!o->obecneGrupy.isEmpty());
        for (const TEleEG &g : o->obecneGrupy)
            QCOMPARE(g.etapId, eid.toInt());
        QVERIFY(!k.zmieniony());

        // remove groups until one is left: that one stays
        dialogi.odpowiedzi.fill(WynikTak, 100);
        // The first group row is looked up again each round because removing a row shifts the rows
        // after it; the loop ends when the refusal message appears.
        for (int usuniete = 0; usuniete < 50; ++usuniete) {
            k.siatka(ArkuszKosztyScalone)->ustawBiezacaKomorke(wierszRodzaju3(a3, Rodzaj::Grupa), kol.Grupa);
            k.UstawAkcjeArkusza();
            k.akcja(AkcjaKosztorysu::aUsunGrupe)->trigger();
            if (dialogi.pokazane.last().tresc == "Nie można usunąć ostatniej grupy.")
                break;
            QCOMPARE(dialogi.pokazane.last().tresc, QString("Na pewno usunąć wybraną grupę?"));
            QVERIFY(k.zmieniony());
        }
        // Exactly one group row must remain after the refusal.
        int grupy = 0;
        for (int w = 1; w < a3.wiersze(); ++w)
            grupy += a3.tekst(kol.rodzaj, w) == Rodzaj::Grupa;
        QCOMPARE(grupy, 1);
        dialogi.odpowiedzi = {WynikNie};
        QVERIFY(k.MoznaZamknac());
    }

    // Regenerating the active sheet clears its quantities and stores that sheet at once;
    // regenerating all clears the rest, yet the cost and the changed flag wait for a save.
    void regenerationStoresAtOnceAndLeavesTheFlag()
    {
        SkryptKomunikatow dialogi;
        const int z = noweZlecenie("szef", "Regeneracja");
        auto o = otworz("szef", z);
        TForm_Kosztorys &k = *o->kosztorys;
        const Skoroszyt &s = k.model().skoroszyt();
        const KolumnyKosztorysu k5(s.arkusz(ArkuszKosztorys));
        const int obmiar4 = KolumnyKosztowStalych(s.arkusz(ArkuszKosztyStale)).obmiar;
        wpisz(k, ArkuszKosztorys, wierszGrupy5(s.arkusz(ArkuszKosztorys)), k5.obmiar, "5");
        wpisz(k, ArkuszKosztyStale, 1, obmiar4, "3");
        QVERIFY(k.zmieniony());

        // The active sheet alone: its quantities go, in memory and stored; the others stay.
        k.karty()->setCurrentWidget(k.siatka(ArkuszKosztyStale));
        // Clears the active sheet's quantities in memory and writes that sheet to ARKUSZE without
        // a save.
        k.akcja(AkcjaKosztorysu::aGenerujAktualny)->trigger();
        QCOMPARE(s.arkusz(ArkuszKosztyStale).tekst(obmiar4, 1), QString());
        QCOMPARE(zapisany(z, ArkuszKosztyStale).tekst(obmiar4, 1), QString());
        QCOMPARE(s.arkusz(ArkuszKosztorys).tekst(k5.obmiar, wierszGrupy5(s.arkusz(ArkuszKosztorys))), QString("5"));
        QVERIFY(k.zmieniony());

        // Clears the quantities of every sheet, including the entry typed on sheet 5.
        k.akcja(AkcjaKosztorysu::aGenerujWszystko)->trigger();
        QCOMPARE(s.arkusz(ArkuszKosztorys).tekst(k5.obmiar, wierszGrupy5(s.arkusz(ArkuszKosztorys))), QString());
        QVERIFY(k.zmieniony());
        QVERIFY(pole(z, "KOSZT").isNull()); // until the next save
        QVERIFY(dialogi.pokazane.isEmpty());
        dialogi.odpowiedzi = {WynikNie};
        QVERIFY(k.MoznaZamknac());
    }

    // Reload asks before discarding: Cancel keeps the typed remark, Yes drops it and clears the
    // changed flag.
    void reloadAsksBeforeItDiscards()
    {
        SkryptKomunikatow dialogi;
        const int z = noweZlecenie("szef", "Przeładowanie");
        auto o = otworz("szef", z);
        TForm_Kosztorys &k = *o->kosztorys;
        const Arkusz &a5 = k.model().skoroszyt().arkusz(ArkuszKosztorys);
        const KolumnyKosztorysu kol(a5);
        wpisz(k, ArkuszKosztorys, wierszGrupy5(a5), kol.uwagi, "do sprawdzenia");
        dialogi.odpowiedzi = {WynikAnuluj};
        k.akcja(AkcjaKosztorysu::aPrzeladuj)->trigger();
        QCOMPARE(dialogi.pokazane.last().tresc, QString("Porzucić niezapisane zmiany?"));
        QCOMPARE(dialogi.pokazane.last().naglowek, QString("Przeładuj"));
        QCOMPARE(a5.tekst(kol.uwagi, wierszGrupy5(a5)), QString("do sprawdzenia"));
        QVERIFY(k.zmieniony());
        dialogi.odpowiedzi = {WynikTak};
        k.akcja(AkcjaKosztorysu::aPrzeladuj)->trigger();
        // Reloaded from storage, where the remark was never saved, so the cell is empty again.
        QCOMPARE(a5.tekst(kol.uwagi, wierszGrupy5(a5)), QString());
        QVERIFY(!k.zmieniony());
        QVERIFY(k.MoznaZamknac());
    }

    void theHeaderDialogRefreshesStripCaptionAndList()
    {
        SkryptKomunikatow dialogi;
        const int z = noweZlecenie("manager", "Przed zmianą");
        auto o = otworz("manager", z);
        TForm_Kosztorys &k = *o->kosztorys;
        // Stands for the dialog saving new header data: the name and status change in the
        // database, and the callback reports OK because it is set.
        o->naglowek = [&] {
            Wykonaj(baza(), "update ZLECENIA set NAZWA = 'Po zmianie', STATUS = 'W' where ID = :Z", {{"Z", z}});
            baza().zatwierdzZachowujac();
        };
        // Cleared so only the refresh caused by the dialog is counted.
        o->odswiezoneWiersze.clear();
        k.akcja(AkcjaKosztorysu::aEdytuj)->trigger();
        QCOMPARE(o->karty->tabText(0), QString("Po zmianie"));
        // The strip reads the changed status back, shown as "Wykonane".
        QCOMPARE(k.pasek()->status()->text(), QString("Wykonane"));
        QCOMPARE(o->odswiezoneWiersze, QList<int>{z});
        QVERIFY(k.edytowalny()); // decided once, at opening
        QVERIFY(k.MoznaZamknac());
    }

    // Add a stage and groups, type quantities, margin and VAT, save, export, close: the
    // list's KOSZT is the total and the lock is free; the file reads back with that total.
    void aWholeSession()
    {
        SkryptKomunikatow dialogi;
        const int z = noweZlecenie("szef", "Sesja użytkownika");
        auto o = otworz("szef", z);
        TForm_Kosztorys &k = *o->kosztorys;
        const Skoroszyt &s = k.model().skoroszyt();

        // The electrical installation is no automatic group: it comes with its stage.
        o->wybraneGrupy = {JednaWartosc(baza(), "select ID from DB_KSCALONE1 where AUTO = 'N'").toInt()};
        QVERIFY(o->wybraneGrupy.first() > 0);
        // The number of entries GrupyArkusza finds before adding; adding a stage with its group
        // gives exactly one more.
        const int etapow = int(GrupyArkusza(s.arkusz(ArkuszKosztyScalone)).size());
        k.karty()->setCurrentWidget(k.siatka(ArkuszKosztyScalone));
        k.akcja(AkcjaKosztorysu::aDodajEtapGrupe)->trigger();
        QVERIFY(dialogi.pokazane.isEmpty());
        QCOMPARE(int(GrupyArkusza(s.arkusz(ArkuszKosztyScalone)).size()), etapow + 1);
        QVERIFY(k.zmieniony());
        // Export stays off while the change is unsaved.
        QVERIFY(!k.akcja(AkcjaKosztorysu::aEksport)->isEnabled());

        const Arkusz &a5 = s.arkusz(ArkuszKosztorys);
        const KolumnyKosztorysu kol(a5);
        int ilosc = 3;
        // Walks every group row of sheet 5 with quantities 3, 4, 5 and so on; wierszGrupy5
        // returning -1 ends the loop.
        for (int w = wierszGrupy5(a5); w > 0; w = wierszGrupy5(a5, w + 1))
            wpisz(k, ArkuszKosztorys, w, kol.obmiar, QString::number(ilosc++));
        // A margin typed on row 1 with a decimal comma; the check below expects "12,5" on every
        // row without a group id, up to the total row.
        wpisz(k, ArkuszKosztorys, 1, kol.marza, "12,5");
        wpisz(k, ArkuszKosztorys, 1, kol.vat, "23");
        const Arkusz &a4 = s.arkusz(ArkuszKosztyStale);
        wpisz(k, ArkuszKosztyStale, 1, KolumnyKosztowStalych(a4).obmiar, "2");
        for (int w = 1; w < a5.ostatniWiersz(); ++w)
            if (a5.tekst(kol.gid, w).isEmpty())
                QCOMPARE(a5.tekst(kol.marza, w), QString("12,5"));

        k.akcja(AkcjaKosztorysu::aZapisz)->trigger();
        QVERIFY(!k.zmieniony());
        const Kwota koszt = s.koszt;
        // The last row's kwotaBK equals the workbook's cost after saving.
        QCOMPARE(TekstNaKwote(a5.tekst(kol.kwotaBK, a5.ostatniWiersz())), koszt);

        // The dialog offers .xlsx first and takes it the first time; a name typed without an
        // extension gets the chosen type's.
        QTemporaryDir katalog;
        const QString xlsx = katalog.filePath("sesja.xlsx");
        const QString xls = katalog.filePath("sesja.xls");
        // The path is typed into the name field, as a user does. selectFile() would change
        // only the folder once that field has the focus, which comes with the window's
        // activation, whenever that is handled.
        const auto wpisz = [](QFileDialog *d, const QString &nazwa) {
            if (auto *pole = d->findChild<QLineEdit *>("fileNameEdit"))
                pole->setText(nazwa);
        };
        QStringList filtry;
        QString filtr;
        // The callback must be armed before the trigger, since the dialog opens while trigger runs
        // and the test regains control only when it closes.
        GdyOtwarte<QFileDialog>([&](QFileDialog *d) {
            filtry = d->nameFilters();
            filtr = d->selectedNameFilter();
            // A bare name, which gets the selected type's .xlsx extension.
            wpisz(d, katalog.filePath("sesja"));
            // Accepted through the meta-object, so it runs inside the dialog's own event loop.
            QMetaObject::invokeMethod(d, "accept");
        });
        k.akcja(AkcjaKosztorysu::aEksport)->trigger();
        QCOMPARE(filtry, (QStringList{"Pliki XLSX (*.xlsx)", "Pliki XLS (*.xls)", "Wszystkie pliki (*)"}));
        QCOMPARE(filtr, filtry[0]);
        QVERIFY(QFile::exists(xlsx));
        // The type follows the extension typed, and is remembered for the next export.
        GdyOtwarte<QFileDialog>([&](QFileDialog *d) {
            wpisz(d, xls);
            QMetaObject::invokeMethod(d, "accept");
        });
        k.akcja(AkcjaKosztorysu::aEksport)->trigger();
        QVERIFY(QFile::exists(xls));
        // Both exports went to the desktop handler, in export order.
        QCOMPARE(pulpit.otwarte, (QList<QUrl>{QUrl::fromLocalFile(xlsx), QUrl::fromLocalFile(xls)}));
        QVERIFY(dialogi.pokazane.isEmpty());
        // The last export type is kept in the options file under KartyKosztorysow, TypEksportu.
        PlikIni zapisane(db.srodowisko().plikOpcji.sciezka());
        zapisane.wczytaj();
        QCOMPARE(zapisane.czytajTekst("KartyKosztorysow", "TypEksportu", QString()), QString("xls"));
        // Choosing another type in the dialog gives a bare name that type's extension.
        QStringList rozszerzenia;
        GdyOtwarte<QFileDialog>([&](QFileDialog *d) {
            filtr = d->selectedNameFilter();
            rozszerzenia << d->defaultSuffix();
            // The widget dialog's filter combo; choosing index 0 and emitting textActivated as a
            // user's choice does should switch defaultSuffix from xls to xlsx.
            auto *typy = d->findChild<QComboBox *>("fileTypeCombo");
            typy->setCurrentIndex(0);
            emit typy->textActivated(typy->currentText());
            rozszerzenia << d->defaultSuffix();
            // Rejected, so no third file is written and nothing more is opened.
            QMetaObject::invokeMethod(d, "reject");
        });
        k.akcja(AkcjaKosztorysu::aEksport)->trigger();
        // The dialog opened on the XLS filter remembered from the previous export.
        QCOMPARE(filtr, QString("Pliki XLS (*.xls)"));
        QCOMPARE(rozszerzenia, (QStringList{"xls", "xlsx"}));

        QVERIFY(k.MoznaZamknac());
        // Closing keeps the saved cost on the list and frees the lock.
        QCOMPARE(pole(z, "KOSZT").value<Kwota>(), koszt);
        QCOMPARE(pole(z, "BLOKUSER").toInt(), 0);

        // Both files hold the same workbook.
        const int suma = a5.ostatniWiersz();
        for (const OdsWorkbook &plik : readWithLibreOffice({xlsx, xls})) {
            const OdsSheet &arkusz = plik.sheet("Kosztorys");
            QCOMPARE(arkusz.cell(suma, kol.kwotaBK - 1).value, koszt.naDouble());
            // The "12,5" margin is written as the fraction 0.125.
            QCOMPARE(arkusz.cell(1, kol.marza - 1).value, 0.125);
            QVERIFY(!arkusz.cell(suma, kol.brutto - 1).error);
            // The gross total computes without an error and exceeds the net cost.
            QVERIFY(arkusz.cell(suma, kol.brutto - 1).value > koszt.naDouble());
        }
    }

    // Run last: the connection goes away under an open workbook.
    void aLostConnectionStillCloses()
    {
        SkryptKomunikatow dialogi;
        const int z = noweZlecenie("manager", "Utracone połączenie");
        auto o = otworz("manager", z);
        TForm_Kosztorys &k = *o->kosztorys;
        const Arkusz &a5 = k.model().skoroszyt().arkusz(ArkuszKosztorys);
        wpisz(k, ArkuszKosztorys, wierszGrupy5(a5), KolumnyKosztorysu(a5).obmiar, "4");
        // The connection drops while an unsaved change is pending.
        baza().rozlacz();
        // Yes: the save fails, is reported, and the page stays with what was typed.
        dialogi.odpowiedzi = {WynikTak};
        // Yes tries to save; the failure is reported under a header starting "Błąd: UK." and the
        // page stays open.
        QVERIFY(!k.MoznaZamknac());
        QVERIFY(k.zmieniony());
        QVERIFY(dialogi.pokazane.last().naglowek.startsWith("Błąd: UK."));
        // No: the lock cannot be given back; that is said, and the page closes.
        dialogi.odpowiedzi = {WynikNie};
        // No closes the page even though the lock cannot be written back.
        QVERIFY(k.MoznaZamknac());
        QCOMPARE(dialogi.pokazane.last().naglowek, QString("Błąd: UK.ZOZ.423"));
        QVERIFY(dialogi.pokazane.last().tresc.contains("listy kosztorysów") ||
                dialogi.pokazane.last().tresc.contains("liście kosztorysów"));
        // Reconnected only to read the lock, which is still held by this session's id.
        db.polaczDrugie(baza());
        QCOMPARE(pole(z, "BLOKUSER").toInt(), o->sesja.ZalogowanyID);
    }
};

QTEST_MAIN(TestFormKosztorys)
#include "tst_form_kosztorys.moc"
