/*
 * Provides the Qt form of the program's message and busy-cursor services. KomunikatyOkien turns
 * ParametryKomunikatu into a QMessageBox with Polish captions and turns the clicked button back
 * into the program's result codes. UstawUslugiOkien installs one static instance of it, together
 * with a cursor callback built on the application's override-cursor stack. StrzalkaNadDialogiem
 * pushes an arrow on top of a busy cursor while a dialog is open and pops it afterwards, so the
 * wait cursor returns.
 */
#include "uslugi_okien.h"

#include "util/komunikat.h"
#include "util/kursor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString TytulKomunikatu = QStringLiteral("Trambel");

// Any code not listed gives a box without an icon.
QMessageBox::Icon ikona(int kod)
{
    switch (kod) {
    case IkonaOstrzezenia: return QMessageBox::Warning;
    case IkonaPytania: return QMessageBox::Question;
    case IkonaBledu: return QMessageBox::Critical;
    case IkonaInformacji: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

class KomunikatyOkien : public UslugaKomunikatow {
public:
    int pokaz(const ParametryKomunikatu &p) override
    {
        // The box is parented to the active window, or is a top-level box when no window is
        // active.
        QMessageBox okno(QApplication::activeWindow());
        okno.setWindowTitle(TytulKomunikatu);
        // Without it a long text under a short instruction wraps into a narrow column. Only
        // there: a minimum width on the first label caps it, and a longer line is cut off.
        okno.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_informativelabel { min-width: 320px; }"));
        okno.setIcon(ikona(p.ikona));
        // A message's text can be copied: a file name, a server's error, a password shown once.
        okno.setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Without a header, the body is the main text in plain form. With one, the escaped header
        // is bold main text and the body becomes the informative text, with its line breaks turned
        // into "<br>".
        if (p.naglowek.isEmpty()) {
            okno.setTextFormat(Qt::PlainText);
            okno.setText(p.tresc);
        } else {
            okno.setTextFormat(Qt::RichText);
            okno.setText(QStringLiteral("<b>") + p.naglowek.toHtmlEscaped() + QStringLiteral("</b>"));
            // Rich text, so that a "<" in a server's message is not taken for markup.
            okno.setInformativeText(p.tresc.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
        }
        okno.setDetailedText(p.tekstRozwiniety);
        if (!p.tekstWeryfikacji.isEmpty())
            okno.setCheckBox(new QCheckBox(p.tekstWeryfikacji));

        // The two arrays go in step: napisy[i] is the caption of standardowe[i], and buttons are
        // added in this order whatever the order of the bits.
        const std::pair<int, QMessageBox::StandardButton> standardowe[] = {
            {PrzyciskOK, QMessageBox::Ok},         {PrzyciskTak, QMessageBox::Yes},     {PrzyciskNie, QMessageBox::No},
            {PrzyciskAnuluj, QMessageBox::Cancel}, {PrzyciskPonow, QMessageBox::Retry}, {PrzyciskZamknij, QMessageBox::Close},
        };
        const QString napisy[] = {QStringLiteral("OK"),     QStringLiteral("Tak"),   QStringLiteral("Nie"),
                                  QStringLiteral("Anuluj"), QStringLiteral("Ponów"), QStringLiteral("Zamknij")};
        // Zero flags mean OK alone, so the box always has a button to close it.
        const int przyciski = p.przyciski == 0 ? PrzyciskOK : p.przyciski;
        for (size_t i = 0; i < std::size(standardowe); ++i)
            if (przyciski & standardowe[i].first)
                okno.addButton(standardowe[i].second)->setText(napisy[i]);
        // Custom buttons answer 100, 101, ... in the order of their captions.
        std::vector<QAbstractButton *> wlasne;
        // Captions are separated by newlines and empty ones are skipped. For example, "\n\nDalej"
        // gives a single button that answers 100.
        for (const QString &napis : p.przyciskiWlasne.split(u'\n', Qt::SkipEmptyParts))
            wlasne.push_back(okno.addButton(napis, QMessageBox::ActionRole));

        // The beep sounds before the box appears, and only for the error icon.
        if (p.ikona == IkonaBledu)
            QApplication::beep();
        StrzalkaNadDialogiem strzalka;
        okno.exec();

        QAbstractButton *klikniety = okno.clickedButton();
        // Custom buttons are checked first, since standardButton knows nothing of them.
        for (size_t i = 0; i < wlasne.size(); ++i)
            if (klikniety == wlasne[i])
                return 100 + int(i);
        // A box closed without a button, or by a Cancel button, answers WynikAnuluj through the
        // default branch.
        switch (okno.standardButton(klikniety)) {
        case QMessageBox::Ok: return WynikOK;
        case QMessageBox::Yes: return WynikTak;
        case QMessageBox::No: return WynikNie;
        case QMessageBox::Retry: return WynikPonow;
        case QMessageBox::Close: return WynikZamknij;
        default: return WynikAnuluj;
        }
    }
};

} // namespace

void UstawUslugiOkien()
{
    // Static, so the installed pointer stays valid for the whole run; a second call installs the
    // same object again.
    static KomunikatyOkien komunikaty;
    UstawUslugeKomunikatow(&komunikaty);
    // Each true pushes a wait cursor onto Qt's override stack and each false pops one, so the
    // calls must come in pairs.
    UstawObslugeKursora([](bool czekaj) {
        if (czekaj)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

// Acts only when some override cursor is already set, that is, during a busy operation; otherwise
// neither the constructor nor the destructor changes the cursor.
StrzalkaNadDialogiem::StrzalkaNadDialogiem() : m_ustawiona(QApplication::overrideCursor() != nullptr)
{
    if (m_ustawiona)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
}

StrzalkaNadDialogiem::~StrzalkaNadDialogiem()
{
    if (m_ustawiona)
        QApplication::restoreOverrideCursor();
}
