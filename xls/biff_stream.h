#pragma once

#include <QByteArray>
#include <QString>

namespace xls {

// The bytes of a BIFF8 stream: records of a 16-bit id, a 16-bit length and at most 8224 bytes
// of little-endian data.
class BiffStream {
public:
    static constexpr int MaxRecordData = 8224;

    void beginRecord(quint16 id);
    // Fills in the length; throws Error when the data outgrew MaxRecordData.
    void endRecord();
    // Data bytes written since beginRecord.
    qsizetype recordSize() const { return m_bytes.size() - m_recordStart - 4; }

    void u8(quint8 value) { m_bytes.append(char(value)); }
    void u16(quint16 value);
    void u32(quint32 value);
    void f64(double value);
    void append(const QByteArray &bytes) { m_bytes.append(bytes); }
    // One byte a character when `compressed` (all below U+0100), else UTF-16LE.
    void characters(QStringView text, bool compressed);
    // Character count in 8 bits, a flags byte, the characters.
    void shortString(const QString &text);
    // Character count in 16 bits, a flags byte, the characters.
    void string(const QString &text);

    void patchU32(qsizetype position, quint32 value);
    qsizetype size() const { return m_bytes.size(); }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    qsizetype m_recordStart = 0;
};

// Flags byte of a string: bit 0 set when the characters take two bytes each.
inline constexpr quint8 TwoByteCharacters = 0x01;

// True when every character is below U+0100, so the text can be stored one byte a character.
bool fitsInOneByte(QStringView text);

} // namespace xls
