/*
 * Gives the record editor's grid its in-place editors. createEditor picks a widget from the row's
 * type keyword, setEditorData loads the row's value text into it, and setModelData writes back
 * only values the user changed, as marked by the "zmieniony" property. The most recently created
 * editor is kept in m_edytor and cleared when that editor closes, so zamknijEdytor can commit or
 * discard it from outside the view. CHECKBOX rows are toggled by a mouse click in editorEvent.
 */
#include "delegat_edytora.h"

#include "model_edytora.h"

#include "util/komunikat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include <climits>

namespace {

// Rows a drop-down list shows before it scrolls.
constexpr int WidocznychNaLiscie = 16;
// Set on an editor once the user changed it; only then is its value written back.
const char *const Zmieniony = "zmieniony";

class WielkieLitery : public QValidator {
public:
    using QValidator::QValidator;
    // The text is changed in place on every edit and always accepted, so no input is refused, only
    // upper-cased.
    State validate(QString &tekst, int &) const override
    {
        tekst = tekst.toUpper();
        return Acceptable;
    }
};

} // namespace

DelegatEdytora::DelegatEdytora(ModelEdytora &model, QObject *rodzic) : QStyledItemDelegate(rodzic), m_model(model)
{
    // A closed editor lives on until it is deleted later; it is no longer the open one.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget *edytor) {
        if (m_edytor == edytor)
            m_edytor = nullptr;
    });
}

void DelegatEdytora::zamknijEdytor(bool zatwierdz)
{
    if (!m_edytor)
        return;
    QWidget *edytor = m_edytor;
    // commitData leads to setModelData, which writes only if the editor was changed.
    if (zatwierdz)
        emit commitData(edytor);
    // A discard sends RevertModelCache; a commit sends no hint.
    emit closeEditor(edytor, zatwierdz ? NoHint : RevertModelCache);
}

QWidget *DelegatEdytora::createEditor(QWidget *rodzic, const QStyleOptionViewItem &, const QModelIndex &indeks) const
{
    // The editor kind follows the row's type keyword, not the column.
    const WierszEdytora &w = m_model.wiersz(indeks.row());
    QWidget *edytor = nullptr;
    switch (EdytorTypu(w.typ)) {
    case RodzajEdytora::Linia: {
        auto *linia = new QLineEdit(rodzic);
        // A size of 0 or less leaves the length unlimited.
        if (w.rozmiar > 0)
            linia->setMaxLength(w.rozmiar);
        // Only the exact parameter "UpperCase" turns on the upper-case validator.
        if (w.parametry == u"UpperCase")
            linia->setValidator(new WielkieLitery(linia));
        // textEdited fires only on user edits, not on setText, so loading the value does not mark
        // the editor as changed.
        QObject::connect(linia, &QLineEdit::textEdited, linia, [linia] { linia->setProperty(Zmieniony, true); });
        edytor = linia;
        break;
    }
    case RodzajEdytora::Liczba: {
        auto *liczba = new QSpinBox(rodzic);
        const auto [min, max] = GraniceLiczby(w.parametry);
        // When the bounds are not ordered, for example 0 and 0, the whole int range is allowed.
        if (min < max)
            liczba->setRange(min, max);
        else
            liczba->setRange(INT_MIN, INT_MAX);
        // valueChanged also fires when setEditorData sets the value; setEditorData restores the
        // earlier flag afterwards, which undoes that mark.
        QObject::connect(liczba, &QSpinBox::valueChanged, liczba, [liczba] { liczba->setProperty(Zmieniony, true); });
        edytor = liczba;
        break;
    }
    case RodzajEdytora::Kwota: {
        auto *kwota = new QLineEdit(rodzic);
        // Non-negative decimals; spaces group thousands, a comma or a point separates.
        kwota->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9 \u00a0]*([.,][0-9]{0,4})?$")), kwota));
        QObject::connect(kwota, &QLineEdit::textEdited, kwota, [kwota] { kwota->setProperty(Zmieniony, true); });
        edytor = kwota;
        break;
    }
    case RodzajEdytora::Data: {
        auto *data = new QDateEdit(rodzic);
        data->setCalendarPopup(true);
        data->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // As with the spin box, the mark set while loading the date is undone by setEditorData.
        QObject::connect(data, &QDateEdit::dateChanged, data, [data] { data->setProperty(Zmieniony, true); });
        edytor = data;
        break;
    }
    case RodzajEdytora::Lista:
    case RodzajEdytora::ListaEdytowalna: {
        auto *lista = new QComboBox(rodzic);
        lista->setMaxVisibleItems(WidocznychNaLiscie);
        lista->addItems(ElementyListy(w));
        if (EdytorTypu(w.typ) == RodzajEdytora::ListaEdytowalna) {
            lista->setEditable(true);
            if (w.rozmiar > 0)
                lista->lineEdit()->setMaxLength(w.rozmiar);
            QObject::connect(lista, &QComboBox::editTextChanged, lista, [lista] { lista->setProperty(Zmieniony, true); });
        }
        // A choice from the list is taken at once, as a click on it means.
        auto *ja = const_cast<DelegatEdytora *>(this);
        QObject::connect(lista, &QComboBox::activated, ja, [ja, lista] {
            lista->setProperty(Zmieniony, true);
            // A fixed list closes and commits at once; an editable one stays open for typing.
            if (!lista->isEditable())
                ja->zamknijEdytor(true);
        });
        edytor = lista;
        break;
    }
    case RodzajEdytora::Nieznany:
        Komunikat(QStringLiteral("SG1_OnGetEditorType(...) \n Nieznany typ danych: '") + w.typ + u'\'');
        // An unknown type shows a message and opens no editor, so the cell cannot be edited in
        // place.
        return nullptr;
    case RodzajEdytora::Brak: return nullptr;
    }
    // m_edytor is mutable because createEditor is const.
    m_edytor = edytor;
    return edytor;
}

