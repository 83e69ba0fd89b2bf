/*
 * Produces an .xlsx file by replaying the workbook model through libxlsxwriter. xlsxFile opens a
 * library workbook inside a temporary folder. XlsxWriter then adds each sheet in order with its
 * column widths, row heights, merges and cells, and reuses one lxw_format per distinct CellFormat
 * across all sheets. Closing the library workbook writes the file, which is then read back into
 * memory. Formulas are compiled only so that whatever the .xls writer refuses is refused here too;
 * the library receives their text.
 */
#include "xls/xlsx_file.h"

#include "xls/error.h"
#include "xls/formula_compiler.h"
#include "xls/workbook.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <algorithm>
#include <memory>

namespace xls {

namespace {

// Pixels of a digit in the default font, as libxlsxwriter counts column widths, and the widest
// column readers take: 255 digits and the cell's padding. A wider one they ignore.
constexpr double DigitPixels = 7;
constexpr uint32_t MaxColumnPixels = 255 * 7 + 5;

// libxlsxwriter's error, as it names it, for the message's parentheses.
QString reason(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

// Black is 0x1000000 to libxlsxwriter: 0 means "no colour".
lxw_color_t colour(Rgb rgb)
{
    return rgb.hex() == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(rgb.hex());
}

// General maps to LXW_ALIGN_NONE, which formatOf takes as a signal to leave the horizontal
// alignment unset.
uint8_t alignment(HorizontalAlignment horizontal)
{
    switch (horizontal) {
    case HorizontalAlignment::Left: return LXW_ALIGN_LEFT;
    case HorizontalAlignment::Centre: return LXW_ALIGN_CENTER;
    case HorizontalAlignment::Right: return LXW_ALIGN_RIGHT;
    case HorizontalAlignment::General: break;
    }
    return LXW_ALIGN_NONE;
}

// A workbook abandoned on a failure is freed without being written.
struct FreeWorkbook {
    void operator()(lxw_workbook *workbook) const { lxw_workbook_free(workbook); }
};
using OwnedWorkbook = std::unique_ptr<lxw_workbook, FreeWorkbook>;

class XlsxWriter {
public:
    // The writer only adds to `out`; the caller's OwnedWorkbook keeps owning it.
    XlsxWriter(const Workbook &workbook, lxw_workbook *out) : m_workbook(workbook), m_out(out) {}

    void write()
    {
        // The message is the same one the .xls writer gives, so both formats refuse an empty
        // workbook alike.
        if (m_workbook.sheetCount() == 0)
            throw Error(QStringLiteral("Skoroszyt musi mieć co najmniej jeden arkusz."));
        for (int i = 0; i < m_workbook.sheetCount(); ++i)
            writeSheet(m_workbook.sheet(i));
    }

private:
    // Sets m_sheet and m_ws, which check and every writeValue overload read, so all later calls
    // for this sheet write to it and name it in errors.
    void writeSheet(const Worksheet &sheet)
    {
        m_sheet = &sheet;
        // A null result means the library rejected the sheet, so the message names it.
        m_ws = workbook_add_worksheet(m_out, sheet.name().toUtf8().constData());
        if (!m_ws)
            throw Error(QStringLiteral("Arkusz „%1”: nie można go dodać do pliku XLSX.").arg(sheet.name()));
        for (const auto &[column, width] : sheet.columnWidths())
            check(worksheet_set_column_pixels(m_ws, lxw_col_t(column), lxw_col_t(column), pixels(width), nullptr));
        for (const auto &[row, twips] : sheet.rowHeights())
            check(worksheet_set_row(m_ws, lxw_row_t(row), twips / 20.0, nullptr));
        // A merge writes an empty text into its first cell: the cells come after it.
        for (const CellRange &r : sheet.merges())
            check(worksheet_merge_range(m_ws, lxw_row_t(r.firstRow), lxw_col_t(r.firstColumn), lxw_row_t(r.lastRow),
                                        lxw_col_t(r.lastColumn), "", nullptr));
        for (const auto &[position, cell] : sheet.cells()) {
            m_position = position;
            lxw_format *format = formatOf(cell.format);
            // m_position is set first so that here() names this cell in any error. The visit then
            // picks the writeValue overload matching the cell's value.
            std::visit([&](const auto &value) { writeValue(format, value); }, cell.value);
        }
    }

    // Widths are in 1/256 of a digit, so 2560 becomes 2560 * 7 / 256 = 70 pixels after rounding.
    // Anything above 1790 pixels is clamped.
    static uint32_t pixels(int width) { return std::min(uint32_t(width * DigitPixels / 256 + 0.5), MaxColumnPixels); }

    void writeValue(lxw_format *format, std::monostate) { check(worksheet_write_blank(m_ws, row(), column(), format)); }
    void writeValue(lxw_format *format, const QString &text)
    {
        check(worksheet_write_string(m_ws, row(), column(), text.toUtf8().constData(), format));
    }
    void writeValue(lxw_format *format, double number) { check(worksheet_write_number(m_ws, row(), column(), number, format)); }
    void writeValue(lxw_format *format, const Formula &formula)
    {
        try {
            // The compiled tokens are discarded; only a failure matters here, and it is rethrown
            // with the sheet and cell in front.
            compileFormula(formula.text, m_workbook);
        } catch (const Error &e) {
            throw Error(QStringLiteral("Arkusz „%1”, komórka %2: %3").arg(m_sheet->name(), here(), e.message()));
        }
        // The cached result travels with the text, so the reader has a value to show before it
        // recalculates.
        check(worksheet_write_formula_num(m_ws, row(), column(), formula.text.toUtf8().constData(), format, formula.cachedResult));
    }

    lxw_format *formatOf(const CellFormat &f)
    {
        // A format not seen yet gives null. Otherwise every cell sharing the format gets the same
        // library object.
        if (lxw_format *known = m_formats.value(f))
            return known;
        // The model keeps both texts short enough for the library's fields.
        const QByteArray numberFormat = f.numberFormat.toUtf8();
        const QByteArray fontName = f.font.family.toUtf8();
        Q_ASSERT(numberFormat.size() < LXW_FORMAT_FIELD_LEN && fontName.size() < LXW_FORMAT_FIELD_LEN);
        lxw_format *format = workbook_add_format(m_out);
        // An empty number format leaves the library's default in place.
        if (!numberFormat.isEmpty())
            format_set_num_format(format, numberFormat.constData());
        format_set_font_name(format, fontName.constData());
        // Font heights are in twips too: 200 becomes 10 points.
        format_set_font_size(format, f.font.height / 20.0);
        if (f.font.bold)
            format_set_bold(format);
        if (f.fill) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, colour(*f.fill));
        }
        // Each present border side becomes a thin line in its colour; an absent side stays unset.
        const auto side = [format](const std::optional<Rgb> &line, void (*style)(lxw_format *, uint8_t),
                                   void (*lineColour)(lxw_format *, lxw_color_t)) {
            if (line) {
                style(format, LXW_BORDER_THIN);
                lineColour(format, colour(*line));
            }
        };
        side(f.borders.left, format_set_left, format_set_left_color);
        side(f.borders.right, format_set_right, format_set_right_color);
        side(f.borders.top, format_set_top, format_set_top_color);
        side(f.borders.bottom, format_set_bottom, format_set_bottom_color);
        if (const uint8_t horizontal = alignment(f.horizontal); horizontal != LXW_ALIGN_NONE)
            format_set_align(format, horizontal);
        // Only Centre is passed on; any other vertical alignment keeps the library's default.
        if (f.vertical == VerticalAlignment::Centre)
            format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        m_formats.insert(f, format);
        return format;
    }

