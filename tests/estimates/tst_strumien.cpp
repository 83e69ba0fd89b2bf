/*
 * Tests the conversion between a sheet and a text stream. The stream is UTF-16 little-endian lines
 * joined by CR LF: a "columns,rows" header, "cw column,width" width lines, and "column,row,text"
 * cell lines. The Utf16 and ZUtf16 helpers convert between strings and such bytes, so tests can
 * build streams by hand and inspect written ones. The cases cover the exact lines of a generated
 * summary sheet, round trips of cell text with control characters, skipped empty cells, the rules
 * for reading, an empty stream, and streams that must be rejected.
 */
#include "estimates/engine/arkusz.h"
#include "estimates/engine/generowanie.h"
#include "estimates/engine/strumien.h"
#include "estimates/engine/uklad.h"

#include <QTest>
#include <QtEndian>

namespace {

QByteArray Utf16(const QString &tekst)
{
    // Each UTF-16 code unit takes two bytes, so "9,2" becomes 6 bytes. The buffer is left
    // uninitialized because the next call overwrites all of it.
    QByteArray bajty(tekst.size() * 2, Qt::Uninitialized);
    // Writes every code unit low byte first whatever the host byte order, the layout the stream
    // uses.
    qToLittleEndian<quint16>(tekst.utf16(), tekst.size(), bajty.data());
    return bajty;
}

QString ZUtf16(const QByteArray &bajty)
{
    // Integer division drops an odd trailing byte.
    QString tekst(bajty.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(bajty.constData(), tekst.size(), tekst.data());
    return tekst;
}

// Lines joined by CR LF, the last one ended too.
QByteArray Strumien(const QStringList &linie)
{
    // Also ends the last line, so {"3,2", "1,1,a"} gives "3,2\r\n1,1,a\r\n".
    return Utf16(linie.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace

class TestStrumienia : public QObject {
    Q_OBJECT

private slots:
    void swiezeZestawienieDajeLinieWzoru()
    {
        const QByteArray strumien = ArkuszNaStrumien(GenerujArkusz(ArkuszZestawienie, {}));
        // The explicit length of 10 is needed because the literal holds NUL bytes; they are
        // "9,2\r\n" in UTF-16LE.
        QVERIFY(strumien.startsWith(QByteArray("9\0,\0"
                                               "2\0\r\0\n\0",
                                               10)));
        QVERIFY(strumien.endsWith(QByteArray("\r\0\n\0", 4)));

        // The stream ends with CR LF, so splitting leaves one empty element at the end; taking it
        // off checks that the final line is terminated.
        QStringList linie = ZUtf16(strumien).split(QStringLiteral("\r\n"));
        QCOMPARE(linie.takeLast(), QString());
        // Nine width lines follow the "9,2" header, then only the non-empty cells: the headings in
        // row 0 and two cells in row 1.
        const QStringList oczekiwane = {"9,2",       "cw 0,50", "cw 1,300",   "cw 2,140",   "cw 3,70",  "cw 4,140",   "cw 5,70",
                                        "cw 6,140",  "cw 7,64", "cw 8,64",    "0,0,Lp",     "1,0,ETAP", "2,0,KWOTA",  "3,0,MARŻA",
                                        "4,0,NETTO", "5,0,VAT", "6,0,BRUTTO", "7,0,Rodzaj", "8,0,EID",  "1,1,RAZEM:", "7,1,S"};
        QCOMPARE(linie, oczekiwane);
    }

    void tekstKomorkiPoOdczycie_data()
    {
        QTest::addColumn<QString>("zapisany");
        QTest::addColumn<QString>("odczytany");
        // Each row pairs the text written into a cell with what reading the stream back should
        // give.
        QTest::newRow("przecinki zostają w tekście") << "1 234,50, razem"
                                                     << "1 234,50, razem";
        QTest::newRow("polskie litery i twarda spacja") << "Zażółć\u00a0gęślą"
                                                        << "Zażółć\u00a0gęślą";
        QTest::newRow("para zastępcza") << "dach \U0001F3E0"
                                        << "dach \U0001F3E0";
        // A CR LF inside the text is encoded when written, and only the text before it comes back.
        QTest::newRow("CR LF: zostaje pierwsza linia") << "pierwsza\r\ndruga"
                                                       << "pierwsza";
        QTest::newRow("sam LF zostaje") << "a\nb"
                                        << "a\nb";
        QTest::newRow("tabulator bez CR zostaje") << "a\tb"
                                                  << "a\tb";
        QTest::newRow("NUL bez CR zostaje") << QString::fromUtf16(u"a\0b", 3) << QString::fromUtf16(u"a\0b", 3);
        // A NUL is restored only when the text also holds CR LF; the text after the line break is
        // still lost.
        QTest::newRow("NUL przed CR wraca") << QString::fromUtf16(u"a\0b\r\nc", 6) << QString::fromUtf16(u"a\0b", 3);
        QTest::newRow("backspace wraca jako LF") << "a\bb"
                                                 << "a\nb";
    }

    void tekstKomorkiPoOdczycie()
    {
        QFETCH(QString, zapisany);
        QFETCH(QString, odczytany);
        // Cell (1,2) is in the last row, and (2,2) sits after it on the same row, so a problem
        // with the first text would show up in the neighbouring cell.
        Arkusz a(3, 3);
        a.ustaw(1, 2, zapisany);
        a.ustaw(2, 2, QStringLiteral("za"));
        Arkusz b;
        QVERIFY(StrumienNaArkusz(ArkuszNaStrumien(a), b));
        QCOMPARE(b.tekst(1, 2), odczytany);
        QCOMPARE(b.tekst(2, 2), QStringLiteral("za"));
        // saving skips reading back the sheets this says come back unchanged
        QCOMPARE(StrumienOdtwarzaArkusz(a), odczytany == zapisany);
    }

    void linieZLamaniemSaZakodowane()
    {
        Arkusz a(2, 2);
        // The length of 6 is needed because the text holds a NUL.
        a.ustaw(1, 1, QString::fromUtf16(u"a\r\nb\0c", 6));
        const QString tekst = ZUtf16(ArkuszNaStrumien(a));
        // The expected line shows CR written as a tab, LF as a backspace and NUL as 0x01, with a
        // real CR LF ending the line.
        QVERIFY(tekst.contains(QString("1,1,a\t\bb\x01"
                                       "c\r\n")));
    }

    void wygenerowaneArkuszePrzechodzaBezZmian()
    {
        DaneKatalogu dane;
        dane.materialy = {{"Cegła", "Hurt-Bud", Kwota::zJednostek(12345000), "szt"}};
        dane.kosztyStale = {{"Transport", Kwota::zCalkowitej(100), "km", 7, 1}};
        // Covers every sheet number from 1 to LiczbaArkuszy.
        for (int nr = 1; nr <= LiczbaArkuszy; ++nr) {
            const Arkusz a = GenerujArkusz(nr, dane);
            Arkusz b;
            QVERIFY(StrumienNaArkusz(ArkuszNaStrumien(a), b));
            // Writing the read-back sheet again must give the same bytes, which covers widths and
            // all cells; the dimensions are checked separately.
            QCOMPARE(ArkuszNaStrumien(b), ArkuszNaStrumien(a));
            QCOMPARE(b.kolumny(), a.kolumny());
            QCOMPARE(b.wiersze(), a.wiersze());
        }
    }

    void pusteKomorkiNieSaZapisywane()
    {
        Arkusz a(3, 4);
        a.ustaw(2, 3, QStringLiteral("x"));
        a.ustawSzerokosc(1, 123);
        // A width line is written for every column, default 64, but a cell line only for the
        // single non-empty cell.
        QCOMPARE(ZUtf16(ArkuszNaStrumien(a)), QStringLiteral("3,4\r\ncw 0,64\r\ncw 1,123\r\ncw 2,64\r\n2,3,x\r\n"));
    }

    void zasadyOdczytu_data()
    {
        // Every stream here declares 3 columns and 2 rows; the other columns hold the expected
        // cells (1,1) and (2,1) and the width of column 1.
        QTest::addColumn<QByteArray>("strumien");
        QTest::addColumn<QString>("komorka11");
        QTest::addColumn<QString>("komorka21");
        QTest::addColumn<int>("szerokosc1");

        // Reading stops at a line that is neither a width nor a cell line, yet still succeeds; the
        // later "2,1,b" is ignored.
        QTest::newRow("linia bez dwóch przecinków kończy odczyt") << Strumien({"3,2", "1,1,a", "koniec", "2,1,b"}) << "a"
                                                                  << "" << 64;
        QTest::newRow("pusta linia kończy odczyt") << Strumien({"3,2", "1,1,a", "", "2,1,b"}) << "a"
                                                   << "" << 64;
        QTest::newRow("szerokość w dowolnym miejscu") << Strumien({"3,2", "1,1,a", "cw 1,99"}) << "a"
                                                      << "" << 99;
        // The unterminated last line is still read, and text after the second comma keeps its own
        // comma: "b,c".
        QTest::newRow("ostatnia linia bez CR LF") << Utf16("3,2\r\n1,1,a\r\n2,1,b,c") << "a"
                                                  << "b,c" << 64;
        QTest::newRow("pusty tekst komórki") << Strumien({"3,2", "1,1,"}) << ""
                                             << "" << 64;
    }

    void zasadyOdczytu()
    {
        QFETCH(QByteArray, strumien);
        Arkusz a;
        QVERIFY(StrumienNaArkusz(strumien, a));
        QCOMPARE(a.kolumny(), 3);
        QCOMPARE(a.wiersze(), 2);
        QTEST(a.tekst(1, 1), "komorka11");
        QTEST(a.tekst(2, 1), "komorka21");
        QTEST(a.szerokosc(1), "szerokosc1");
    }

    void pustyStrumienZostawiaWyczyszczonyArkusz()
    {
        Arkusz a = GenerujArkusz(ArkuszZestawienie, {});
        // Extra rows and cells are added so the test can check what an empty stream leaves behind.
        a.ustawWiersze(5);
        a.ustaw(0, 3, QStringLiteral("4"));
        a.ustaw(2, 3, QStringLiteral("100,00"));
        // An empty stream succeeds. The sheet shrinks to 2 rows and keeps 9 columns and the row-0
        // headings, while row 1 comes back empty.
        QVERIFY(StrumienNaArkusz(QByteArray(), a));
        QCOMPARE(a.wiersze(), 2);
        QCOMPARE(a.kolumny(), 9);
        QCOMPARE(a.tekst(1, 0), QStringLiteral("ETAP"));
        QCOMPARE(a.tekst(1, 1), QString());
    }

    void zlyStrumien_data()
    {
        QTest::addColumn<QByteArray>("strumien");
        // chopped(1) removes the last byte, leaving an odd byte count.
        QTest::newRow("nieparzysta liczba bajtów") << Strumien({"3,2", "1,1,a"}).chopped(1);
        QTest::newRow("liczba kolumn nie jest liczbą") << Strumien({"x,2"});
        QTest::newRow("liczba wierszy nie jest liczbą") << Strumien({"3,dwa"});
        QTest::newRow("liczba ze znakiem") << Strumien({"-3,2"});
        QTest::newRow("brak przecinka w licznikach") << Strumien({"32"});
        QTest::newRow("tekst bez liczników") << Strumien({"Materiały"});
        // "1,2" and "3,1" fail while "3,2" is read elsewhere, so headers this small are refused.
        QTest::newRow("za mało kolumn") << Strumien({"1,2"});
        QTest::newRow("za mało wierszy") << Strumien({"3,1"});
        QTest::newRow("ogromna liczba wierszy") << Strumien({"3,999999999"});
        QTest::newRow("liczba poza zakresem int") << Strumien({"3,99999999999999999999"});
        QTest::newRow("zbyt wiele kolumn") << Strumien({"100000,2"});
        // Indices are zero-based: with 3 columns and 2 rows, column 3 and row 2 are both out of
        // range.
        QTest::newRow("komórka poza kolumnami") << Strumien({"3,2", "3,1,a"});
        QTest::newRow("komórka poza wierszami") << Strumien({"3,2", "1,2,a"});
        QTest::newRow("kolumna komórki nie jest liczbą") << Strumien({"3,2", "a,1,b"});
        QTest::newRow("szerokość poza kolumnami") << Strumien({"3,2", "cw 3,50"});
        QTest::newRow("szerokość bez przecinka") << Strumien({"3,2", "cw 150"});
        QTest::newRow("szerokość nie jest liczbą") << Strumien({"3,2", "cw 1,szeroka"});
        QTest::newRow("bajty innego formatu") << QByteArray("PK\x03\x04 zip");
    }

    void zlyStrumien()
    {
        QFETCH(QByteArray, strumien);
        Arkusz a;
        QVERIFY(!StrumienNaArkusz(strumien, a));
        // Even after a rejected header such as "3,999999999", the sheet keeps no more than
        // MaksWierszyStrumienia rows.
        QVERIFY(a.wiersze() <= MaksWierszyStrumienia);
    }
};

QTEST_GUILESS_MAIN(TestStrumienia)
#include "tst_strumien.moc"
