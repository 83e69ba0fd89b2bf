/*
 * Drives the database selection, backup and password-prompt windows against demo data in a
 * temporary folder. Each test builds a fresh Srodowisko with its options file removed, opens a
 * window through Pokaz and acts on it from a GdyOtwarte step. File dialogs are answered the same
 * way, one level deeper. Results are read from the widgets, from the coloured log turned into
 * "#rrggbb text" lines, from the messages SkryptKomunikatow records and answers, and from the
 * options and files left behind. Cases that need a server skip themselves when SerwerZOtoczenia
 * finds none.
 */
#include "app/form_kopiadb.h"
#include "app/form_wybordb.h"
#include "app/pole_logu.h"
#include "app/pytanie_o_haslo.h"
#include "db/parametry_polaczenia.h"
#include "db/srodowisko.h"
#include "db/zapytanie.h"
#include "tests/support/baza_testowa.h"
#include "tests/support/gdy_otwarte.h"
#include "tests/support/serwer_testowy.h"
#include "tests/support/skrypt_komunikatow.h"
#include "util/kodek_cd.h"
#include "util/opcje.h"
#include "util/plik_ini.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <cstdio>

namespace {

// A password that must never appear in the log; every connection test checks for it.
const QString SekretKonta = QStringLiteral("sekret-konta-7Hq");

// The log's lines with their colours, "#rrggbb tekst".
QStringList linieLogu(const QWidget *okno)
{
    // An empty document still holds one empty block, so it returns no lines instead of one blank
    // line.
    QStringList linie;
    const QTextDocument *dokument = okno->findChild<PoleLogu *>("memLog")->document();
    if (dokument->isEmpty())
        return linie;
    for (QTextBlock b = dokument->begin(); b.isValid(); b = b.next()) {
        // Each line takes the colour of its block's first fragment. A blank line has no fragment
        // and gets a default format, whose colour is black, #000000.
        const QTextCharFormat format = b.begin() != b.end() ? b.begin().fragment().charFormat() : QTextCharFormat();
        linie << format.foreground().color().name() + u' ' + b.text();
    }
    return linie;
}

// Answers the next file dialog above `ponad` with `plik`, or cancels it when empty.
void odpowiedzPlikiem(const QString &plik, QWidget *ponad)
{
    GdyOtwarte<QFileDialog>(
        [plik](QFileDialog *d) {
            if (plik.isEmpty()) {
                d->reject();
                return;
            }
            // The path is typed into the dialog's file name field before the dialog is accepted.
            d->findChild<QLineEdit *>("fileNameEdit")->setText(plik);
            static_cast<QDialog *>(d)->accept();
        },
        ponad);
}

} // namespace

class TestOknaBazy : public QObject {
    Q_OBJECT

    QTemporaryDir katalog;
    // Data folder, documents folder and default database path, in that order. They are set in
    // initTestCase.
    Katalogi katalogi;
    BazaTestowa db;
    TFunCData kodek;

    // The saved connection parameters file in the data folder. init removes it before every test.
    QString plikCd() const { return SciezkaParametrowCd(katalogi.danych); }

    // A fresh context on the test's data folder, its options file emptied.
    std::unique_ptr<Srodowisko> srodowisko()
    {
        // Removing the options file makes each context start from defaults. The backup folder is
        // then set to the documents folder, so later checks can tell whether a backup moved it.
        QFile::remove(SciezkaPlikuOpcji(katalogi));
        auto s = std::make_unique<Srodowisko>(katalogi);
        s->opcje.backupDir = katalogi.dokumentow;
        return s;
    }

    // The selection dialog shown on the context; `krok` runs while it is open.
    bool wybor(Srodowisko &s, const std::function<void(TForm_WyborDB *)> &krok)
    {
        TForm_WyborDB okno(s, kodek, nullptr);
        GdyOtwarte<TForm_WyborDB>([krok](TForm_WyborDB *d) {
            krok(d);
            // A step that already closed the dialog is left alone. Otherwise Anuluj ends the
            // dialog so that Pokaz can return.
            if (d->isVisible())
                d->findChild<QPushButton *>("btnAnuluj")->click();
        });
        return okno.Pokaz();
    }

