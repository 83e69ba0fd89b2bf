/*
 * Converts spreadsheet files to flat ODS by running LibreOffice headless, then parses the
 * resulting XML into OdsWorkbook values so tests can inspect what another program reads from a
 * written file. readWithLibreOffice writes a throwaway profile into a temporary folder, converts
 * all files in one process run, and hands each .fods file to FlatOdsParser. The parser streams the
 * XML once. It collects font faces and table styles as it meets them and reads each table:table
 * into cells, column widths and row heights. Cell styles are resolved through parent styles and
 * cached. Every failure is thrown as std::runtime_error with a readable message.
 */
#include "tests/xls/libreoffice_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <cstring>
#include <stdexcept>

namespace {

// The .xls format's own limits.
constexpr int MaxRows = 65536;
// A run of repeated rows or columns that would end past these limits is skipped whole, but its
// count still advances the position.
constexpr int MaxColumns = 256;
// The timeout covers the whole conversion of every file in one call.
constexpr int ConversionTimeoutMs = 180000;

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// Converts an ODF length to points by its unit suffix, for example "2.54cm" → 2.54 × 72 / 2.54 =
// 72. An empty string or an unlisted unit gives 0.
double toPoints(const QString &length)
{
    static const std::pair<const char *, double> units[] = {
        {"in", 72.0}, {"cm", 72.0 / 2.54}, {"mm", 72.0 / 25.4}, {"pt", 1.0}, {"pc", 12.0},
    };
    for (const auto &[suffix, factor] : units) {
        if (length.endsWith(QLatin1String(suffix)))
            return length.chopped(int(std::strlen(suffix))).toDouble() * factor;
    }
    return 0;
}

// One style element as written. The attributes of all its child elements are merged into one
// table, so a later child overwrites an earlier attribute of the same name.
struct RawStyle {
    QString parent;
    QHash<QString, QString> properties; // by qualified attribute name, e.g. "fo:font-size"
};

// Single-pass reader for a flat ODS stream. Styles and font faces seen so far are kept in the
// members, and are used when the cells of each later table are read.
class FlatOdsParser {
public:
    explicit FlatOdsParser(QIODevice *device) : m_xml(device) {}

    OdsWorkbook parse()
    {
        OdsWorkbook workbook;
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (!m_xml.isStartElement())
                continue;
            const auto name = m_xml.qualifiedName();
            // Maps a font-face name to its family with single quotes stripped, so cellStyle can
            // report the family.
            if (name == u"style:font-face")
                m_fontFamilies.insert(attribute("style:name"), attribute("svg:font-family").remove(u'\''));
            else if ((name == u"style:style" || name == u"style:default-style") && isTableStyle())
                readStyle();
            else if (name == u"table:table")
                workbook.sheets.append(readTable());
        }
        // An XML error ends the loop through atEnd() and is reported only here, after the whole
        // stream was read.
        if (m_xml.hasError())
            fail(QStringLiteral("Unreadable flat ODS: %1").arg(m_xml.errorString()));
        return workbook;
    }

private:
    // Linear search of the current token's attributes by prefix:name. An absent attribute gives an
    // empty string, which callers treat as not set.
    QString attribute(const char *qualifiedName) const
    {
        for (const QXmlStreamAttribute &a : m_xml.attributes()) {
            if (a.qualifiedName() == QLatin1String(qualifiedName))
                return a.value().toString();
        }
        return {};
    }

    int count(const char *qualifiedName) const
    {
        const QString value = attribute(qualifiedName);
        // An absent attribute means 1. A value that is not a number gives 0, so the loops that use
        // it do not run and the position does not move.
        return value.isEmpty() ? 1 : value.toInt();
    }

    bool isTableStyle() const { return attribute("style:family").startsWith(QLatin1String("table-")); }

    // The default style of a family is kept under the family's name, "table-cell".
    void readStyle()
    {
        const QString name = attribute("style:name");
        // operator[] creates or reuses the entry. A repeated style name replaces the parent and
        // merges its properties into the earlier ones.
        RawStyle &style = m_styles[name.isEmpty() ? attribute("style:family") : name];
        style.parent = attribute("style:parent-style-name");
        // Each direct child contributes all its attributes. The child's own children are skipped,
        // which leaves the reader on its end tag for the next readNextStartElement.
        while (m_xml.readNextStartElement()) {
            for (const QXmlStreamAttribute &a : m_xml.attributes())
                style.properties.insert(a.qualifiedName().toString(), a.value().toString());
            m_xml.skipCurrentElement();
        }
    }

