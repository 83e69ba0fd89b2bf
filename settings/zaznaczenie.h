#pragma once

#include <QColor>

class QAbstractItemView;

// The view draws its selection on `zFokusem` while it has the focus and on `bezFokusu`
// otherwise, so the user sees which pane the keyboard works in.
void KolorZaznaczeniaWgFokusu(QAbstractItemView *widok, const QColor &zFokusem, const QColor &bezFokusu);
