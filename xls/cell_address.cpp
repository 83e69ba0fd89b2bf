/*
 * Turns zero-based cell positions into spreadsheet names.
 */
#include "xls/cell_address.h"

namespace xls {

QString columnName(int column)
{
    QString name;
    // Bijective base 26: column 27 gives c=28 → 'B', then c=1 → 'A', so "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

QString cellName(int row, int column)
{
    return columnName(column) + QString::number(row + 1);
}

} // namespace xls
