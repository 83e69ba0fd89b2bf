#pragma once

#include <QString>

// What a remark typed into the estimate sheet stores: its first line, without control
// characters. A stored cell keeps only its first line anyway (the grid stream), and a
// tab or NUL would be taken for an escaped line break when the sheet is read back.
QString TekstUwag(const QString &wpisany);
