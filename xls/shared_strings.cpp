/*
 * Collects the distinct texts of string cells and writes them as one SST record, continued in
 * CONTINUE records when full, followed by an EXTSST index into it. add counts every use and
 * returns the existing index for a repeat. write must follow all adds, since it fixes the totals
 * and the bucket positions.
 */
#include "xls/shared_strings.h"

#include "xls/biff_stream.h"

#include <algorithm>
#include <vector>

namespace xls {

namespace {

enum RecordId : quint16 { SstId = 0x00FC, ContinueId = 0x003C, ExtSstId = 0x00FF };

constexpr int RecordHeaderSize = 4;
constexpr int StringHeaderSize = 3; // character count and flags

// EXTSST points readers at every n-th string, n at least 8, in at most about 128 buckets.
int stringsPerBucket(qsizetype count)
{
    // Example: 2000 strings give max(8, 15 + 1) = 16 per bucket, so 125 buckets.
    return std::max(8, int(count / 128) + 1);
}

struct Bucket {
    quint32 streamPosition;
    quint16 offsetInRecord;
};

void continueRecord(BiffStream &out)
{
    out.endRecord();
    out.beginRecord(ContinueId);
}

} // namespace

quint32 SharedStrings::add(const QString &text)
{
    ++m_uses;
    const auto found = m_indices.constFind(text);
    if (found != m_indices.constEnd())
        return *found;
    const quint32 index = quint32(m_strings.size());
    m_indices.insert(text, index);
    m_strings.append(text);
    return index;
}

void SharedStrings::write(BiffStream &out) const
{
    const int perBucket = stringsPerBucket(m_strings.size());
    std::vector<Bucket> buckets;

    out.beginRecord(SstId);
    // The first count includes repeated uses; the second counts distinct strings.
    out.u32(m_uses);
    out.u32(quint32(m_strings.size()));
    for (qsizetype i = 0; i < m_strings.size(); ++i) {
        const QString &text = m_strings[i];
        const bool compressed = fitsInOneByte(text);
        const int characterSize = compressed ? 1 : 2;
        // A string's header never parts from its first character.
        if (out.recordSize() + StringHeaderSize + characterSize > BiffStream::MaxRecordData)
            continueRecord(out);
        if (i % perBucket == 0)
            buckets.push_back({quint32(out.size()), quint16(RecordHeaderSize + out.recordSize())});
        out.u16(quint16(text.size()));
        out.u8(compressed ? 0 : TwoByteCharacters);
        QStringView rest = text;
        for (;;) {
            // Characters are never split; the part in a CONTINUE record starts with its own flags.
            const qsizetype room = (BiffStream::MaxRecordData - out.recordSize()) / characterSize;
            const QStringView part = rest.first(std::min(room, rest.size()));
            out.characters(part, compressed);
            rest = rest.sliced(part.size());
            if (rest.isEmpty())
                break;
            continueRecord(out);
            out.u8(compressed ? 0 : TwoByteCharacters);
        }
    }
    out.endRecord();

    out.beginRecord(ExtSstId);
    out.u16(quint16(perBucket));
    for (const Bucket &b : buckets) {
        out.u32(b.streamPosition);
        out.u16(b.offsetInRecord);
        // Each bucket ends with a 16-bit zero.
        out.u16(0);
    }
    out.endRecord();
}

} // namespace xls
