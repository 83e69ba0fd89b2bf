/*
 * Tests TFunCData, the codec of the params.cd files. zakodowane encodes a text with a key derived
 * from a password. Podpowiedz stands in for the prompt that decoding calls, answering from a list
 * and counting calls. The tests pin the stored bytes against fixed files and check the layout
 * under the outer mask. That layout is Base64 of "CDF", the key in UTF-16, an end mark 0x03, then
 * the content. They also check the derived keys and that each failed read reports its Blad, asks
 * the expected number of times and keeps or clears Klucz.
 */
#include "util/cp1250.h"
#include "util/kodek_cd.h"

#include <QTest>

namespace {

// Account text with CR LF lines, encoded by most tests.
const QByteArray Konto = QByteArrayLiteral("user_name=SYSDBA\r\npassword=masterkey\r\nlc_ctype=UNICODE_FSS\r\n");

// A prompt that answers from a list and counts how often it was asked.
struct Podpowiedz {
    QStringList odpowiedzi;
    // Counts every call, including those answered with an empty string.
    int pytan = 0;
    TFunCData::PodajHaslo funkcja()
    {
        // Captures this, so the Podpowiedz must outlive the codec holding the function.
        return [this] {
            ++pytan;
            // An empty list answers with an empty string, which the codec takes as a cancelled
            // prompt.
            return odpowiedzi.isEmpty() ? QString() : odpowiedzi.takeFirst();
        };
    }
};

// The outer layer, as the format fixes it: byte i XOR ((i mod 19) + 7). Its own inverse.
QByteArray maska(QByteArray dane)
{
    // Byte 0 is XORed with 7, byte 18 with 25, byte 19 with 7 again.
    for (qsizetype i = 0; i < dane.size(); ++i)
        dane[i] = char(dane[i] ^ char(i % 19 + 7));
    return dane;
}

QByteArray utf16le(const QString &tekst)
{
    // Copies the UTF-16 code units in the host's byte order, two bytes per character.
    return QByteArray(reinterpret_cast<const char *>(tekst.utf16()), tekst.size() * 2);
}

QByteArray zakodowane(const QString &haslo, const QByteArray &tresc = Konto)
{
    TFunCData kodek;
    // Setting Klucz directly skips the prompt; an empty password gives an empty key and an
    // unprotected file.
    kodek.Klucz = TFunCData::WyprowadzKlucz(haslo);
    return kodek.Koduj(tresc);
}

} // namespace

class TestKodekCd : public QObject {
    Q_OBJECT

private slots:
    // Files written by an independent implementation of the format: the stored form must
    // not drift, or the params.cd files on the firm's computers become unreadable.
    void storedFormIsStable_data()
    {
        QTest::addColumn<QString>("haslo");
        QTest::addColumn<QByteArray>("tresc");
        QTest::addColumn<QByteArray>("plik");
        QTest::newRow("no password") << QString() << Konto
                                     << QByteArray::fromHex("56385b4d4a3f5b7455485b74717953624d4c28535f5f444e5d664b41537f507b772658247a2a"
                                                            "4d63595d3a646e3d5d7c727f6778704727537b40466f53385e386d4845284446215f472721"
                                                            "5c555e304d5e3d40404c772c2f");
        QTest::newRow("password with characters beyond Latin-1")
            << QString::fromUtf8("Żółw") << Konto
            << QByteArray::fromHex("56385b4d6d6b4f694e547e534973576e565f4846466e486a4d455b4e5566505255567156596e745c51725a794e626c2354"
                                   "512740764527737c446c316860553a4c6251224064635054606b4841384025493f6a625a485f63457340635528506d4a"
                                   "5150326a594f7f754279225d427d7452724546406d3631");
        QTest::newRow("Windows-1250 content") << QString("ab") << NaCp1250(QString::fromUtf8("user_name=Łukasz\r\n"))
                                              << QByteArray::fromHex("56385b4d6d7b4f444e565c534045575d565d4c464f6e4b784d4c43445f"
                                                                     "7b4b2452466220494b7738314e7c644749634772795e29");
    }
    void storedFormIsStable()
    {
        QFETCH(QString, haslo);
        QFETCH(QByteArray, tresc);
        QFETCH(QByteArray, plik);
        QCOMPARE(zakodowane(haslo, tresc), plik);
        // Nothing random is mixed in: the same input gives the same file again.
        QCOMPARE(zakodowane(haslo, tresc), plik);

        // The prompt can answer the row's password once.
        Podpowiedz podpowiedz{{haslo}};
        TFunCData kodek(podpowiedz.funkcja());
        // Decoding must return the content, set no error and leave Klucz as that password's key.
        QCOMPARE(kodek.Dekoduj(plik), std::optional(tresc));
        QCOMPARE(kodek.blad(), TFunCData::Blad::Brak);
        QCOMPARE(kodek.Klucz, TFunCData::WyprowadzKlucz(haslo));
        // Only a protected file asks for its password.
        QCOMPARE(podpowiedz.pytan, haslo.isEmpty() ? 0 : 1);
    }

