#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>

// Reads spreadsheet files the way a real reader sees them: LibreOffice converts them to flat
// OpenDocument (recalculating the formulas as it loads them) and the XML is read back.

struct OdsCellStyle {
    QString background;  // "#ffcc99"; "transparent" or empty without a fill
    QString fontName;    // the font family, e.g. "Verdana"
    double fontSize = 0; // points
    bool bold = false;
    QString textAlign;     // "start", "center", "end"; empty for the default
    QString verticalAlign; // "middle", "top", "bottom", "automatic"
    QString borderLeft;    // e.g. "0.74pt solid #808080", or "none"
    QString borderRight;
    QString borderTop;
    QString borderBottom;
};

struct OdsCell {
    QString text;      // as LibreOffice displays it, paragraphs joined by "\n"
    QString valueType; // "float", "percentage", "string", ...; empty for an empty cell
    double value = 0;
    QString formula;    // as LibreOffice writes it, e.g. "of:=SUM([.F7:.F30])"
    bool error = false; // a formula that recalculated to an error value (#VALUE!, Err:522, ...)
    int columnsSpanned = 1;
    int rowsSpanned = 1;
    OdsCellStyle style;
};

struct OdsSheet {
    QString name;
    std::map<std::pair<int, int>, OdsCell> cells; // (row, column), zero-based
    // In points. LibreOffice pads every sheet far past the format's 256 columns and 65536 rows;
    // that padding is left out.
    std::map<int, double> columnWidths;
    std::map<int, double> rowHeights;

    // An empty cell when nothing is there.
    OdsCell cell(int row, int column) const;
};

struct OdsWorkbook {
    QList<OdsSheet> sheets;

    QStringList sheetNames() const;
    // Throws std::runtime_error when there is no such sheet.
    const OdsSheet &sheet(const QString &name) const;
};

// Whether LibreOffice computes the formulas of an .xlsx file again or shows the results the file
// caches (it recalculates .xls files either way).
enum class Recalculation { Always, Never };

// Opens every file with one LibreOffice run in a private, temporary profile and returns them in
// the same order; the files' names must differ. Throws std::runtime_error when LibreOffice is
// missing or cannot read a file.
QList<OdsWorkbook> readWithLibreOffice(const QStringList &files, Recalculation recalculation = Recalculation::Always);

// Reads a flat OpenDocument spreadsheet (.fods).
OdsWorkbook readFlatOds(const QString &fileName);