    // Looked up through the parent styles, then the family's default.
    QString property(QString styleName, const QString &name) const
    {
        // The depth limit of 16 stops a cycle of parent names from looping forever. A style
        // without a parent falls back to "table-cell", the family default, which then ends the
        // walk. So a lookup on "ce3" with parent "Default" tries ce3, Default, then table-cell. A
        // name missing from m_styles, or an empty one, ends the search at once without trying the
        // default.
        for (int depth = 0; depth < 16 && !styleName.isEmpty(); ++depth) {
            const auto style = m_styles.constFind(styleName);
            if (style == m_styles.constEnd())
                break;
            const auto found = style->properties.constFind(name);
            if (found != style->properties.constEnd())
                return *found;
            styleName = style->parent.isEmpty() && styleName != u"table-cell" ? QStringLiteral("table-cell") : style->parent;
        }
        return {};
    }

    QString border(const QString &styleName, const char *side) const
    {
        // The side-specific property is searched through the whole chain first, so a side border
        // on a parent wins over an fo:border shorthand on the child.
        const QString own = property(styleName, QStringLiteral("fo:border-") + QLatin1String(side));
        return own.isEmpty() ? property(styleName, QStringLiteral("fo:border")) : own;
    }

    OdsCellStyle cellStyle(const QString &name)
    {
        // Each style name is resolved once and cached. The empty name is cached too and resolves
        // to all-empty properties, because property() does not search for an empty name.
        const auto cached = m_cellStyles.constFind(name);
        if (cached != m_cellStyles.constEnd())
            return *cached;
        OdsCellStyle s;
        s.background = property(name, QStringLiteral("fo:background-color"));
        const QString font = property(name, QStringLiteral("style:font-name"));
        // An unknown face name is kept as it is.
        s.fontName = m_fontFamilies.value(font, font);
        s.fontSize = toPoints(property(name, QStringLiteral("fo:font-size")));
        const QString weight = property(name, QStringLiteral("fo:font-weight"));
        // Either the keyword "bold" or a numeric weight of 600 or more. "normal" converts to 0 and
        // counts as not bold.
        s.bold = weight == u"bold" || weight.toInt() >= 600;
        s.textAlign = property(name, QStringLiteral("fo:text-align"));
        s.verticalAlign = property(name, QStringLiteral("style:vertical-align"));
        s.borderLeft = border(name, "left");
        s.borderRight = border(name, "right");
        s.borderTop = border(name, "top");
        s.borderBottom = border(name, "bottom");
        m_cellStyles.insert(name, s);
        return s;
    }

