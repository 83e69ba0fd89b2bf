/*
 * Table-driven tests for small text helpers: the password digest SkrotHasla, conversions between
 * one-letter codes and their labels, the status list, folder path normalisation, date formatting,
 * and the printf-like FormatujOpis. Each _data slot fills rows that the slot of the same name
 * reads back with QFETCH and compares against one expected value.
 */
#include "util/formaty.h"
#include "util/haslo.h"
#include "util/kody.h"

#include <QTest>

class TestTeksty : public QObject {
    Q_OBJECT

private slots:
    void skrotHasla_data()
    {
        QTest::addColumn<QString>("haslo");
        QTest::addColumn<QString>("skrot");
        QTest::newRow("empty") << ""
                               << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("ascii") << "admin"
                               << "21232f297a57a5a743894a0e4a801fc3";
        // The row names say the text is encoded as Windows-1250 before hashing, with a character
        // missing from that code page turned into "?". So these digests are not the digests of the
        // UTF-8 bytes.
        QTest::newRow("polish letters as Windows-1250") << QString::fromUtf8("zażółć gęślą jaźń") << "441592391f279bed8bcfbe1da8d421e7";
        QTest::newRow("euro sign") << QString::fromUtf8("a€b") << "06a26156ccc45a9d9271564ea4acc53a";
        QTest::newRow("missing character becomes ?") << QString::fromUtf8("a字") << "771d1f0f5e79495265522d3392ffbadb";
    }
    void skrotHasla()
    {
        QFETCH(QString, haslo);
        QFETCH(QString, skrot);
        QCOMPARE(SkrotHasla(haslo), skrot);
    }

    void kody_data()
    {
        QTest::addColumn<QString>("funkcja");
        QTest::addColumn<QString>("wejscie");
        QTest::addColumn<QString>("wynik");
        // Labels follow the dictionary's order, not the order of the input, so "MS" gives Szef
        // before Manager. Labels are joined with ", ".
        QTest::newRow("roles in dictionary order") << "role"
                                                   << "MS"
                                                   << "Szef, Manager";
        QTest::newRow("all roles") << "role"
                                   << "MAS"
                                   << "Admin, Szef, Manager";
        QTest::newRow("no roles") << "role"
                                  << ""
                                  << "";
        // Letters that are not roles are dropped without error, so "XSZ" gives only Szef.
        QTest::newRow("unknown letters ignored") << "role"
                                                 << "XSZ"
                                                 << "Szef";
        QTest::newRow("status W") << "status"
                                  << "W"
                                  << "Wykonane";
        QTest::newRow("unknown status") << "status"
                                        << "X"
                                        << "";
        QTest::newRow("material") << "typ"
                                  << "M" << QString::fromUtf8("Materiał");
        QTest::newRow("work") << "typ"
                              << "R"
                              << "Robota";
        QTest::newRow("unknown type") << "typ"
                                      << "Q"
                                      << "???";
        QTest::newRow("text to code") << "kod"
                                      << "Anulowane"
                                      << "A";
        // TekstNaKod maps a label back to its code, and returns the input unchanged when the
        // dictionary has no such label.
        QTest::newRow("unknown text stays") << "kod"
                                            << "Inne"
                                            << "Inne";
    }
    void kody()
    {
        QFETCH(QString, funkcja);
        QFETCH(QString, wejscie);
        QFETCH(QString, wynik);
        // Any funkcja value other than role, status or typ goes to TekstNaKod with the status
        // dictionary.
        const QString r = funkcja == "role"     ? RoleNaTekst(wejscie)
                          : funkcja == "status" ? StatusNaTekst(wejscie)
                          : funkcja == "typ"    ? TypMRNaTekst(wejscie)
                                                : TekstNaKod(SlownikStatusow(), wejscie);
        QCOMPARE(r, wynik);
    }

    // The order of the list is part of the result, so the comparison also checks the order.
    void listaStatusow() { QCOMPARE(ListaStatusow(), (QStringList{"Nowe", "Wykonane", "Anulowane"})); }

    void normalizujKatalog_data()
    {
        QTest::addColumn<QString>("sciezka");
        QTest::addColumn<QString>("wynik");
        QTest::newRow("trailing separator added") << "/home/x"
                                                  << "/home/x/";
        QTest::newRow("kept") << "/home/x/"
                              << "/home/x/";
        // Backslashes become forward slashes before the separator is appended.
        QTest::newRow("backslashes") << "C:\\Dane"
                                     << "C:/Dane/";
        QTest::newRow("trimmed") << "  /tmp  "
                                 << "/tmp/";
        // Text of only spaces trims to empty and gets no separator, so an empty folder never turns
        // into "/".
        QTest::newRow("empty stays empty") << "   "
                                           << "";
    }
    void normalizujKatalog()
    {
        QFETCH(QString, sciezka);
        QFETCH(QString, wynik);
        QCOMPARE(NormalizujKatalog(sciezka), wynik);
    }

    void dataNaTekst()
    {
        QCOMPARE(DataNaTekst(QDate(2024, 3, 5)), QString("05.03.2024"));
        // An invalid date gives an empty string and not a placeholder.
        QCOMPARE(DataNaTekst(QDate()), QString());
    }

    void formatujOpis()
    {
        // A null QString passed for %s prints nothing.
        QCOMPARE(FormatujOpis("ZlecID=%s", QString()), QString("ZlecID="));
        QCOMPARE(FormatujOpis("ZlecID=%s, Arkusz=%d", QString("12"), 3), QString("ZlecID=12, Arkusz=3"));
        QCOMPARE(FormatujOpis("Tabela '%s', Pole '%s'\n", "KLIENCI", QString::fromUtf8("NAZWĘ")),
                 QString::fromUtf8("Tabela 'KLIENCI', Pole 'NAZWĘ'\n"));
        QCOMPARE(FormatujOpis("%02d.  %s", 7, QString::fromUtf8("Ściany")), QString::fromUtf8("07.  Ściany"));
        // Width and the left-align flag work as in printf: %5s pads "ab" on the left to 5
        // characters, %-4d pads 12 on the right to 4, and %% gives one percent sign.
        QCOMPARE(FormatujOpis("%5s|%-4d|%%", "ab", 12), QString("   ab|12  |%"));
        // The text "(null)" is removed from the result, whether it comes from the format or from
        // an argument, leaving "ab".
        QCOMPARE(FormatujOpis("a(null)b%s", QString("(null)")), QString("ab"));
        // A %s with no argument left expands to nothing, while both spaces around it stay.
        QCOMPARE(FormatujOpis("missing %s argument"), QString("missing  argument"));
    }
};

QTEST_APPLESS_MAIN(TestTeksty)
#include "tst_teksty.moc"