void DelegatEdytora::setEditorData(QWidget *edytor, const QModelIndex &indeks) const
{
    const WierszEdytora &w = m_model.wiersz(indeks.row());
    // The flag is saved so that signals fired while loading (valueChanged, dateChanged,
    // editTextChanged) do not count as user changes.
    const bool zmieniony = edytor->property(Zmieniony).toBool();
    if (auto *lista = qobject_cast<QComboBox *>(edytor)) {
        if (lista->isEditable())
            lista->setEditText(w.wartosc);
        else
            lista->setCurrentIndex(BiezacyElementListy(w));
    } else if (auto *data = qobject_cast<QDateEdit *>(edytor)) {
        const QDate d = QDate::fromString(w.wartosc, QStringLiteral("dd.MM.yyyy"));
        // An empty or invalid stored date shows today's date, which is written back only if the
        // user then changes it.
        data->setDate(d.isValid() ? d : QDate::currentDate());
    } else if (auto *liczba = qobject_cast<QSpinBox *>(edytor)) {
        // A value that is not a number shows 0.
        liczba->setValue(w.wartosc.toInt());
    } else if (auto *linia = qobject_cast<QLineEdit *>(edytor)) {
        QString tekst = w.wartosc;
        if (w.typ == u"FLOAT")
            tekst.remove(QChar(0x00a0));
        linia->setText(tekst);
    }
    edytor->setProperty(Zmieniony, zmieniony);
}

void DelegatEdytora::setModelData(QWidget *edytor, QAbstractItemModel *model, const QModelIndex &indeks) const
{
    // An unchanged editor writes nothing, so the stored text keeps its exact form.
    if (!edytor->property(Zmieniony).toBool())
        return;
    if (auto *lista = qobject_cast<QComboBox *>(edytor)) {
        if (lista->isEditable())
            model->setData(indeks, lista->currentText());
        else
            model->setData(indeks, lista->currentIndex(), ModelEdytora::RolaWyboruListy);
    } else if (auto *data = qobject_cast<QDateEdit *>(edytor)) {
        model->setData(indeks, data->date().toString(QStringLiteral("dd.MM.yyyy")));
    } else if (auto *liczba = qobject_cast<QSpinBox *>(edytor)) {
        model->setData(indeks, QString::number(liczba->value()));
    } else if (auto *linia = qobject_cast<QLineEdit *>(edytor)) {
        model->setData(indeks, linia->text());
    }
    // Clearing the flag means a second commit of the same editor writes nothing until the user
    // changes it again.
    edytor->setProperty(Zmieniony, false);
}

bool DelegatEdytora::editorEvent(QEvent *zdarzenie, QAbstractItemModel *model, const QStyleOptionViewItem &opcje, const QModelIndex &indeks)
{
    if (zdarzenie->type() == QEvent::MouseButtonRelease && indeks.column() == ModelEdytora::Wartosc && indeks.row() > 0 &&
        m_model.wiersz(indeks.row()).typ == u"CHECKBOX") {
        auto *mysz = static_cast<QMouseEvent *>(zdarzenie);
        // Only a click on the box itself, within one row height of the cell's left edge.
        if (mysz->button() == Qt::LeftButton && mysz->position().x() - opcje.rect.left() < opcje.rect.height()) {
            const bool zaznaczony = indeks.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            // The toggle is consumed, so the base class does not handle the release as well.
            model->setData(indeks, zaznaczony ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(zdarzenie, model, opcje, indeks);
}
