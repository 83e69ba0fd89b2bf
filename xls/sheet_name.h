#pragma once

#include <QString>

namespace xls {

inline constexpr int MaxSheetNameLength = 31;

// Throws Error when `name` cannot name a worksheet: empty, longer than 31 characters, holding
// one of []:*?/\ or beginning or ending with an apostrophe.
void checkSheetName(const QString &name);

} // namespace xls
