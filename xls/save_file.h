#pragma once

#include <QByteArray>
#include <QString>

namespace xls {

// Writes a complete file's bytes to `fileName`. The file appears, or replaces an existing one,
// only once every byte is on the disk: on a failure (a missing or read-only folder, a full disk,
// a target held open elsewhere) this throws Error with a Polish message naming the file and
// leaves nothing of its own behind.
void saveFile(const QByteArray &bytes, const QString &fileName);

} // namespace xls
