/*
 * Supplies the sheet views' cell editor and their hover hints. createEditor takes the base class's
 * editor and remembers it. For cells whose engine editor kind is Ilosc or Procent, it also
 * attaches a validator built from the number pattern. helpEvent shows a cell's whole display text
 * as a tooltip only when TekstNieMiesciSie finds it wider than the cell's on-screen rectangle.
 */
#include "delegat_arkusza.h"

#include "model_arkusza.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolTip>

namespace {

// Digits, the spaces Polish users group them with, one decimal comma or point.
const QRegularExpression ZnakiLiczby(QStringLiteral("[0-9 \\x{00A0}\\x{202F}]*([.,][0-9 ]*)?"));

} // namespace

QWidget *DelegatArkusza::createEditor(QWidget *rodzic, const QStyleOptionViewItem &opcje, const QModelIndex &indeks) const
{
    // If the base editor is not a QLineEdit, the cast gives null and nothing more is set up.
    auto *edytor = qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(rodzic, opcje, indeks));
    // Because m_edytor is a QPointer, it becomes null once the editor is destroyed, so
    // otwartyEdytor reports only a live editor.
    m_edytor = edytor;
    const auto *model = qobject_cast<const ModelArkusza *>(indeks.model());
    if (!edytor || !model || !model->siatka())
        return edytor;
    // The model index is turned into sheet coordinates before the grid is asked for the cell's
    // editor kind.
    const Edytor rodzaj = model->siatka()->edytor(ModelArkusza::wierszArkusza(indeks), ModelArkusza::kolumnaArkusza(indeks), true);
    if (rodzaj == Edytor::Ilosc || rodzaj == Edytor::Procent)
        edytor->setValidator(new QRegularExpressionValidator(ZnakiLiczby, edytor));
    return edytor;
}

bool TekstNieMiesciSie(const QString &tekst, const QFont &czcionka, int szerokoscKomorki)
{
    // The view leaves a margin on each side of the text.
    const int margines = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    // If PM_FocusFrameHMargin is 1, each margin is 2, so in a 100 px cell the hint appears for
    // text wider than 96 px.
    return QFontMetrics(czcionka).horizontalAdvance(tekst) > szerokoscKomorki - 2 * margines;
}

bool DelegatArkusza::helpEvent(QHelpEvent *zdarzenie, QAbstractItemView *widok, const QStyleOptionViewItem &opcje,
                               const QModelIndex &indeks)
{
    if (zdarzenie->type() == QEvent::ToolTip && indeks.isValid()) {
        const QString tekst = indeks.data(Qt::DisplayRole).toString();
        const QVariant czcionka = indeks.data(Qt::FontRole);
        const QFont f = czcionka.isValid() ? czcionka.value<QFont>() : opcje.font;
        // A merged cell is as wide as the columns it joins.
        const int szerokosc = widok->visualRect(indeks).width();
        if (!tekst.isEmpty() && TekstNieMiesciSie(tekst, f, szerokosc)) {
            QToolTip::showText(zdarzenie->globalPos(), tekst, widok->viewport());
            return true;
        }
        // Returning true here keeps the base class from showing its own tooltip over a cell whose
        // text fits.
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(zdarzenie, widok, opcje, indeks);
}
