/*
 * Serialises small workbooks with workbookStream and checks the bytes record by record, without
 * any outside reader. records splits the stream by each record's four-byte header, and
 * recordsWithId filters the result. SharedStringTable walks the SST and its CONTINUE records under
 * strict rules and stops at the first rule broken. Other tests check sheet offsets, how many
 * format records are written and how merged ranges are split. They also check which numbers RK
 * encoding accepts, decoding each back with decodeRk, and how Palette assigns colours to slots.
 */
#include "xls/error.h"
#include "xls/palette.h"
#include "xls/rk_number.h"
#include "xls/workbook.h"
#include "xls/workbook_stream.h"

#include <QtTest>
#include <cstring>
#include <optional>

using namespace xls;

namespace {

// Ids that tests search for; each is the little-endian value in a record's first two bytes.
enum RecordId : quint16 {
    BofId = 0x0809,
    FontId = 0x0031,
    FormatId = 0x041E,
    XfId = 0x00E0,
    BoundSheetId = 0x0085,
    SstId = 0x00FC,
    ContinueId = 0x003C,
    ExtSstId = 0x00FF,
    MergedCellsId = 0x00E5,
};
// The largest data size of one record; sharedStringsAtRecordEnds checks every record against it
// and sizes its filler from it.
constexpr int MaxRecordData = 8224;

// Little-endian read: bytes 0x09 then 0x08 give 0x0809, BofId. Callers must keep at + 1 inside
// data.
quint16 u16(const QByteArray &data, qsizetype at)
{
    return quint16(quint8(data[at]) | quint8(data[at + 1]) << 8);
}

// The low 16 bits come first, as in every multi-byte value of the stream.
quint32 u32(const QByteArray &data, qsizetype at)
{
    return u16(data, at) | quint32(u16(data, at + 2)) << 16;
}

struct Record {
    quint16 id;
    qsizetype position; // of the record's header in the stream
    QByteArray data;
};

// Each record is a 2-byte id, a 2-byte data length and that many data bytes. The walk stops once
// fewer than four bytes remain, and a length running past the end keeps only the bytes present,
// because mid clips.
QList<Record> records(const QByteArray &stream)
{
    QList<Record> list;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 length = u16(stream, at + 2);
        list.append({u16(stream, at), at, stream.mid(at + 4, length)});
        at += 4 + length;
    }
    return list;
}

// Keeps the records in stream order, which the tests rely on when they index the result.
QList<Record> recordsWithId(const QList<Record> &all, quint16 id)
{
    QList<Record> found;
    for (const Record &r : all) {
        if (r.id == id)
            found.append(r);
    }
    return found;
}

// Where a string's header starts: streamPosition counts from the start of the stream, and
// offsetInRecord from its record's header, so it includes the 4 header bytes.
// extSstPointsAtStrings compares both with EXTSST entries.
struct StringStart {
    quint32 streamPosition;
    quint16 offsetInRecord;
};

// Reads the shared string table as a strict reader would; `breach` names the first rule broken.
struct SharedStringTable {
    QStringList strings;
    QList<StringStart> starts;
    std::optional<Record> extSst;
    QString breach;

