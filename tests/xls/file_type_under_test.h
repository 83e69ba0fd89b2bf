#pragma once

#include "xls/workbook_file.h"

#include <QString>

// The tests that every writer must pass are built once for each file type; the build names
// the type's suffix in TRAMBEL_TEST_SUFFIX ("xls" or "xlsx").
inline const QString SuffixUnderTest = QStringLiteral(TRAMBEL_TEST_SUFFIX);
inline const xls::FileType TypeUnderTest = xls::fileTypeOf(QStringLiteral("." TRAMBEL_TEST_SUFFIX));

// "kosztorys" -> "kosztorys.xlsx"
inline QString fileNameUnderTest(const QString &stem)
{
    return stem + u'.' + SuffixUnderTest;
}
