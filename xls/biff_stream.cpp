/*
 * Builds BIFF8 records in a byte array, little-endian. beginRecord remembers where the record
 * starts and writes a zero length, which endRecord patches in once the data is complete. Only one
 * start is kept, so records cannot nest: each beginRecord must be closed by endRecord before the
 * next.
 */
#include "xls/biff_stream.h"

#include "xls/error.h"

#include <cstring>

namespace xls {

namespace {

void putU16(char *at, quint16 value)
{
    at[0] = char(value);
    at[1] = char(value >> 8);
}

} // namespace

void BiffStream::beginRecord(quint16 id)
{
    // The record start is remembered so recordSize and endRecord can measure the data that follows
    // the 4-byte header.
    m_recordStart = m_bytes.size();
    u16(id);
    u16(0);
}

void BiffStream::endRecord()
{
    const qsizetype length = recordSize();
    if (length > MaxRecordData)
        throw Error(
            QStringLiteral("Rekord o długości %1 bajtów przekracza granicę formatu XLS (%2 bajtów).").arg(length).arg(MaxRecordData));
    // The length field sits 2 bytes after the record start, just after the id.
    putU16(m_bytes.data() + m_recordStart + 2, quint16(length));
}

void BiffStream::u16(quint16 value)
{
    char bytes[2];
    putU16(bytes, value);
    m_bytes.append(bytes, 2);
}

void BiffStream::u32(quint32 value)
{
    u16(quint16(value));
    u16(quint16(value >> 16));
}

void BiffStream::f64(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    u32(quint32(bits));
    u32(quint32(bits >> 32));
}

void BiffStream::characters(QStringView text, bool compressed)
{
    if (compressed) {
        for (QChar c : text)
            m_bytes.append(char(c.unicode()));
    } else {
        for (QChar c : text)
            u16(c.unicode());
    }
}

void BiffStream::shortString(const QString &text)
{
    const bool compressed = fitsInOneByte(text);
    u8(quint8(text.size()));
    // A zero flags byte means one byte per character.
    u8(compressed ? 0 : TwoByteCharacters);
    characters(text, compressed);
}

void BiffStream::string(const QString &text)
{
    const bool compressed = fitsInOneByte(text);
    u16(quint16(text.size()));
    u8(compressed ? 0 : TwoByteCharacters);
    characters(text, compressed);
}

void BiffStream::patchU32(qsizetype position, quint32 value)
{
    // Overwrites four bytes already in the stream, so position + 4 must not exceed size().
    putU16(m_bytes.data() + position, quint16(value));
    putU16(m_bytes.data() + position + 2, quint16(value >> 16));
}

bool fitsInOneByte(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

} // namespace xls
