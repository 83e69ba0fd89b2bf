/*
 * Builds the export dialog's filter strings and maps a chosen filter back to its file type. The
 * last used type is stored in the options file as the type's suffix.
 */
#include "typ_eksportu.h"

#include "util/plik_ini.h"

namespace {

const QString Sekcja = QStringLiteral("KartyKosztorysow");
const QString Klucz = QStringLiteral("TypEksportu");
const QString WszystkiePliki = QStringLiteral("Wszystkie pliki (*)");

} // namespace

QString FiltrTypu(xls::FileType typ)
{
    return typ == xls::FileType::Xlsx ? QStringLiteral("Pliki XLSX (*.xlsx)") : QStringLiteral("Pliki XLS (*.xls)");
}

QStringList FiltryEksportu()
{
    return {FiltrTypu(xls::FileType::Xlsx), FiltrTypu(xls::FileType::Xls), WszystkiePliki};
}

std::optional<xls::FileType> TypFiltra(const QString &filtr)
{
    // Compares against the very strings FiltrTypu builds, so the dialog's filters always map back.
    // The all-files filter matches neither type.
    for (const xls::FileType typ : {xls::FileType::Xlsx, xls::FileType::Xls})
        if (filtr == FiltrTypu(typ))
            return typ;
    return std::nullopt;
}

xls::FileType OstatniTypEksportu(const PlikIni &ini)
{
    const QString zapisany = ini.czytajTekst(Sekcja, Klucz, QString());
    // Only a case-insensitive match of the .xls suffix gives Xls. Anything else, including a
    // missing value, gives Xlsx.
    return zapisany.compare(xls::suffixOf(xls::FileType::Xls), Qt::CaseInsensitive) == 0 ? xls::FileType::Xls : xls::FileType::Xlsx;
}

bool ZapiszTypEksportu(PlikIni &ini, xls::FileType typ)
{
    return ini.zapiszTekst(Sekcja, Klucz, xls::suffixOf(typ));
}
