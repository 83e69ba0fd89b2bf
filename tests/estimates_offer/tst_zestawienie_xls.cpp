/*
 * Exports the materials summary to XLS twice and reads both files back through LibreOffice: once
 * in full, and once with the labour part emptied. The test checks the cell texts and values, and
 * checks that subtotal cells hold formulas whose recalculated results match the summary's figures.
 * The second file shows that an empty part still gets its subtotal row, summing to 0.
 */
#include "estimates/engine/zestawienie_materialow.h"
#include "estimates/offer/zestawienie_xls.h"
#include "tests/estimates/maly_kosztorys.h"
#include "tests/xls/libreoffice_reader.h"

#include <QTemporaryDir>
#include <QTest>

class TestZestawienieXls : public QObject {
    Q_OBJECT

private slots:
    // LibreOffice reads the lines, recalculates the subtotals and the total to the summary's
    // figures; a part without lines sums to 0.
    void czytanePrzezLibreOffice()
    {
        QTemporaryDir katalog;
        const OpisKosztorysu opis{QStringLiteral("Dom Gąsienica"), 7, {}, {}, QStringLiteral("Jan Kowalski"), {}};
        const QString pelne = katalog.filePath(QStringLiteral("zestawienie.xls"));
        const QString bezRobocizny = katalog.filePath(QStringLiteral("materialy.xls"));
        const ZestawienieMaterialow z = ZestawMaterialy(MalyKosztorys());
        ZestawienieMaterialow samMaterial = z;
        samMaterial.robocizna = {};
        // The total is set to the materials sum so the trimmed summary stays consistent with its
        // own parts.
        samMaterial.razem = samMaterial.materialy.suma;
        QVERIFY(EksportujZestawienieDoXLS(z, opis, pelne));
        QVERIFY(EksportujZestawienieDoXLS(samMaterial, opis, bezRobocizny));
        // Both files are read in one call, and the results come back in the order given.
        const QList<OdsWorkbook> pliki = readWithLibreOffice({pelne, bezRobocizny});

        const OdsSheet &a = pliki[0].sheet(QStringLiteral("Zestawienie"));
        QCOMPARE(a.cell(0, 0).text, QStringLiteral("Zestawienie materiałów i robocizny"));
        QCOMPARE(a.cell(1, 0).text, QStringLiteral("Kosztorys nr 7: Dom Gąsienica"));
        QCOMPARE(a.cell(4, 1).text, QStringLiteral("Materiał / robota"));
        QCOMPARE(a.cell(5, 1).text, QStringLiteral("Materiały"));
        // Alfa Hurt, Beta, Hurtownia Łęg
        QCOMPARE(a.cell(8, 1).text, QStringLiteral("Cement"));
        QCOMPARE(a.cell(8, 6).text, QStringLiteral("Hurtownia Łęg"));
        QCOMPARE(a.cell(8, 3).value, 32.0);
        QCOMPARE(a.cell(8, 4).value, 12.5);
        // Row 8 is the third material, supplied by Hurtownia Łęg: 32 × 12,5 = 400.
        QCOMPARE(a.cell(8, 5).value, 400.0);
        QCOMPARE(a.cell(9, 1).text, QStringLiteral("Razem materiały"));
        QVERIFY(!a.cell(9, 5).formula.isEmpty());
        // The cell holds a formula, and 512 is the value LibreOffice calculated from it.
        QCOMPARE(a.cell(9, 5).value, 512.0);
        QCOMPARE(a.cell(10, 1).text, QStringLiteral("Robocizna"));
        QCOMPARE(a.cell(11, 6).text, QStringLiteral("Ekipa Nowak"));
        QCOMPARE(a.cell(12, 5).value, 150.0);
        QCOMPARE(a.cell(13, 1).text, QStringLiteral("Razem"));
        // 512 + 150 = 662, with no formula error.
        QCOMPARE(a.cell(13, 5).value, 662.0);
        QVERIFY(!a.cell(13, 5).error);

        const OdsSheet &b = pliki[1].sheet(QStringLiteral("Zestawienie"));
        // With no labour lines its subtotal row moves up from 12 to 11 and sums to 0, and the
        // grand total on row 12 is 512 alone.
        QCOMPARE(b.cell(11, 1).text, QStringLiteral("Razem robocizna"));
        QCOMPARE(b.cell(11, 5).value, 0.0);
        QCOMPARE(b.cell(12, 5).value, 512.0);
    }
};

QTEST_GUILESS_MAIN(TestZestawienieXls)
#include "tst_zestawienie_xls.moc"
