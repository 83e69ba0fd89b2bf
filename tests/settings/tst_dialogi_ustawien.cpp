/*
 * Tests the two settings dialogs, TForm_Parametry and TForm_Opcje, by opening each through Pokaz
 * and acting on it from a callback passed to GdyOtwarte. That callback is registered before Pokaz
 * is called. Each callback finds widgets by object name, reads or changes them, and then ends the
 * dialog with a button or close(). After Pokaz returns, the test checks what was written back into
 * the structures handed to Pokaz. SkryptKomunikatow records the message boxes the dialog raised
 * and supplies scripted answers to them.
 */
#include "settings/form_opcje.h"
#include "settings/form_parametry.h"
#include "tests/support/gdy_otwarte.h"
#include "tests/support/skrypt_komunikatow.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Finds the button by object name anywhere below the dialog and clicks it with the left mouse
// button.
void kliknij(QDialog *d, const char *przycisk)
{
    QTest::mouseClick(d->findChild<QPushButton *>(przycisk), Qt::LeftButton);
}

// A click on a permission cell, `x` pixels from its left edge.
void kliknijPole(QTableWidget *siatka, int wiersz, int kolumna, int x = 8)
{
    // visualRect is in viewport coordinates, so the click goes to the viewport rather than the
    // table. It lands at mid-height of the cell, x pixels right of its left edge.
    const QRect pole = siatka->visualRect(siatka->model()->index(wiersz, kolumna));
    QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, QPoint(pole.left() + x, pole.center().y()));
}

// Builds one letter per row, Y for a checked cell and N otherwise. A seven-row column with only
// row 2 ticked reads "NNYNNNN", which matches the order of the seven-element permission arrays.
QString kolumna(QTableWidget *siatka, int k)
{
    QString znaki;
    for (int w = 0; w < siatka->rowCount(); ++w)
        znaki += siatka->item(w, k)->checkState() == Qt::Checked ? 'Y' : 'N';
    return znaki;
}

} // namespace

class TestDialogiUstawien : public QObject {
    Q_OBJECT

    DaneFirmy m_firma;

private slots:
    // An empty page name and an unknown one both fall back to page 0 with the "Ogólne" header.
    void thePageIsChosenByName_data()
    {
        QTest::addColumn<QString>("strona");
        QTest::addColumn<int>("numer");
        QTest::addColumn<QString>("naglowek");
        QTest::newRow("none asked") << "" << 0 << "Ogólne";
        QTest::newRow("by name") << "tsUprawnienia" << 1 << "Uprawnienia";
        QTest::newRow("unknown name") << "tsInna" << 0 << "Ogólne";
    }

    void thePageIsChosenByName()
    {
        QFETCH(QString, strona);
        QFETCH(int, numer);
        QFETCH(QString, naglowek);
        TForm_Parametry okno(nullptr);
        Uprawnienia u;
        int pokazana = -1;
        QString tekst;
        // The values are captured inside the callback while the dialog is still shown. Cancel then
        // closes it, which lets Pokaz return.
        GdyOtwarte<TForm_Parametry>([&](TForm_Parametry *d) {
            pokazana = d->findChild<QStackedWidget *>()->currentIndex();
            tekst = d->findChild<QLabel *>("PanelNaglowka")->text();
            kliknij(d, "btnAnuluj");
        });
        okno.Pokaz(strona, u, m_firma);
        QCOMPARE(pokazana, numer);
        QCOMPARE(tekst, naglowek);
    }

    // The answer in each row is what SkryptKomunikatow gives to the "save changes?" question.
    void closingWithChangesAsks_data()
    {
        QTest::addColumn<int>("odpowiedz");
        QTest::addColumn<bool>("zapisane");
        QTest::addColumn<bool>("otwarte");
        QTest::newRow("Yes saves and closes") << int(WynikTak) << true << false;
        QTest::newRow("No closes without saving") << int(WynikNie) << false << false;
        QTest::newRow("Cancel stays") << int(WynikAnuluj) << false << true;
    }

