/*
 * Checks a worksheet name before a sheet is created and throws Error at the first rule the name
 * breaks, with the name and the reason in the message.
 */
#include "xls/sheet_name.h"

#include "xls/error.h"

namespace xls {

void checkSheetName(const QString &name)
{
    const auto refuse = [&name](const QString &why) { throw Error(QStringLiteral("„%1” nie może być nazwą arkusza: %2.").arg(name, why)); };
    if (name.isEmpty())
        refuse(QStringLiteral("nazwa jest pusta"));
    // Length is counted in UTF-16 code units, so a character outside the Basic Multilingual Plane
    // uses two of the 31.
    if (name.size() > MaxSheetNameLength)
        refuse(QStringLiteral("jest dłuższa niż %1 znaków").arg(MaxSheetNameLength));
    for (QChar c : name) {
        if (QStringView(u"[]:*?/\\").contains(c))
            refuse(QStringLiteral("zawiera znak %1").arg(c));
    }
    // A quoted name in a formula would end at such an apostrophe.
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        refuse(QStringLiteral("zaczyna się lub kończy apostrofem"));
}

} // namespace xls