    // Takes the first SST and only the CONTINUE records directly after it; an EXTSST is picked up
    // only if it follows the last of them. Without an SST, breach is set and strings stays empty.
    explicit SharedStringTable(const QList<Record> &all)
    {
        qsizetype first = 0;
        while (first < all.size() && all[first].id != SstId)
            ++first;
        if (first == all.size()) {
            breach = QStringLiteral("no SST record");
            return;
        }
        QList<Record> chunks = {all[first]};
        qsizetype next = first + 1;
        for (; next < all.size() && all[next].id == ContinueId; ++next)
            chunks.append(all[next]);
        if (next < all.size() && all[next].id == ExtSstId)
            extSst = all[next];
        read(chunks);
    }

private:
    // Only the unique-string count at offset 4 is used, and the strings start at offset 8. The
    // data lambda captures chunk by reference, so it always returns the current record as chunk
    // advances.
    void read(const QList<Record> &chunks)
    {
        int chunk = 0;
        qsizetype at = 8;
        const quint32 unique = u32(chunks[0].data, 4);
        const auto data = [&]() -> const QByteArray & { return chunks[chunk].data; };
        for (quint32 s = 0; s < unique && breach.isEmpty(); ++s) {
            // A string may start at the very beginning of the next CONTINUE, with no flags byte
            // before it. Moving on only at the exact end of a record leaves any stray bytes to be
            // reported as a split header.
            if (at == data().size() && chunk + 1 < chunks.size()) {
                ++chunk;
                at = 0;
            }
            // The 2-byte length and the flags byte must lie in one record.
            if (data().size() - at < 3) {
                breach = QStringLiteral("the header of string %1 is split").arg(s);
                return;
            }
            starts.append({quint32(chunks[chunk].position + 4 + at), quint16(4 + at)});
            const quint16 length = u16(data(), at);
            // Only bit 0 of the flags is read; when set, characters take two bytes.
            quint8 flags = quint8(data()[at + 2]);
            at += 3;
            // A non-empty string whose header ends exactly at its record's end is refused, because
            // its first character must share the header's record.
            if (length > 0 && at == data().size()) {
                breach = QStringLiteral("string %1 parts from its first character").arg(s);
                return;
            }
            QString text;
            while (text.size() < length) {
                if (at == data().size()) {
                    if (++chunk == chunks.size()) {
                        breach = QStringLiteral("string %1 runs past the table").arg(s);
                        return;
                    }
                    // A string carried into a new record starts that record with its own flags
                    // byte, so the character width may change between parts; reading resumes after
                    // that byte.
                    flags = quint8(data()[0]);
                    at = 1;
                }
                const int size = flags & 1 ? 2 : 1;
                // The count of whole characters of the current width left in this record, capped
                // by what the string still needs.
                const qsizetype n = std::min<qsizetype>(length - text.size(), (data().size() - at) / size);
                for (qsizetype i = 0; i < n; ++i, at += size)
                    text += QChar(size == 2 ? u16(data(), at) : quint8(data()[at]));
                // Leftover bytes too few for a whole character mean a two-byte character was
                // split. For example, with 5 bytes left and two-byte characters, n is 2, at moves
                // 4 bytes and 1 byte stays.
                if (text.size() < length && at != data().size()) {
                    breach = QStringLiteral("a record ends inside a character of string %1").arg(s);
                    return;
                }
            }
            strings.append(text);
        }
        // The announced strings must use up every chunk and every byte of the last one.
        if (breach.isEmpty() && (chunk != chunks.size() - 1 || at != data().size()))
            breach = QStringLiteral("bytes follow the last string");
    }
};

// Texts go down column A of one sheet from row 0, so cell order is text order.
QByteArray streamOfTexts(const QStringList &texts)
{
    Workbook workbook;
    Worksheet &sheet = workbook.addSheet(QStringLiteral("Teksty"));
    for (int i = 0; i < texts.size(); ++i)
        sheet.setText(i, 0, texts[i]);
    return workbookStream(workbook);
}

// RK as readers decode it.
double decodeRk(quint32 rk)
{
    double value;
    // Bit 1 set means the upper 30 bits are a signed whole number shifted down with its sign: -7
    // stored as -26 (-7 << 2 | 2) gives -7 back. Otherwise they are the high 32 bits of a double
    // whose low 32 bits are zero. Bit 0 divides by 100 in both cases, so 4939, with both bits set,
    // decodes to 1234 and then 12.34.
    if (rk & 2) {
        value = qint32(rk) >> 2;
    } else {
        const quint64 bits = quint64(rk & ~3u) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 1 ? value / 100 : value;
}

} // namespace

class RecordsTest : public QObject {
    Q_OBJECT

private slots:
    void sharedStringsAtRecordEnds_data();
    void sharedStringsAtRecordEnds();
    void extSstPointsAtStrings();
    void sheetOffsets();
    void valueAndFormatAreSetApart();
    void formatsWrittenOnce();
    void mergedCellsSplit();
    void rkNumbers_data();
    void rkNumbers();
    void paletteKeepsStandardColours();
    void paletteTakesFreeSlotsFromTheEnd();
    void paletteRefusesTooManyColours();
};