    OdsSheet readTable()
    {
        OdsSheet sheet;
        sheet.name = attribute("table:name");
        // Column default styles belong to one sheet, so they are cleared for each table.
        m_columnStyles.clear();
        int column = 0;
        int row = 0;
        // readNext walks every descendant, so columns and rows inside grouping elements are
        // counted as well.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            // Only the end tag named table:table stops the loop.
            if (m_xml.isEndElement() && m_xml.qualifiedName() == u"table:table")
                break;
            if (!m_xml.isStartElement())
                continue;
            const auto name = m_xml.qualifiedName();
            if (name == u"table:table-column")
                readColumn(sheet, column);
            else if (name == u"table:table-row")
                readRow(sheet, row);
        }
        return sheet;
    }

    void readColumn(OdsSheet &sheet, int &column)
    {
        const int repeated = count("table:number-columns-repeated");
        // The width comes from the column's style through the same parent lookup used for cell
        // properties.
        const double width = toPoints(property(attribute("table:style-name"), QStringLiteral("style:column-width")));
        const QString defaultStyle = attribute("table:default-cell-style-name");
        // The run is dropped whole rather than cut at MaxColumns.
        if (column + repeated <= MaxColumns) {
            for (int i = 0; i < repeated; ++i) {
                sheet.columnWidths[column + i] = width;
                m_columnStyles[column + i] = defaultStyle;
            }
        }
        column += repeated;
        m_xml.skipCurrentElement();
    }

    void readRow(OdsSheet &sheet, int &row)
    {
        const int repeated = count("table:number-rows-repeated");
        const double height = toPoints(property(attribute("table:style-name"), QStringLiteral("style:row-height")));
        std::map<int, OdsCell> cells;
        int column = 0;
        while (m_xml.readNextStartElement()) {
            // Covered cells, hidden under a merge, take up columns but are never stored.
            const bool covered = m_xml.qualifiedName() == u"table:covered-table-cell";
            const int cellRepeat = count("table:number-columns-repeated");
            const QString styleName = attribute("table:style-name");
            OdsCell cell = readCell();
            // Unstyled, valueless cells are not stored, so runs of empty padding cells do not fill
            // the map.
            const bool worthKeeping = !covered && (!cell.valueType.isEmpty() || !cell.formula.isEmpty() || cell.columnsSpanned > 1 ||
                                                   cell.rowsSpanned > 1 || !styleName.isEmpty());
            if (worthKeeping && column + cellRepeat <= MaxColumns) {
                for (int i = 0; i < cellRepeat; ++i) {
                    // A cell without a style of its own takes its column's.
                    cell.style = cellStyle(styleName.isEmpty() ? m_columnStyles.value(column + i) : styleName);
                    cells[column + i] = cell;
                }
            }
            column += cellRepeat;
        }
        // Every copy of a repeated row gets the same height and the same cells. A run that would
        // end past MaxRows is dropped whole.
        if (row + repeated <= MaxRows) {
            for (int i = 0; i < repeated; ++i) {
                sheet.rowHeights[row + i] = height;
                for (const auto &[c, cell] : cells)
                    sheet.cells[{row + i, c}] = cell;
            }
        }
        row += repeated;
    }

    OdsCell readCell()
    {
        OdsCell cell;
        // All attributes are read before moving into child elements, because attribute() looks
        // only at the current token.
        cell.valueType = attribute("office:value-type");
        // An absent office:value converts to 0.
        cell.value = attribute("office:value").toDouble();
        cell.formula = attribute("table:formula");
        cell.error = attribute("calcext:value-type") == u"error";
        cell.columnsSpanned = count("table:number-columns-spanned");
        cell.rowsSpanned = count("table:number-rows-spanned");
        QStringList paragraphs;
        while (m_xml.readNextStartElement()) {
            if (m_xml.qualifiedName() == u"text:p")
                paragraphs.append(readParagraph());
            else
                m_xml.skipCurrentElement();
        }
        // Several text:p elements become lines joined by newlines.
        cell.text = paragraphs.join(u'\n');
        return cell;
    }

    // Text with its spans; runs of spaces come as <text:s text:c="n"/>.
    QString readParagraph()
    {
        QString text;
        // depth starts at 1 for the open text:p, so the loop ends right after its end tag, where
        // readCell expects the reader to be.
        int depth = 1;
        while (depth > 0 && !m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isCharacters()) {
                text += m_xml.text();
            } else if (m_xml.isStartElement()) {
                ++depth;
                if (m_xml.qualifiedName() == u"text:s")
                    text += QString(count("text:c"), u' ');
                else if (m_xml.qualifiedName() == u"text:tab")
                    text += u'\t';
            } else if (m_xml.isEndElement()) {
                --depth;
            }
        }
        return text;
    }

    QXmlStreamReader m_xml;
    // From a font-face name to its family, as read from style:font-face.
    QHash<QString, QString> m_fontFamilies;
    // Raw styles by name, with default styles under their family name.
    QHash<QString, RawStyle> m_styles;
    // Resolved styles by name, filled lazily by cellStyle.
    QHash<QString, OdsCellStyle> m_cellStyles;
    // The default cell style name for each column of the current sheet.
    QHash<int, QString> m_columnStyles;
};

// Left to itself LibreOffice trusts the results an .xlsx file caches.
void writeProfile(const QString &profile, Recalculation recalculation)
{
    // The setting goes into the registry file of the throwaway profile. Recalculation::Always
    // writes 0 and any other choice writes 1.
    const QString settings = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
        "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\">"
        "<prop oor:name=\"OOXMLRecalcMode\" oor:op=\"fuse\"><value>%1</value></prop></item>\n"
        "</oor:items>\n");
    // The profile's user folder must exist before the file inside it can be opened.
    QDir().mkpath(profile + QStringLiteral("/user"));
    QFile file(profile + QStringLiteral("/user/registrymodifications.xcu"));
    // Fails when the file cannot be opened or when write reports an error.
    if (!file.open(QIODevice::WriteOnly) || file.write(settings.arg(recalculation == Recalculation::Always ? 0 : 1).toUtf8()) < 0)
        fail(QStringLiteral("Cannot write the LibreOffice profile: %1").arg(file.errorString()));
}

