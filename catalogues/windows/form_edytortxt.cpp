/*
 * Runs a plain-text box for long values, either as a frameless popup over a grid cell or as a
 * titled window, modal or not. The counter measures length against the limit with each line break
 * counted as two characters, because the text goes back with CRLF line ends. contentsChange
 * records each edit, and on textChanged pilnujLimitu trims whatever went over the limit. OK hands
 * the text to the Przyjmij callback; without a callback the box is read-only.
 */
#include "form_edytortxt.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QTextBlock>
#include <QVBoxLayout>

// Length with each LF counted as CR LF. For example, "ab\ncd" is 5 characters plus 1 line break,
// giving 6.
int DlugoscZCRLF(const QString &tekst)
{
    return int(tekst.size() + tekst.count(u'\n'));
}

TForm_EdytorTXT::TForm_EdytorTXT(QWidget *rodzic)
    : QDialog(rodzic), m_tekst(new QPlainTextEdit(this)), m_licznik(new QLabel(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_anuluj(new QPushButton(QStringLiteral("Anuluj"), this))
{
    setObjectName(QStringLiteral("Form_EdytorTXT"));
    setMinimumSize(150, 60);
    m_tekst->setFrameShape(QFrame::NoFrame);
    m_tekst->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ok->setAutoDefault(false);
    m_anuluj->setAutoDefault(false);

    auto *pasek = new QHBoxLayout;
    pasek->setContentsMargins(4, 2, 0, 0);
    pasek->addWidget(m_licznik, 1);
    pasek->addWidget(m_ok);
    pasek->addWidget(m_anuluj);
    pasek->addWidget(new QSizeGrip(this), 0, Qt::AlignBottom | Qt::AlignRight);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(1, 1, 1, 1);
    uklad->setSpacing(0);
    uklad->addWidget(m_tekst, 1);
    uklad->addLayout(pasek);

    auto *aOK = new QAction(QStringLiteral("OK"), this);
    aOK->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    addAction(aOK);
    connect(aOK, &QAction::triggered, this, &TForm_EdytorTXT::aOKExecute);
    connect(m_ok, &QPushButton::clicked, this, &TForm_EdytorTXT::aOKExecute);
    connect(m_anuluj, &QPushButton::clicked, this, &QDialog::reject);
    // The document is changed back only once its own change has finished.
    connect(m_tekst->document(), &QTextDocument::contentsChange, this, [this](int pozycja, int, int dodano) {
        m_zmiana = {pozycja, dodano};
    });
    connect(m_tekst, &QPlainTextEdit::textChanged, this, [this] {
        pilnujLimitu(m_zmiana.first, m_zmiana.second);
        m_zmiana = {};
        UstawLimit();
    });
}

void TForm_EdytorTXT::PokazEdytor(QWidget *wlasciciel, const QRect &komorka, const QString &tekst, int limit, Przyjmij przyjmij,
                                  bool modalny, const QString &tytul)
{
    m_limit = limit;
    m_przyjmij = std::move(przyjmij);
    setWindowTitle(tytul);
    // Over a cell it is a popup: it takes the keyboard, and a click anywhere else closes it.
    setWindowFlags(tytul.isEmpty() ? Qt::Popup | Qt::FramelessWindowHint : Qt::Dialog | Qt::WindowStaysOnTopHint);
    // Without a callback there is nothing to accept, so OK is hidden and the text cannot be
    // edited.
    m_ok->setVisible(bool(m_przyjmij));
    m_tekst->setReadOnly(!m_przyjmij);
    {
        // The document's signals are blocked while the text is loaded, so contentsChange does not
        // record the load and the textChanged that follows finds nothing to trim. The text is
        // trimmed and CRLF becomes LF.
        const QSignalBlocker blokada(m_tekst->document());
        QString t = tekst.trimmed();
        m_tekst->setPlainText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    UstawLimit();
    if (tytul.isEmpty()) {
        UmiescEdytor(wlasciciel, komorka);
    } else {
        // A titled box is 400 by 250 px, centred on the owner's window when there is one.
        QRect r(0, 0, 400, 250);
        if (const QWidget *okno = wlasciciel ? wlasciciel->window() : nullptr)
            r.moveCenter(okno->geometry().center());
        setGeometry(r);
    }
    QTextCursor kursor = m_tekst->textCursor();
    kursor.movePosition(QTextCursor::End);
    m_tekst->setTextCursor(kursor);
    m_tekst->setFocus();
    setModal(modalny);
    if (modalny) {
        exec();
    } else {
        show();
        raise();
        activateWindow();
    }
}

bool TForm_EdytorTXT::event(QEvent *zdarzenie)
{
    // Another window becoming active closes the box without accepting its text.
    if (zdarzenie->type() == QEvent::WindowDeactivate && isVisible() && !isModal())
        reject();
    return QDialog::event(zdarzenie);
}

void TForm_EdytorTXT::UmiescEdytor(QWidget *wlasciciel, const QRect &komorka)
{
    QRect r(wlasciciel->mapToGlobal(komorka.topLeft()), komorka.size());
    // The popup covers the cell and reaches 20 px further right and 100 px further down, then is
    // cut to the screen's free area. For example, a 200 by 22 cell gives a 220 by 122 box.
    r.adjust(0, 0, 20, 100);
    const QScreen *ekran = wlasciciel->screen() ? wlasciciel->screen() : QGuiApplication::primaryScreen();
    const QRect obszar = ekran->availableGeometry();
    r.setLeft(std::max(r.left(), obszar.left()));
    r.setTop(std::max(r.top(), obszar.top()));
    r.setRight(std::min(r.right(), obszar.right()));
    r.setBottom(std::min(r.bottom(), obszar.bottom()));
    setGeometry(r);
}

void TForm_EdytorTXT::UstawLimit()
{
    const int n = DlugoscZCRLF(m_tekst->toPlainText());
    m_licznik->setText(m_limit != 0 ? QStringLiteral("%1/%2").arg(n).arg(m_limit) : QString());
    QPalette paleta = m_licznik->palette();
    // A limit of 0 means no limit and shows no counter. The count turns red only once it is over
    // the limit.
    paleta.setColor(QPalette::WindowText, m_limit != 0 && n > m_limit ? QColor(Qt::red) : QColor(Qt::gray));
    m_licznik->setPalette(paleta);
}

// What the user adds beyond the limit is dropped again, from the end of the addition, so
// a paste keeps what fits.
void TForm_EdytorTXT::pilnujLimitu(int pozycja, int dodano)
{
    if (m_pilnuje || m_limit == 0 || dodano <= 0)
        return;
    const int nadmiar = DlugoscZCRLF(m_tekst->toPlainText()) - m_limit;
    if (nadmiar <= 0)
        return;
    // The flag stops the removals' own textChanged from starting another trim.
    m_pilnuje = true;
    QTextCursor kursor(m_tekst->document());
    int usunieto = 0;
    // Walks back from the end of the addition one character at a time. A paragraph separator
    // counts as 2, like CRLF. For example, with a limit of 10 and 13 counted, the last three plain
    // characters added are removed.
    for (int koniec = pozycja + dodano; koniec > pozycja && usunieto < nadmiar; --koniec) {
        kursor.setPosition(koniec - 1);
        kursor.setPosition(koniec, QTextCursor::KeepAnchor);
        usunieto += kursor.selectedText() == QChar(QChar::ParagraphSeparator) ? 2 : 1;
        kursor.removeSelectedText();
    }
    m_pilnuje = false;
}

void TForm_EdytorTXT::aOKExecute()
{
    if (m_przyjmij) {
        QString tekst = m_tekst->toPlainText();
        // LF line ends go back as CRLF, matching how the counter measured them.
        m_przyjmij(tekst.replace(u'\n', QStringLiteral("\r\n")));
    }
    accept();
}
