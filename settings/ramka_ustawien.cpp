/*
 * Builds the two-pane settings dialog and drives it. The constructor lays out the section tree,
 * the caption and the page stack. dodajStrone links each tree node to a page by storing the page's
 * stack index in the node. pokazStrone has the subclass fill the controls, selects the requested
 * page and runs the dialog modally. Choosing a node shows its page under a caption built from the
 * node's path. OK copies the values back through zatwierdz and Anuluj drops them. reject routes
 * the close box and Esc through a save question while m_zmiana is set.
 */
#include "ramka_ustawien.h"

#include "zaznaczenie.h"

#include "util/komunikat.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {
// Item data role under which each tree node keeps the stack index of its page. Qt::UserRole is the
// first role Qt leaves free for application data.
constexpr int RolaStrony = Qt::UserRole;
const QColor Blekitny(0x87, 0xce, 0xeb);
const QColor JasnoSzary(0xd3, 0xd3, 0xd3);
} // namespace

RamkaUstawien::RamkaUstawien(const QString &tytul, QWidget *rodzic)
    : QDialog(rodzic), m_drzewo(new QTreeWidget), m_naglowek(new QLabel), m_strony(new QStackedWidget)
{
    setWindowTitle(tytul);

    m_drzewo->setObjectName(QStringLiteral("TreeView1"));
    m_drzewo->header()->hide();
    m_drzewo->setRootIsDecorated(false);
    m_drzewo->setFixedWidth(170);
    // The selection is sky blue while the tree has the keyboard focus and light grey otherwise.
    KolorZaznaczeniaWgFokusu(m_drzewo, Blekitny, JasnoSzary);
    // Clicks and arrow keys both move the current item, so this one connection keeps the caption
    // and the page in step with the tree.
    connect(m_drzewo, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *w) { wybierz(w); });

    QFont pogrubiona = m_naglowek->font();
    pogrubiona.setBold(true);
    pogrubiona.setPointSizeF(pogrubiona.pointSizeF() * 1.15);
    m_naglowek->setFont(pogrubiona);
    m_naglowek->setObjectName(QStringLiteral("PanelNaglowka"));
    m_naglowek->setAutoFillBackground(true);
    m_naglowek->setBackgroundRole(QPalette::Mid);
    m_naglowek->setMargin(6);

    auto *prawy = new QVBoxLayout;
    prawy->addWidget(m_naglowek);
    prawy->addWidget(m_strony, 1);

    auto *panele = new QHBoxLayout;
    panele->addWidget(m_drzewo);
    panele->addLayout(prawy, 1);

    auto *przyciski = new QDialogButtonBox;
    QPushButton *ok = przyciski->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton *anuluj = przyciski->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    anuluj->setObjectName(QStringLiteral("btnAnuluj"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &RamkaUstawien::ok);
    connect(anuluj, &QPushButton::clicked, this, &RamkaUstawien::anuluj);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(panele, 1);
    uklad->addWidget(przyciski);
}

QTreeWidgetItem *RamkaUstawien::dodajStrone(const QString &tekst, QWidget *strona, QTreeWidgetItem *rodzic)
{
    auto *wezel = rodzic ? new QTreeWidgetItem(rodzic, {tekst}) : new QTreeWidgetItem(m_drzewo, {tekst});
    // QStackedWidget::addWidget returns the index the page receives: the first page added is 0,
    // the next 1, and so on. wybierz reads this number back to switch pages.
    wezel->setData(0, RolaStrony, m_strony->addWidget(strona));
    wezel->setSizeHint(0, QSize(0, 24));
    return wezel;
}

void RamkaUstawien::pokazStrone(const QString &strona)
{
    // The controls are filled first and the change flag is cleared only afterwards, so any change
    // mark set while filling is forgotten.
    wypelnij();
    m_zmiana = false;
    // This stays 0 when no page has the requested name, so the first page is shown. With pages
    // named A, B, A and a request for A, the loop ends on index 2.
    int numer = 0;
    for (int i = 0; i < m_strony->count(); ++i)
        if (m_strony->widget(i)->objectName() == strona)
            numer = i;
    // The tree is expanded so that a nested page's node is visible when it becomes current.
    m_drzewo->expandAll();
    for (QTreeWidgetItemIterator it(m_drzewo); *it; ++it)
        if ((*it)->data(0, RolaStrony).toInt() == numer)
            m_drzewo->setCurrentItem(*it);
    // wybierz is called directly because setCurrentItem emits currentItemChanged only when the
    // current item actually changes, for example when the dialog reopens on the page it was left
    // on.
    wybierz(m_drzewo->currentItem());
    m_drzewo->setFocus();
    exec();
}

void RamkaUstawien::wybierz(QTreeWidgetItem *wezel)
{
    if (!wezel)
        return;
    QStringList sciezka;
    // The loop walks up to the root, prepending each text. A node B under A gives the caption "A
    // »  B".
    for (QTreeWidgetItem *w = wezel; w; w = w->parent())
        sciezka.prepend(w->text(0));
    m_naglowek->setText(sciezka.join(QStringLiteral("  »  ")));
    m_strony->setCurrentIndex(wezel->data(0, RolaStrony).toInt());
}

void RamkaUstawien::ok()
{
    // zatwierdz runs before accept, so exec returns Accepted only after the values have been
    // copied back.
    zatwierdz();
    m_zmiana = false;
    accept();
}

void RamkaUstawien::anuluj()
{
    // This calls the base reject directly and bypasses the override below, so the save question is
    // not asked a second time.
    m_zmiana = false;
    QDialog::reject();
}

void RamkaUstawien::reject()
{
    // The question is asked only when there are unsaved edits. Tak saves through ok, Nie falls
    // through to discard, and any other answer returns with the dialog still open.
    if (m_zmiana) {
        switch (ZapytajOZapisZmian()) {
        case WynikTak: ok(); return;
        case WynikNie: break;
        default: return;
        }
    }
    anuluj();
}
