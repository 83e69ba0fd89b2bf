#include "xls/sheet_name.h"

#include "xls/error.h"

namespace xls {

void checkSheetName(const QString &name)
{
    const auto refuse = [&name](const QString &why) { throw Error(QStringLiteral("\"%1\" cannot name a sheet: %2.").arg(name, why)); };
    if (name.isEmpty())
        refuse(QStringLiteral("the name is empty"));
    if (name.size() > MaxSheetNameLength)
        refuse(QStringLiteral("it is longer than %1 characters").arg(MaxSheetNameLength));
    for (QChar c : name) {
        if (QStringView(u"[]:*?/\\").contains(c))
            refuse(QStringLiteral("it holds the character %1").arg(c));
    }
    // A quoted name in a formula would end at such an apostrophe.
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        refuse(QStringLiteral("it begins or ends with an apostrophe"));
}

} // namespace xls