    void headerIsCdfKeyThenEndMark()
    {
        // Unprotected: after unmasking and Base64 decoding, "CDF" is followed directly by the end
        // mark and the content.
        QCOMPARE(QByteArray::fromBase64(maska(zakodowane({}))), "CDF\x03" + Konto);
        // 3 + 8 + 1 covers "CDF", eight bytes of UTF-16 key and the end mark, so the key of "x"
        // has four characters.
        QCOMPARE(QByteArray::fromBase64(maska(zakodowane("x"))).left(3 + 8 + 1), "CDF" + utf16le(TFunCData::WyprowadzKlucz("x")) + "\x03");
    }

    void keyDerivation_data()
    {
        QTest::addColumn<QString>("haslo");
        QTest::addColumn<QString>("klucz");
        // An empty password gives an empty key.
        QTest::newRow("empty password, empty key") << QString() << QString();
        QTest::newRow("ascii") << "ab" << QString::fromLatin1("\x7fISIJE\x1a,");
        QTest::newRow("Latin-1 and beyond") << QString::fromUtf8("Żółw") << QString::fromLatin1("~`:fqd6Zu\x13@(");
    }
    void keyDerivation()
    {
        QFETCH(QString, haslo);
        QFETCH(QString, klucz);
        QCOMPARE(TFunCData::WyprowadzKlucz(haslo), klucz);
    }

    // A key character 0x03 would read as the end of an empty key; others outside ASCII
    // would depend on the code page.
    void keyCharactersStayWithinAscii()
    {
        // Short, Polish, CJK, long and control-character passwords; every key character must lie
        // in 8..127.
        for (const QString &haslo : {QString("a"), QString("hasło"), QString::fromUtf8("字字字"), QString(200, u'~'), QString(37, u'\x01')})
            for (QChar z : TFunCData::WyprowadzKlucz(haslo))
                QVERIFY2(z.unicode() >= 8 && z.unicode() < 128, qPrintable(haslo));
    }

    void protectedFileStaysProtectedWhenRewritten()
    {
        const QByteArray plik = zakodowane("tajne");
        Podpowiedz podpowiedz{{"tajne"}};
        TFunCData kodek(podpowiedz.funkcja());
        // After a successful read Klucz holds the file's key, so rewriting the same content gives
        // the same bytes.
        QVERIFY(kodek.Dekoduj(plik));
        QCOMPARE(kodek.Koduj(Konto), plik);
    }