    static void ustawTekst(QWidget *okno, const char *pole, const QString &tekst)
    {
        if (auto *lista = okno->findChild<QComboBox *>(pole))
            lista->setEditText(tekst);
        else
            okno->findChild<QLineEdit *>(pole)->setText(tekst);
    }

private slots:
    void initTestCase()
    {
        // The embedded restore of a file cut short asks on standard input for more.
        QVERIFY(std::freopen("/dev/null", "r", stdin));
        katalogi = {katalog.path() + "/", katalog.path() + "/dokumenty/", katalog.path() + "/TRAMBEL.FDB"};
        // The demo data is filled once, and the connection is closed so that the windows and
        // services can open the file themselves.
        db.wypelnijDemo();
        db.baza().rozlacz();
    }

    void init() { QFile::remove(plikCd()); }

    void selectionShowsTheConnection()
    {
        auto s = srodowisko();
        // The address list shows the saved hosts in order with localhost after them, here at index
        // 2. The stored host is not shown because the setting is local.
        ZapiszOstatnie(s->plikOpcji, "FBHosts", {"serwer1", "SERWER2"});
        s->opcje.remote = false;
        s->opcje.host = "serwer2";
        s->opcje.dataBase = "/srv/X.FDB";
        wybor(*s, [&](TForm_WyborDB *d) {
            auto *adres = d->findChild<QComboBox *>("cbAdres");
            QCOMPARE(d->findChild<QComboBox *>("cbSerwer")->currentText(), QString("Lokalny"));
            QCOMPARE(adres->currentText(), QString()); // Host is shown for a server only
            QVERIFY(!adres->isEnabled());
            QCOMPARE(adres->itemText(0), QString("serwer1"));
            QCOMPARE(adres->itemText(2), QString("localhost"));
            auto *baza = d->findChild<QComboBox *>("cbBaza");
            QCOMPARE(baza->currentText(), QString("/srv/X.FDB"));
            QCOMPARE(baza->itemText(0), QString("/srv/X.FDB"));
            // The default database path comes last in the list of databases, after the current
            // path at the top.
            QCOMPARE(baza->itemText(baza->count() - 1), katalogi.domyslnaBaza);
            QVERIFY(!d->findChild<QWidget *>("pnlDostep")->isVisible());
            QVERIFY(!d->findChild<QPushButton *>("btnPrzywroc")->isEnabled()); // no params.cd, nothing typed
            QVERIFY(d->findChild<QAction *>("aTestuj")->isEnabled());

            // A server needs an address before it can be tested.
            d->findChild<QComboBox *>("cbSerwer")->setCurrentIndex(1);
            QVERIFY(adres->isEnabled());
            // Choosing a server while the address is empty disables Testuj until an address is
            // typed.
            QVERIFY(!d->findChild<QAction *>("aTestuj")->isEnabled());
            adres->setEditText("serwer9");
            QVERIFY(d->findChild<QAction *>("aTestuj")->isEnabled());
            // Back to local: the address goes.
            d->findChild<QComboBox *>("cbSerwer")->setCurrentIndex(0);
            QCOMPARE(adres->currentText(), QString());
            ustawTekst(d, "edUzytkownik", "KASIA");
            // Typing a user name is enough to enable Przywróć, even though no parameters file has
            // been saved.
            QVERIFY(d->findChild<QPushButton *>("btnPrzywroc")->isEnabled());
        });
    }

