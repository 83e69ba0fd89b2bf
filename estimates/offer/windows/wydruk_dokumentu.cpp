/*
 * Helpers shared by the dialogs: printing through Drukuj, choosing a file name to save under, and
 * saving a document as PDF.
 */
#include "wydruk_dokumentu.h"

#include "catalogues/windows/drukowanie.h"
#include "estimates/offer/rysowanie_dokumentu.h"
#include "util/kursor.h"

#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

bool DrukujDokument(QWidget *rodzic, const DokumentWydruku &dokument)
{
    return Drukuj(rodzic, dokument.nazwa, [&](QPrinter &drukarka) {
        // The StrazKursora lives while the document is painted.
        const StrazKursora kursor;
        RysujDokument(drukarka, dokument);
    });
}

QString FolderZapisu()
{
    const QString dokumenty = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when there is no Documents folder.
    return QDir(dokumenty).exists() ? dokumenty : QDir::homePath();
}

QString WybierzPlikDoZapisu(QWidget *rodzic, const QString &tytul, const QString &nazwa, const QString &opisTypu, const QString &rozszerzenie)
{
    QFileDialog dialog(rodzic, tytul);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({QStringLiteral("%1 (*.%2)").arg(opisTypu, rozszerzenie), QStringLiteral("Wszystkie pliki (*)")});
    // The extension is appended when the user types a name without one.
    dialog.setDefaultSuffix(rozszerzenie);
    dialog.setDirectory(FolderZapisu());
    // A name may hold characters no file name may.
    QString plik = nazwa;
    plik.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])")), QStringLiteral("_"));
    dialog.selectFile(plik);
    // Cancelling gives an empty string, which the callers treat as no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool ZapiszDokumentJakoPdf(QWidget *rodzic, const DokumentWydruku &dokument)
{
    const QString plik = WybierzPlikDoZapisu(rodzic, QStringLiteral("Zapisz jako PDF"), dokument.nazwa, QStringLiteral("Pliki PDF"),
                                             QStringLiteral("pdf"));
    // A cancelled dialog answers false without any report.
    if (plik.isEmpty())
        return false;
    const StrazKursora kursor;
    return ZapiszDokumentPdf(dokument, plik);
}
