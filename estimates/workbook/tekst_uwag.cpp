/*
 * Stops at the first line break of any kind and drops every character below space, and DEL.
 */
#include "tekst_uwag.h"

QString TekstUwag(const QString &wpisany)
{
    QString tekst;
    tekst.reserve(wpisany.size());
    for (QChar z : wpisany) {
        if (z == u'\r' || z == u'\n' || z == QChar::LineSeparator || z == QChar::ParagraphSeparator)
            break;
        if (z.unicode() >= 0x20 && z.unicode() != 0x7F)
            tekst += z;
    }
    return tekst;
}