    void testConnectionLogsInColour_data()
    {
        QTest::addColumn<bool>("zdalny");
        QTest::addColumn<bool>("poprawna");
        QTest::newRow("embedded, good path") << false << true;
        QTest::newRow("embedded, no such file") << false << false;
        QTest::newRow("server, right password") << true << true;
        QTest::newRow("server, wrong password") << true << false;
    }
    void testConnectionLogsInColour()
    {
        QFETCH(bool, zdalny);
        QFETCH(bool, poprawna);
        std::optional<SerwerTestowy> serwer;
        // The optional holds a server only for the remote rows. Without a server in the
        // environment those rows are skipped.
        if (zdalny && !(serwer = SerwerZOtoczenia()))
            QSKIP("no test server");
        QTemporaryDir naSerwerze;
        // The remote rows get a fresh database created on the server. The local failing row points
        // at a file that does not exist.
        if (zdalny) {
            Baza b;
            b.utworz(serwer->parametry(naSerwerze.filePath("S.FDB")));
        }
        const QString plik = zdalny ? naSerwerze.filePath("S.FDB") : poprawna ? db.sciezka() : katalog.filePath("BRAK.FDB");
        // Only the remote passing row gets the real password. All other rows use SekretKonta,
        // which must never leak into the log.
        const QString haslo = zdalny && poprawna ? serwer->haslo : SekretKonta;
        auto s = srodowisko();
        s->opcje.dataBase = plik;
        wybor(*s, [&](TForm_WyborDB *d) {
            if (zdalny) {
                d->findChild<QComboBox *>("cbSerwer")->setCurrentIndex(1);
                ustawTekst(d, "cbAdres", serwer->adres());
            }
            ustawTekst(d, "edHaslo", haslo);
            d->findChild<QAction *>("aTestuj")->trigger();
            const QStringList linie = linieLogu(d);
            // A remote path is logged as address:file.
            const QString sciezka = zdalny ? serwer->adres() + ':' + plik : plik;
            // The first four lines are the same for success and failure: a navy caption, the path
            // in black, a blank line and the test caption.
            QCOMPARE(linie.mid(0, 4),
                     (QStringList{"#000080 Baza danych:", "#000000 " + sciezka, "#000000 ", "#000080 Test połączenia ..."}));
            if (poprawna) {
                QCOMPARE(linie.mid(4), QStringList("#008000 Połączenie: OK"));
            } else {
                // A failure adds a red heading and then the reason in dark red. The size check
                // asks for at least three characters of reason after the eight-character colour
                // prefix.
                QCOMPARE(linie.value(4), QString("#ff0000 Błąd połączenia:"));
                QVERIFY(linie.value(5).startsWith("#800000 "));
                QVERIFY(linie.value(5).size() > 10);
            }
            QVERIFY(!linie.join('\n').contains(haslo));
            // Any change clears the log.
            ustawTekst(d, "edUzytkownik", "SYSDBA");
            QCOMPARE(linieLogu(d), QStringList());
        });
    }

