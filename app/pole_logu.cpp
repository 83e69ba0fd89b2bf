/*
 * A read-only, fixed-pitch text box that takes one coloured line at a time and keeps the newest
 * line in view.
 */
#include "pole_logu.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>

PoleLogu::PoleLogu(QWidget *rodzic) : QPlainTextEdit(rodzic)
{
    setReadOnly(true);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void PoleLogu::dopisz(const QString &tekst, const QColor &kolor)
{
    QTextCharFormat format;
    format.setForeground(kolor);
    QTextCursor kursor(document());
    kursor.movePosition(QTextCursor::End);
    // No block is inserted before the first text, so the box never opens with an empty line.
    if (!document()->isEmpty())
        kursor.insertBlock();
    kursor.insertText(tekst, format);
    // Scrolling after the insertion brings the new last line into view.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
