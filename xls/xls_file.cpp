#include "xls/xls_file.h"

#include "xls/compound_file.h"
#include "xls/error.h"
#include "xls/workbook_stream.h"

#include <QDir>
#include <QSaveFile>

namespace xls {

QByteArray xlsFile(const Workbook &workbook)
{
    return compoundFile(workbookStream(workbook));
}

void writeXlsFile(const Workbook &workbook, const QString &fileName)
{
    const QByteArray bytes = xlsFile(workbook);
    // QSaveFile writes beside the target and renames over it only on commit.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

} // namespace xls