QString libreOfficeProgram()
{
    // Takes the first of soffice, then libreoffice, found on the search path.
    for (const char *name : {"soffice", "libreoffice"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty())
            return path;
    }
    // fail throws, so no value needs to be returned after it.
    fail(QStringLiteral("LibreOffice (soffice) is not installed."));
}

} // namespace

OdsCell OdsSheet::cell(int row, int column) const
{
    const auto found = cells.find({row, column});
    // A cell that was not stored comes back as a default OdsCell rather than as an error.
    return found == cells.end() ? OdsCell{} : found->second;
}

QStringList OdsWorkbook::sheetNames() const
{
    QStringList names;
    for (const OdsSheet &s : sheets)
        names.append(s.name);
    return names;
}

const OdsSheet &OdsWorkbook::sheet(const QString &name) const
{
    for (const OdsSheet &s : sheets) {
        if (s.name == name)
            return s;
    }
    // The message lists the sheet names present to help find a misspelt name.
    fail(QStringLiteral("No sheet \"%1\" among %2.").arg(name, sheetNames().join(QStringLiteral(", "))));
}

OdsWorkbook readFlatOds(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString()));
    // The parser reads from the open file, which stays alive for the whole parse.
    return FlatOdsParser(&file).parse();
}

QList<OdsWorkbook> readWithLibreOffice(const QStringList &files, Recalculation recalculation)
{
    QTemporaryDir work;
    if (!work.isValid())
        fail(QStringLiteral("No temporary folder for LibreOffice: %1").arg(work.errorString()));
    const QString outputDir = work.filePath(QStringLiteral("out"));
    QDir().mkpath(outputDir);
    // The same folder is passed below as UserInstallation, so the conversion uses the settings
    // written here.
    writeProfile(work.filePath(QStringLiteral("profile")), recalculation);

    QProcess office;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME also points into the temporary folder, so the run does not use the user's own home
    // folder.
    environment.insert(QStringLiteral("HOME"), work.path());
    // Numbers are displayed with a decimal point whatever the machine's language.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // LANG is set to the same locale as LC_ALL.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    office.setProcessEnvironment(environment);
    // Both output streams are merged, so the failure message below shows everything LibreOffice
    // printed.
    office.setProcessChannelMode(QProcess::MergedChannels);
    // Standard input is the null device.
    office.setStandardInputFile(QProcess::nullDevice());
    QStringList arguments = {
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
        QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nolockcheck"),
        QStringLiteral("--convert-to"),
        QStringLiteral("fods"),
        QStringLiteral("--outdir"),
        outputDir,
    };
    // All files go to one process, so each call pays the start-up cost only once.
    arguments += files;
    office.start(libreOfficeProgram(), arguments);
    if (!office.waitForStarted())
        fail(QStringLiteral("LibreOffice could not be started: %1").arg(office.errorString()));
    // On timeout the process is killed and reaped before throwing.
    if (!office.waitForFinished(ConversionTimeoutMs)) {
        office.kill();
        office.waitForFinished();
        fail(QStringLiteral("LibreOffice did not finish converting %1.").arg(files.join(u' ')));
    }
    // Kept only for the message when an expected output file is missing.
    const QString output = QString::fromLocal8Bit(office.readAll());

    QList<OdsWorkbook> workbooks;
    for (const QString &file : files) {
        // The output name is the input's complete base name plus ".fods", so "a.b.xlsx" gives
        // "a.b.fods". Inputs must therefore differ in that base name.
        const QString converted = QDir(outputDir).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".fods"));
        // A file missing here means LibreOffice skipped that input.
        if (!QFileInfo::exists(converted))
            fail(QStringLiteral("LibreOffice did not convert %1:\n%2").arg(file, output));
        workbooks.append(readFlatOds(converted));
    }
    return workbooks;
}
