#pragma once

#include <QByteArray>
#include <QList>

// The bodies of a multipart message (the registry answers multipart/related, its SOAP
// envelope in one part). A body that does not open with a boundary line is one part
// itself. Each part's own headers are cut off.
QList<QByteArray> CzesciMime(const QByteArray &tresc);