    void closingWithChangesAsks()
    {
        QFETCH(int, odpowiedz);
        QFETCH(bool, zapisane);
        QFETCH(bool, otwarte);
        SkryptKomunikatow dialogi;
        dialogi.odpowiedzi = {odpowiedz};
        TForm_Opcje okno(nullptr);
        OpcjeProgramu opcje;
        bool poZamknieciu = false;
        GdyOtwarte<TForm_Opcje>([&](TForm_Opcje *d) {
            // Ticking the box first marks the dialog as changed, so close() asks the question
            // instead of just closing.
            d->findChild<QCheckBox *>("cbDwuKlikZamknij")->click();
            d->close();
            // Reading isVisible right after close() shows whether the scripted answer kept the
            // dialog open. If it did, Anuluj closes it so that Pokaz can return.
            poZamknieciu = d->isVisible();
            if (poZamknieciu)
                kliknij(d, "btnAnuluj");
        });
        okno.Pokaz({}, opcje);
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].tresc, QString("Czy zapisać zmiany?"));
        QCOMPARE(dialogi.pokazane[0].ikona, int(IkonaPytania));
        QCOMPARE(dialogi.pokazane[0].przyciski, int(PrzyciskTak | PrzyciskNie | PrzyciskAnuluj));
        QCOMPARE(opcje.dwuKlikZamknij, zapisane);
        QCOMPARE(poZamknieciu, otwarte);
    }

    void closingWithoutQuestion_data()
    {
        QTest::addColumn<bool>("zmiana");
        QTest::addColumn<QString>("przycisk"); // empty: the close box
        QTest::addColumn<bool>("zapisane");
        QTest::newRow("OK copies") << true << "btnOK" << true;
        QTest::newRow("Anuluj discards") << true << "btnAnuluj" << false;
        // With nothing changed, the close box ends the dialog without asking.
        QTest::newRow("nothing changed") << false << "" << false;
    }

    void closingWithoutQuestion()
    {
        QFETCH(bool, zmiana);
        QFETCH(QString, przycisk);
        QFETCH(bool, zapisane);
        SkryptKomunikatow dialogi;
        TForm_Opcje okno(nullptr);
        OpcjeProgramu opcje;
        GdyOtwarte<TForm_Opcje>([&](TForm_Opcje *d) {
            if (zmiana)
                d->findChild<QCheckBox *>("cbDwuKlikZamknij")->click();
            if (!przycisk.isEmpty())
                kliknij(d, qPrintable(przycisk));
            else
                d->close();
        });
        okno.Pokaz({}, opcje);
        QVERIFY(dialogi.pokazane.isEmpty());
        QCOMPARE(opcje.dwuKlikZamknij, zapisane);
    }

    void theLastSheetOfAColumnCannotBeUnticked()
    {
        SkryptKomunikatow dialogi;
        TForm_Parametry okno(nullptr);
        Uprawnienia u;
        // Only row 2 of the employee column is ticked, so the click on it tries to untick the last
        // sheet of that column.
        u.PracownikA = {false, false, true, false, false, false, false};
        QString pracownik, menadzer;
        bool zmieniono = false;
        GdyOtwarte<TForm_Parametry>([&](TForm_Parametry *d) {
            auto *siatka = d->findChild<QTableWidget *>("SG1");
            kliknijPole(siatka, 2, 1);
            pracownik = kolumna(siatka, 1);
            menadzer = kolumna(siatka, 2);
            zmieniono = d->zmieniono();
            kliknij(d, "btnOK");
        });
        okno.Pokaz("tsUprawnienia", u, m_firma);
        // The refused click leaves the column as it was. The manager column shows the values
        // Uprawnienia starts with.
        QCOMPARE(pracownik, QString("NNYNNNN"));
        QCOMPARE(menadzer, QString("YYYYYNY"));
        // The refused click still marks the dialog as changed. OK then copies the unchanged
        // column, so u.PracownikA keeps its single tick.
        QVERIFY(zmieniono);
        QCOMPARE(dialogi.pokazane.size(), 1);
        QCOMPARE(dialogi.pokazane[0].tresc, QString("Przynajmniej jedno uprawnienie musi być włączone."));
        QCOMPARE(dialogi.pokazane[0].ikona, int(IkonaInformacji));
        QCOMPARE(u.PracownikA, (std::array<bool, 7>{false, false, true, false, false, false, false}));
    }

    void onlyTheBoxSquareToggles_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("menadzer");
        // Only a click inside the check square toggles the cell. At x = 20, row 5 flips from N to
        // Y; at x = 40 it stays N.
        QTest::newRow("inside the left square") << 20 << "YYYYYYY";
        QTest::newRow("right of the square") << 40 << "YYYYYNY";
    }

    void onlyTheBoxSquareToggles()
    {
        QFETCH(int, x);
        QFETCH(QString, menadzer);
        SkryptKomunikatow dialogi;
        TForm_Parametry okno(nullptr);
        Uprawnienia u;
        GdyOtwarte<TForm_Parametry>([&](TForm_Parametry *d) {
            auto *siatka = d->findChild<QTableWidget *>("SG1");
            kliknijPole(siatka, 5, 2, x);
            // Either click makes row 5 current, so a click outside the square selects the row
            // without toggling it.
            QCOMPARE(siatka->currentRow(), 5);
            kliknij(d, "btnOK");
        });
        okno.Pokaz("tsUprawnienia", u, m_firma);
        QString wynik;
        for (bool b : u.MenadzerA)
            wynik += b ? 'Y' : 'N';
        QCOMPARE(wynik, menadzer);
        QVERIFY(dialogi.pokazane.isEmpty());
    }

    void okCopiesEveryValue()
    {
        TForm_Parametry okno(nullptr);
        Uprawnienia u;
        GdyOtwarte<TForm_Parametry>([](TForm_Parametry *d) {
            d->findChild<QCheckBox *>("cbOtworzObce")->click();
            d->findChild<QDoubleSpinBox *>("edDefMarza")->setValue(0);
            d->findChild<QDoubleSpinBox *>("edDefVAT")->setValue(23.45);
            auto *siatka = d->findChild<QTableWidget *>("SG1");
            // Each click at the default x = 8 toggles its cell. Rows 0 and 3 of the employee
            // column flip to false and true. Row 6 of the manager column flips from the default
            // YYYYYNY to give YYYYYNN.
            kliknijPole(siatka, 0, 1);
            kliknijPole(siatka, 3, 1);
            kliknijPole(siatka, 6, 2);
            kliknij(d, "btnOK");
        });
        okno.Pokaz({}, u, m_firma);
        QVERIFY(u.OtworzObce);
        // KwotaNaTekst with two decimals uses a comma separator, so a margin of 0 reads "0,00".
        QCOMPARE(KwotaNaTekst(u.DefMarza, 2), QString("0,00"));
        QCOMPARE(KwotaNaTekst(u.DefVAT, 2), QString("23,45"));
        QCOMPARE(u.PracownikA, (std::array<bool, 7>{false, true, true, true, true, false, true}));
        QCOMPARE(u.MenadzerA, (std::array<bool, 7>{true, true, true, true, true, false, false}));
    }

    // The firm's page shows the stored values; a typed change marks the dialog changed and
    // OK copies every field, trimmed.
    void firmPageShowsAndCopiesTheFirm()
    {
        TForm_Parametry okno(nullptr);
        Uprawnienia u;
        // The phone field starts empty, so after OK it holds only what was typed.
        DaneFirmy firma{"Żółć Budownictwo", "ul. Źródlana 5", "30-001", "Kraków", "678-123-45-67", "biuro@zolc.example", ""};
        QString pokazanaNazwa;
        bool zmieniono = false;
        int dlugosc = 0;
        GdyOtwarte<TForm_Parametry>([&](TForm_Parametry *d) {
            pokazanaNazwa = d->findChild<QLineEdit *>("edFirmaNazwa")->text();
            auto *telefon = d->findChild<QLineEdit *>("edFirmaTelef");
            // The typed text has spaces at both ends, and OK stores it trimmed as "12 345 67 89".
            QTest::keyClicks(telefon, " 12 345 67 89 ");
            zmieniono = d->zmieniono();
            auto *adres = d->findChild<QLineEdit *>("edFirmaAdres");
            // The address field caps its length, so a 100-character text is cut to 64 characters.
            // Overwriting it afterwards lets OK copy an ordinary address.
            adres->setText(QString(100, u'x'));
            dlugosc = adres->text().size();
            adres->setText("ul. Ścienna 1");
            kliknij(d, "btnOK");
        });
        okno.Pokaz("tsFirma", u, firma);
        QCOMPARE(pokazanaNazwa, QString("Żółć Budownictwo"));
        QVERIFY(zmieniono);
        QCOMPARE(dlugosc, 64); // what PARAMETRY.WARTOSC holds
        QCOMPARE((QStringList{firma.nazwa, firma.adres, firma.kodP, firma.poczta, firma.nip, firma.email, firma.telef}),
                 (QStringList{"Żółć Budownictwo", "ul. Ścienna 1", "30-001", "Kraków", "678-123-45-67", "biuro@zolc.example", "12 345 67 89"}));
    }
};

// QTEST_MAIN builds a full QApplication, which the dialogs and the mouse and key events need.
QTEST_MAIN(TestDialogiUstawien)
#include "tst_dialogi_ustawien.moc"
