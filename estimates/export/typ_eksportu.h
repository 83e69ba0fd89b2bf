#pragma once

#include "xls/workbook_file.h"

#include <QString>
#include <QStringList>
#include <optional>

class PlikIni;

// The export's file dialog: its filters (".xlsx" first, then ".xls", then every file) and the
// type of the last export, which the options file keeps.
QStringList FiltryEksportu();
QString FiltrTypu(xls::FileType typ);
// Nothing for the filter of every file.
std::optional<xls::FileType> TypFiltra(const QString &filtr);

// [KartyKosztorysow] TypEksportu, "xlsx" or "xls"; .xlsx when missing or unknown.
xls::FileType OstatniTypEksportu(const PlikIni &ini);
// False, with the reason in ini.blad(), when the options file could not be written.
bool ZapiszTypEksportu(PlikIni &ini, xls::FileType typ);
