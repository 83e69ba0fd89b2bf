#include "xls/save_file.h"

#include "xls/error.h"

#include <QDir>
#include <QSaveFile>

namespace xls {

namespace {

// The system's own text stays in parentheses: it names the cause more precisely.
QString writeFailure(const QString &fileName, const QSaveFile &file)
{
    QString what;
    switch (file.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError: what = QStringLiteral("nie można go utworzyć (czy folder istnieje i wolno w nim pisać?)"); break;
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError: what = QStringLiteral("zapis się nie powiódł (czy na dysku jest miejsce?)"); break;
    case QFileDevice::RenameError:
        what = QStringLiteral("nie można zastąpić istniejącego pliku (czy nie jest otwarty w innym programie?)");
        break;
    default: what = QStringLiteral("zapis się nie powiódł"); break;
    }
    return QStringLiteral("Nie można zapisać pliku %1: %2 (%3).").arg(QDir::toNativeSeparators(fileName), what, file.errorString());
}

} // namespace

void saveFile(const QByteArray &bytes, const QString &fileName)
{
    // QSaveFile writes beside the target and renames over it only on commit.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(writeFailure(fileName, file));
}

} // namespace xls