    void closingWithChangesAsks_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<bool>("otwarte");
        QTest::addColumn<bool>("zapisane");
        QTest::newRow("yes saves") << int(WynikTak) << false << true;
        QTest::newRow("no discards") << int(WynikNie) << false << false;
        QTest::newRow("cancel stays") << int(WynikAnuluj) << true << false;
    }
    void closingWithChangesAsks()
    {
        QFETCH(int, odpowiedz);
        QFETCH(bool, otwarte);
        QFETCH(bool, zapisane);
        auto s = srodowisko();
        s->opcje.dataBase = "/stara.fdb";
        SkryptKomunikatow dialogi;
        // The single queued answer goes to the save question raised by close.
        dialogi.odpowiedzi = {odpowiedz};
        const bool ok = wybor(*s, [&](TForm_WyborDB *d) {
            ustawTekst(d, "cbBaza", "/nowa.fdb");
            d->close();
            // Only Anuluj keeps the dialog open, and only Tak stores the new path in the options.
            QCOMPARE(d->isVisible(), otwarte);
        });
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].tresc, QString("Czy zapisać zmiany?"));
        QCOMPARE(ok, zapisane);
        QCOMPARE(s->opcje.dataBase, QString(zapisane ? "/nowa.fdb" : "/stara.fdb"));
    }

    void restoreDefaultsAndOkDeletesTheFile()
    {
        // A saved file that differs from the defaults only in its user name makes Przywróć
        // available when the dialog opens.
        ParametryPolaczenia p = DomyslneParametryPolaczenia();
        p.uzytkownik = "KASIA";
        QVERIFY(ZapiszParametryPolaczenia(kodek, katalogi.danych, p));
        auto s = srodowisko();
        s->opcje.dataBase = db.sciezka();
        QVERIFY(wybor(*s, [&](TForm_WyborDB *d) {
            auto *przywroc = d->findChild<QPushButton *>("btnPrzywroc");
            QVERIFY(przywroc->isEnabled());
            przywroc->click();
            QVERIFY(!przywroc->isEnabled());
            // OK after restoring the defaults deletes the parameters file instead of saving
            // default values to it.
            d->findChild<QPushButton *>("btnOK")->click();
        }));
        QVERIFY(!QFile::exists(plikCd()));
    }

    void passwordPromptTypesUnseen_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("typed") << true;
        QTest::newRow("cancelled") << false;
    }
    void passwordPromptTypesUnseen()
    {
        QFETCH(bool, ok);
        GdyOtwarte<QInputDialog>([ok](QInputDialog *d) {
            QCOMPARE(d->windowTitle(), QString("Hasło"));
            QCOMPARE(d->labelText(), QString("Podaj hasło:"));
            // The prompt starts empty with its typing hidden. A cancelled prompt yields an empty
            // text even though a value was typed.
            QCOMPARE(d->textEchoMode(), QLineEdit::Password);
            QCOMPARE(d->textValue(), QString());
            d->setTextValue("tajne");
            ok ? d->accept() : d->reject();
        });
        QCOMPARE(PytanieOHaslo(nullptr), QString(ok ? "tajne" : ""));
    }

    void backupAndRestoreStreamIntoAWindowThatKeepsPainting()
    {
        auto s = srodowisko();
        s->opcje.dataBase = db.sciezka();
        TForm_KopiaDB okno(*s, kodek, nullptr);
        const QString plik = katalog.filePath("kopie/pierwsza.fbk");
        QDir().mkpath(katalog.filePath("kopie"));
        // While the service runs the event loop turns: a timer ticks, the inputs are off.
        int tykniec = 0, wylaczonych = 0, liniiWTrakcie = 0;
        QTimer zegar;
        // Ticks are counted only while the window is busy. Each such tick must find both Zapisz
        // and Wczytaj disabled, and records the largest number of log lines seen so far.
        QObject::connect(&zegar, &QTimer::timeout, [&] {
            if (!okno.zajete())
                return;
            ++tykniec;
            wylaczonych += !okno.findChild<QAction *>("aZapisz")->isEnabled() && !okno.findChild<QAction *>("aWczytaj")->isEnabled();
            liniiWTrakcie = std::max(liniiWTrakcie, int(linieLogu(&okno).size()));
        });
        // A 5 ms timer can fire only if the event loop keeps turning during the long operations.
        zegar.start(5);
        QStringList poKopii;
        SkryptKomunikatow dialogi;
        // Tak answers the restore's question about deleting the current data.
        dialogi.odpowiedzi = {WynikTak};
        GdyOtwarte<TForm_KopiaDB>([&](TForm_KopiaDB *d) {
            // Each trigger opens its own file dialog, so an answer is queued before each one.
            odpowiedzPlikiem(plik, d);
            d->findChild<QAction *>("aZapisz")->trigger();
            poKopii = linieLogu(d);
            // ... and the database back from it.
            odpowiedzPlikiem(plik, d);
            d->findChild<QAction *>("aWczytaj")->trigger();
            d->close();
        });
        okno.Pokaz();

        QVERIFY(tykniec > 0);
        // Every busy tick must have seen both inputs off.
        QCOMPARE(wylaczonych, tykniec);
        QVERIFY(liniiWTrakcie > 7); // lines arrived while the service still ran
        const QStringList linie = poKopii;
        QCOMPARE(linie.mid(0, 6),
                 (QStringList{"#000000 Serwer:      localhost", "#000000 Baza danych: " + db.sciezka(), "#000000 Plik kopii:  " + plik,
                              "#000000 ", "#0000ff BACKUP - Wykonanie kopii bezpieczeństwa...", "#000000 "}));
        QCOMPARE(linie.mid(linie.size() - 2), (QStringList{"#008000 Poprawnie wykonano kopię bazy danych.", "#000000 " + plik}));
        // The backup tool's own output lines, tagged gbak:, are relayed into the log.
        QVERIFY(linie.filter("gbak:").size() > 20);
        // A successful backup remembers the folder of the backup file, with a trailing slash.
        QCOMPARE(s->opcje.backupDir, katalog.filePath("kopie") + "/");
        QVERIFY(QFileInfo(plik).size() > 0);

        const QStringList odtworzenie = linieLogu(&okno);
        QCOMPARE(odtworzenie.value(4), QString("#0000ff RESTORE - Odtworzenie bazy danych z kopii..."));
        QCOMPARE(odtworzenie.last(), QString("#008000 Poprawnie odtworzono bazę danych z kopii"));
        // The two passes of the safe restore are announced in the headline colour.
        QCOMPARE(odtworzenie.filter(QRegularExpression("^#0000ff (Sprawdzenie kopii|Kopia jest poprawna)")).size(), 2);
        db.baza().polacz(db.parametry());
        // After the restore the database opens again and still holds clients.
        QVERIFY(JednaWartosc(db.baza(), "select count(*) from KLIENCI").toInt() > 0);
        db.baza().rozlacz();
    }

    void backupIntoAMissingFolderSaysWhy()
    {
        auto s = srodowisko();
        s->opcje.dataBase = db.sciezka();
        SkryptKomunikatow dialogi;
        TForm_KopiaDB okno(*s, kodek, nullptr);
        const QString plik = katalog.filePath("nie-ma/kopia.fbk");
        GdyOtwarte<TForm_KopiaDB>([&](TForm_KopiaDB *d) {
            // The file dialog will not accept a missing folder; the path may still come from elsewhere.
            GdyOtwarte<QFileDialog>(
                [&](QFileDialog *f) {
                    f->findChild<QLineEdit *>("fileNameEdit")->setText(plik);
                    // done(Accepted) closes the dialog without the checks accept would make, so
                    // the missing folder reaches the backup itself.
                    QMetaObject::invokeMethod(f, "done", Q_ARG(int, QDialog::Accepted));
                },
                d);
            d->findChild<QAction *>("aZapisz")->trigger();
            d->close();
        });
        okno.Pokaz();
        const QStringList linie = linieLogu(&okno);
        const qsizetype czerwona = linie.indexOf("#ff0000 Błąd w trakcie wykonywania kopii bazy danych:");
        QVERIFY2(czerwona > 0, qPrintable(linie.join('\n')));
        const QStringList powod = linie.mid(czerwona + 1);
        // Every line after the red heading is a dark red reason line, and together they name the
        // file.
        QVERIFY(!powod.isEmpty() && powod.filter(QRegularExpression("^#800000 ")).size() == powod.size());
        QVERIFY2(powod.join('\n').contains(plik), qPrintable(powod.join('\n')));
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].naglowek, QString("Błąd: UKDB.WB.133"));
        // A failed backup leaves the remembered backup folder unchanged.
        QCOMPARE(s->opcje.backupDir, katalogi.dokumentow);
    }

    void restoreAsksFirstAndSurvivesABadFile_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<QString>("plik"); // empty: the file dialog is cancelled
        QTest::newRow("no to the question") << int(WynikNie) << QString();
        QTest::newRow("file dialog cancelled") << int(WynikTak) << QString();
        QTest::newRow("a text file") << int(WynikTak) << "tekst.txt";
    }
    void restoreAsksFirstAndSurvivesABadFile()
    {
        QFETCH(int, odpowiedz);
        QFETCH(QString, plik);
        QFile tekst(katalog.filePath("tekst.txt"));
        // A file that is not a backup, used by the last row.
        QVERIFY(tekst.open(QIODevice::WriteOnly));
        tekst.write("nie kopia\n");
        tekst.close();
        auto s = srodowisko();
        s->opcje.dataBase = db.sciezka();
        SkryptKomunikatow dialogi;
        dialogi.odpowiedzi = {odpowiedz};
        TForm_KopiaDB okno(*s, kodek, nullptr);
        bool plikOferowany = false;
        GdyOtwarte<TForm_KopiaDB>([&](TForm_KopiaDB *d) {
            GdyOtwarte<QFileDialog>(
                [&](QFileDialog *f) {
                    plikOferowany = true;
                    if (plik.isEmpty())
                        f->reject();
                    else {
                        f->findChild<QLineEdit *>("fileNameEdit")->setText(katalog.filePath(plik));
                        static_cast<QDialog *>(f)->accept();
                    }
                },
                d);
            d->findChild<QAction *>("aWczytaj")->trigger();
            d->close();
        });
        okno.Pokaz();

        QCOMPARE(dialogi.pokazane.value(0).naglowek, QString("Ta operacja spowoduje skasowanie aktualnych danych!"));
        QCOMPARE(dialogi.pokazane.value(0).tresc, QString("Na pewno odtworzyć bazę danych z archiwum?"));
        QCOMPARE(dialogi.pokazane.value(0).przyciski, int(PrzyciskTak | PrzyciskNie));
        // The file dialog opens only after Tak. Answering Nie stops the restore before it.
        QCOMPARE(plikOferowany, odpowiedz == WynikTak);
        const QStringList linie = linieLogu(&okno);
        if (plik.isEmpty()) {
            // When no file is given, nothing is logged at all.
            QCOMPARE(linie, QStringList());
        } else {
            QVERIFY(linie.contains("#ff0000 Błąd w trakcie odtwarzania bazy danych z kopii:"));
            QCOMPARE(dialogi.pokazane.size(), 1); // a failed restore is not reported beyond the log
        }
        QCOMPARE(s->opcje.backupDir, katalogi.dokumentow);
        db.baza().polacz(db.parametry());
        // In every row the database keeps its data.
        QVERIFY(JednaWartosc(db.baza(), "select count(*) from KLIENCI").toInt() > 0);
        db.baza().rozlacz();
    }
};

QTEST_MAIN(TestOknaBazy)
#include "tst_okna_bazy.moc"