    lxw_row_t row() const { return lxw_row_t(m_position.row); }
    lxw_col_t column() const { return lxw_col_t(m_position.column); }
    QString here() const { return cellName(m_position.row, m_position.column); }

    // Every library call goes through here, so any failure becomes an Error naming the current
    // sheet and cell.
    void check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            throw Error(QStringLiteral("Arkusz „%1”, komórka %2: nie można jej zapisać w pliku XLSX (%3).")
                            .arg(m_sheet->name(), here(), reason(error)));
    }

    const Workbook &m_workbook;
    lxw_workbook *m_out;
    const Worksheet *m_sheet = nullptr;
    lxw_worksheet *m_ws = nullptr;
    CellPosition m_position;
    // One library format per distinct CellFormat, owned by the library workbook and kept for all
    // sheets.
    QHash<CellFormat, lxw_format *> m_formats;
};

} // namespace

QByteArray xlsxFile(const Workbook &workbook)
{
    // libxlsxwriter writes a file of its own and keeps its parts in temporary files: both in a
    // private folder that goes away with them.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Error(QStringLiteral("Nie można utworzyć folderu tymczasowego dla pliku XLSX (%1).").arg(folder.errorString()));
    const QString fileName = folder.filePath(QStringLiteral("skoroszyt.xlsx"));
    // options.tmpdir points into this array, which lives until the function returns.
    QByteArray tmpdir = QFile::encodeName(folder.path());
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    // If anything throws before closing, OwnedWorkbook frees the library workbook without writing
    // a file.
    OwnedWorkbook out(workbook_new_opt(QFile::encodeName(fileName).constData(), &options));
    if (!out)
        throw Error(QStringLiteral("Nie można rozpocząć pliku XLSX (za mało pamięci?)."));
    // Ownership is released to workbook_close only after write returns, so the workbook is freed
    // exactly once on either path.
    XlsxWriter(workbook, out.get()).write();
    // Closing writes the file and frees the workbook, whatever it answers.
    if (const lxw_error error = workbook_close(out.release()); error != LXW_NO_ERROR)
        throw Error(QStringLiteral("Nie udało się zbudować pliku XLSX (%1).").arg(reason(error)));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Nie można odczytać zbudowanego pliku XLSX (%1).").arg(file.errorString()));
    // The bytes are read before `folder` is destroyed, which deletes the file.
    return file.readAll();
}

} // namespace xls