    void failedReads_data()
    {
        QTest::addColumn<QByteArray>("plik");
        QTest::addColumn<QStringList>("hasla"); // the prompt's answers
        QTest::addColumn<int>("blad");
        QTest::addColumn<bool>("kluczZostaje");
        QTest::addColumn<int>("pytan");
        // kluczZostaje says whether a failure keeps the key set before reading; a rejected
        // password clears it.
        const int format = int(TFunCData::Blad::BlednyFormat);
        // Format errors are found before any prompt, so these rows expect zero questions.
        QTest::newRow("empty file") << QByteArray() << QStringList() << format << true << 0;
        // A well-formed file with empty content still counts as a bad format.
        QTest::newRow("empty content") << zakodowane({}, {}) << QStringList() << format << true << 0;
        QTest::newRow("truncated") << zakodowane({}).left(5) << QStringList() << format << true << 0;
        QTest::newRow("not Base64") << QByteArray("\xff\xfe\x00\x01 !!**", 10) << QStringList() << format << true << 0;
        QTest::newRow("another program's file") << QByteArray("[FB]\r\nHost=localhost\r\n") << QStringList() << format << true << 0;
        QTest::newRow("wrong password") << zakodowane("tajne") << QStringList{"jawne"} << int(TFunCData::Blad::BledneHaslo) << false << 1;
        // A prefix of the right password must not pass.
        QTest::newRow("password that is a prefix")
            << zakodowane("tajne") << QStringList{"taj"} << int(TFunCData::Blad::BledneHaslo) << false << 1;
        // No answers make the prompt return empty, read as cancel: BezHasla and the key kept.
        QTest::newRow("prompt cancelled") << zakodowane("tajne") << QStringList() << int(TFunCData::Blad::BezHasla) << true << 1;
        // left(12) cuts the text inside the key block; once a password is given this reads as a
        // wrong password, not a bad format.
        QTest::newRow("key block cut short") << zakodowane("x", {}).left(12) << QStringList{"x"} << int(TFunCData::Blad::BledneHaslo)
                                             << false << 1;
        // A correct key followed by "?" instead of the end mark, masked as a real file would be.
        const QByteArray bezZnacznika = "CDF" + utf16le(TFunCData::WyprowadzKlucz("x")) + "?" + Konto;
        QTest::newRow("key without its end mark")
            << maska(bezZnacznika.toBase64()) << QStringList{"x"} << int(TFunCData::Blad::BledneHaslo) << false << 1;
    }
    void failedReads()
    {
        QFETCH(QByteArray, plik);
        QFETCH(QStringList, hasla);
        QFETCH(int, blad);
        QFETCH(bool, kluczZostaje);
        QFETCH(int, pytan);
        Podpowiedz podpowiedz{hasla};
        TFunCData kodek(podpowiedz.funkcja());
        // A key from an earlier file, to show whether the failure keeps or clears it.
        const QString poprzedni = TFunCData::WyprowadzKlucz("poprzednie");
        kodek.Klucz = poprzedni;

        QCOMPARE(kodek.Dekoduj(plik), std::nullopt);
        QCOMPARE(int(kodek.blad()), blad);
        QCOMPARE(podpowiedz.pytan, pytan);
        QCOMPARE(kodek.Klucz, kluczZostaje ? poprzedni : QString());
    }

    void wrongPasswordLeavesTheNextFileUnprotected()
    {
        Podpowiedz podpowiedz{{"jawne"}};
        TFunCData kodek(podpowiedz.funkcja());
        // The wrong password leaves Klucz empty, so the next Koduj writes an unprotected file that
        // a codec without a prompt can read.
        QVERIFY(!kodek.Dekoduj(zakodowane("tajne")));
        TFunCData czytelnik; // no prompt: an unprotected file never asks
        QCOMPARE(czytelnik.Dekoduj(kodek.Koduj(Konto)), std::optional(Konto));
    }

    void messages()
    {
        QCOMPARE(TekstBledu(TFunCData::Blad::BlednyFormat), QString("Błędny format pliku."));
        QCOMPARE(TekstBledu(TFunCData::Blad::BledneHaslo), QString("Błędne hasło."));
        // A cancelled prompt has no message.
        QCOMPARE(TekstBledu(TFunCData::Blad::BezHasla), QString());
    }
};

QTEST_GUILESS_MAIN(TestKodekCd)
#include "tst_kodek_cd.moc"
