/*
 * Makes an item view paint its selection in one colour while it has the focus and in another
 * without it. A helper object is attached to the view and recolours the view's palette on every
 * focus change.
 */
#include "zaznaczenie.h"

#include <QAbstractItemView>
#include <QEvent>

namespace {

// The helper is parented to the view, so it is deleted together with the view and needs no other
// owner.
class Obserwator : public QObject {
public:
    Obserwator(QAbstractItemView *widok, const QColor &zFokusem, const QColor &bezFokusu)
        : QObject(widok), m_widok(widok), m_zFokusem(zFokusem), m_bezFokusu(bezFokusu)
    {
        koloruj(widok->hasFocus());
        widok->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            koloruj(e->type() == QEvent::FocusIn);
        // Returning false lets the focus event still reach the view.
        return false;
    }

private:
    void koloruj(bool fokus)
    {
        QPalette paleta = m_widok->palette();
        // Both groups get the same colours, so window activation alone never changes the selection
        // colour; the selected text stays black on either colour.
        for (auto grupa : {QPalette::Active, QPalette::Inactive}) {
            paleta.setColor(grupa, QPalette::Highlight, fokus ? m_zFokusem : m_bezFokusu);
            paleta.setColor(grupa, QPalette::HighlightedText, Qt::black);
        }
        m_widok->setPalette(paleta);
    }

    QAbstractItemView *m_widok;
    QColor m_zFokusem, m_bezFokusu;
};

} // namespace

void KolorZaznaczeniaWgFokusu(QAbstractItemView *widok, const QColor &zFokusem, const QColor &bezFokusu)
{
    new Obserwator(widok, zFokusem, bezFokusu);
}