void RecordsTest::sharedStringsAtRecordEnds_data()
{
    // A one-byte filler leaves `room` bytes in the SST record (8 bytes of counts, 3 of header)
    // before the next string starts.
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("next");
    const QString latin = QStringLiteral("Beton klasy C20/25");
    const QString polish = QStringLiteral("Żwir łamany, ściółka");
    // Rooms 0 to 7 put the next string's start at each position near the end of a full record, for
    // both character widths.
    for (int room : {0, 1, 2, 3, 4, 5, 6, 7}) {
        QTest::addRow("%d bytes left, one-byte characters", room) << room << latin;
        QTest::addRow("%d bytes left, two-byte characters", room) << room << polish;
    }
    // These strings span several CONTINUE records: 16000 two-byte characters (32000 bytes) and
    // 27000 one-byte characters.
    QTest::newRow("long two-byte string") << 5 << polish.repeated(800);
    QTest::newRow("long one-byte string") << 4 << latin.repeated(1500);
}

void RecordsTest::sharedStringsAtRecordEnds()
{
    QFETCH(int, room);
    QFETCH(QString, next);
    // For room 0 the filler is 8213 characters: 8 + 3 + 8213 = 8224, so the SST is exactly full
    // and next has to start in a CONTINUE.
    const QString filler(MaxRecordData - 8 - 3 - room, u'x');
    // The two short strings after next check that reading stays in step once next has been split.
    const QStringList texts = {filler, next, QStringLiteral("ąę"), QStringLiteral("koniec")};
    const QList<Record> all = records(streamOfTexts(texts));
    for (const Record &r : all)
        QVERIFY(r.data.size() <= MaxRecordData);
    const SharedStringTable table(all);
    QVERIFY2(table.breach.isEmpty(), qPrintable(table.breach));
    // Equality also requires the table to hold exactly these four strings, in cell order.
    QCOMPARE(table.strings, texts);
}

void RecordsTest::extSstPointsAtStrings()
{
    QStringList texts;
    // The dash is outside Latin-1 and the repeated letter varies the lengths, so the 2500 strings
    // fill several records.
    for (int i = 0; i < 2500; ++i)
        texts.append(QStringLiteral("Pozycja %1 – %2").arg(i).arg(QStringLiteral("ś").repeated(i % 40)));
    const SharedStringTable table(records(streamOfTexts(texts)));
    QVERIFY2(table.breach.isEmpty(), qPrintable(table.breach));
    QCOMPARE(table.strings, texts);
    QVERIFY(table.extSst.has_value());
    const QByteArray &ext = table.extSst->data;
    // EXTSST holds the count of strings per bucket, then one 8-byte entry per bucket: a u32 stream
    // position of the bucket's first string and a u16 offset within its record. The last two bytes
    // of each entry are not checked.
    const int perBucket = u16(ext, 0);
    QVERIFY(perBucket >= 8);
    const int buckets = int((ext.size() - 2) / 8);
    // There is one bucket per started group of perBucket strings: with 8 per bucket, 2500 strings
    // give (2500 + 7) / 8 = 313 buckets.
    QCOMPARE(buckets, (texts.size() + perBucket - 1) / perBucket);
    for (int b = 0; b < buckets; ++b) {
        // Entry b must point at string b * perBucket, exactly where the walk of the table saw that
        // string's header start.
        const StringStart &start = table.starts[b * perBucket];
        QCOMPARE(u32(ext, 2 + 8 * b), start.streamPosition);
        QCOMPARE(u16(ext, 6 + 8 * b), start.offsetInRecord);
    }
}

