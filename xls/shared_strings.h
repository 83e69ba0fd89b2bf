#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace xls {

class BiffStream;

// The shared string table: every distinct cell text once, cells refer to it by index.
class SharedStrings {
public:
    // The index of `text`, added when new; every call counts as one use.
    quint32 add(const QString &text);

    // SST with as many CONTINUE records as the texts need, then EXTSST. Positions in `out` are
    // taken as positions in the workbook stream, which holds when the globals come first.
    void write(BiffStream &out) const;

private:
    QHash<QString, quint32> m_indices;
    QStringList m_strings;
    quint32 m_uses = 0;
};

} // namespace xls