void RecordsTest::sheetOffsets()
{
    Workbook workbook;
    const QStringList names = {QStringLiteral("Kosztorys"), QStringLiteral("Zestawienie etapów"), QStringLiteral("Puste")};
    for (const QString &name : names)
        workbook.addSheet(name);
    workbook.sheet(0).setText(0, 0, QStringLiteral("Etap"));
    workbook.sheet(1).setNumber(3, 2, 5);
    const QByteArray stream = workbookStream(workbook);
    const QList<Record> all = records(stream);
    // BOUNDSHEET data starts with the u32 stream offset of its sheet's BOF. Byte 6 is the name
    // length in characters, bit 0 of byte 7 marks two-byte names, and the name starts at byte 8.
    // The sheet without cells must still get its own BOF.
    const QList<Record> sheets = recordsWithId(all, BoundSheetId);
    QCOMPARE(sheets.size(), names.size());
    for (int i = 0; i < sheets.size(); ++i) {
        const quint32 offset = u32(sheets[i].data, 0);
        // The offset must land exactly on a record header, not merely inside the stream.
        const auto bof = std::find_if(all.begin(), all.end(), [offset](const Record &r) { return r.position == offset; });
        QVERIFY(bof != all.end());
        QCOMPARE(bof->id, quint16(BofId));
        QCOMPARE(u16(bof->data, 2), quint16(0x0010)); // a worksheet
        const int length = quint8(sheets[i].data[6]);
        const bool twoBytes = sheets[i].data[7] & 1;
        const QByteArray raw = sheets[i].data.mid(8);
        const QString name = twoBytes ? QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData()), length)
                                      : QString::fromLatin1(raw.left(length));
        QCOMPARE(name, names[i]);
    }
}

void RecordsTest::valueAndFormatAreSetApart()
{
    Workbook workbook;
    Worksheet &sheet = workbook.addSheet(QStringLiteral("Kosztorys"));
    CellFormat amount;
    amount.numberFormat = QStringLiteral("0.00");
    // The format is set before any value, so the number written next must leave it in place.
    sheet.setFormat(0, 0, amount);
    sheet.setNumber(0, 0, 5);
    QCOMPARE(sheet.cell(0, 0)->format, amount);
    sheet.setText(0, 0, QString()); // an empty text blanks the cell, its format stays
    QVERIFY(std::holds_alternative<std::monostate>(sheet.cell(0, 0)->value));
    QCOMPARE(sheet.cell(0, 0)->format, amount);
    sheet.setFormula(0, 1, QStringLiteral("=A1"), 0);
    sheet.setFormat(0, 1, amount);
    QCOMPARE(std::get<Formula>(sheet.cell(0, 1)->value).text, QStringLiteral("=A1"));
    // A cell never touched stays absent rather than existing empty.
    QCOMPARE(sheet.cell(1, 1), nullptr);
}

void RecordsTest::formatsWrittenOnce()
{
    Workbook workbook;
    Worksheet &sheet = workbook.addSheet(QStringLiteral("Kosztorys"));
    CellFormat amount;
    amount.numberFormat = QStringLiteral("#\u00A0##0.00");
    CellFormat boldAmount = amount;
    boldAmount.font.bold = true;
    CellFormat filled = amount;
    filled.fill = Rgb::fromHex(0xFFFFCC);
    // 300 rows reuse three formats beside an unformatted text column, so no record count may grow
    // with the rows.
    for (int row = 0; row < 300; ++row) {
        sheet.setNumber(row, 0, row);
        sheet.setFormat(row, 0, amount);
        sheet.setFormat(row, 1, boldAmount);
        sheet.setFormat(row, 2, filled);
        sheet.setText(row, 3, QStringLiteral("bez formatu"));
    }
    const QList<Record> all = records(workbookStream(workbook));
    QCOMPARE(recordsWithId(all, XfId).size(), 16 + 3); // the 16 every file has, three of ours
    QCOMPARE(recordsWithId(all, FontId).size(), 2);    // Arial and bold Arial
    // The three formats share one number format string, which is written once.
    QCOMPARE(recordsWithId(all, FormatId).size(), 1);
}

void RecordsTest::mergedCellsSplit()
{
    Workbook workbook;
    Worksheet &sheet = workbook.addSheet(QStringLiteral("Kosztorys"));
    for (int row = 0; row < 1500; ++row)
        sheet.merge({row, 0, row, 2});
    const QList<Record> merged = recordsWithId(records(workbookStream(workbook)), MergedCellsId);
    // A MERGEDCELLS record holds a u16 count, then 8 bytes per range with the first row at its
    // start. The 1500 ranges must be split 1026 + 474 across two records, in the order they were
    // merged.
    QCOMPARE(merged.size(), 2);
    QCOMPARE(u16(merged[0].data, 0), quint16(1026));
    QCOMPARE(u16(merged[1].data, 0), quint16(474));
    QCOMPARE(u16(merged[1].data, 2 + 8 * 473), quint16(1499)); // first row of the last range
}

void RecordsTest::rkNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fits");
    QTest::newRow("zero") << 0.0 << true;
    QTest::newRow("whole") << 1.0 << true;
    QTest::newRow("negative whole") << -7.0 << true;
    QTest::newRow("largest 30-bit whole") << 536870911.0 << true;
    QTest::newRow("smallest 30-bit whole") << -536870912.0 << true;
    // 536870912 is one past the largest 30-bit whole number, so it can fit only in the double
    // form; as a power of two, its low 32 bits are zero.
    QTest::newRow("2^29 as a double") << 536870912.0 << true;
    QTest::newRow("hundredths") << 12.34 << true;
    QTest::newRow("negative hundredth") << -0.01 << true;
    QTest::newRow("eighth") << 0.125 << true;
    // 1.234 × 100 is not whole, and its double needs low bits, so neither form fits.
    QTest::newRow("thousandths") << 1.234 << false;
    QTest::newRow("amount with fraction of a grosz") << 1234567.891 << false;
    // 5368709.13 × 100 = 536870913, one past the 30-bit range.
    QTest::newRow("hundredths beyond 30 bits") << 5368709.13 << false;
    QTest::newRow("huge") << 1e300 << false;
    QTest::newRow("not a number") << qQNaN() << false;
}

void RecordsTest::rkNumbers()
{
    QFETCH(double, value);
    QFETCH(bool, fits);
    // Every value that rkNumber accepts must decode back to itself through decodeRk.
    const std::optional<quint32> rk = rkNumber(value);
    QCOMPARE(rk.has_value(), fits);
    if (rk)
        QCOMPARE(decodeRk(*rk), value);
}

void RecordsTest::paletteKeepsStandardColours()
{
    const Palette palette({standardPaletteColour(15), standardPaletteColour(16), Rgb::fromHex(0xFFCC99), Rgb::fromHex(0xCCFFCC),
                           Rgb::fromHex(0xFFFFCC), Rgb::fromHex(0xCCFFFF)});
    // All six colours are in the standard palette, so no slot is replaced.
    QVERIFY(palette.isStandard());
    // Standard colour n sits at index n + 7.
    QCOMPARE(palette.index(standardPaletteColour(15)), quint16(22));
    QCOMPARE(palette.index(standardPaletteColour(16)), quint16(23));
    QCOMPARE(standardPaletteColour(15), Rgb::fromHex(0xC0C0C0));
    QCOMPARE(standardPaletteColour(16), Rgb::fromHex(0x808080));
    // By the rule above, index 47 holds standard colour 40.
    QCOMPARE(palette.index(Rgb::fromHex(0xFFCC99)), quint16(47));
}

void RecordsTest::paletteTakesFreeSlotsFromTheEnd()
{
    const Rgb lastStandard = standardPaletteColour(56);
    const Palette palette({Rgb::fromHex(0x123456), lastStandard, Rgb::fromHex(0x654321)});
    QVERIFY(!palette.isStandard());
    // lastStandard keeps slot 63, so the first custom colour takes the next free slot from the
    // end, 62, and the second takes 61.
    QCOMPARE(palette.index(lastStandard), quint16(63));
    QCOMPARE(palette.index(Rgb::fromHex(0x123456)), quint16(62));
    QCOMPARE(palette.index(Rgb::fromHex(0x654321)), quint16(61));
    // entries() starts at index 8, so slot 62 is entries()[54], and untouched slot 22 still holds
    // standard colour 15.
    QCOMPARE(palette.entries()[62 - 8], Rgb::fromHex(0x123456));
    QCOMPARE(palette.entries()[15 - 1 + 0], standardPaletteColour(15));
}

void RecordsTest::paletteRefusesTooManyColours()
{
    QList<Rgb> colours;
    // Red and blue equal i and green is one more, so all 56 colours differ.
    for (quint32 i = 0; i < 56; ++i)
        colours.append(Rgb::fromHex(0x010101 * i + 0x000100));
    Palette{colours};
    colours.append(Rgb::fromHex(0xABCDEF));
    // 56 custom colours are accepted, one for each replaceable slot; the 57th has nowhere to go,
    // so Palette throws Error.
    QVERIFY_THROWS_EXCEPTION(Error, Palette{colours});
}

QTEST_GUILESS_MAIN(RecordsTest)
#include "tst_xls_records.moc"
