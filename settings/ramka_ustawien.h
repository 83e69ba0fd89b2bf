#pragma once

#include <QDialog>

class QLabel;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The two-pane frame of the settings dialogs: a tree of sections on the left, on the
// right a captioned panel over pages without tabs, "OK" and "Anuluj" below. Subclasses add
// their pages, fill the controls from the values and copy them back on OK. Any edit sets
// the change flag; closing the dialog otherwise than by "OK" or "Anuluj" with the flag
// set asks "Czy zapisać zmiany?".
class RamkaUstawien : public QDialog {
    Q_OBJECT
public:
    RamkaUstawien(const QString &tytul, QWidget *rodzic);

    bool zmieniono() const { return m_zmiana; }
    // The close box and Esc.
    void reject() override;

protected:
    // Adds a tree node showing the page; pages are numbered in the order they are added.
    QTreeWidgetItem *dodajStrone(const QString &tekst, QWidget *strona, QTreeWidgetItem *rodzic = nullptr);
    // Fills the controls, selects the page whose object name is `strona` (the last match;
    // the first page when none) and shows the dialog modally.
    void pokazStrone(const QString &strona);
    void oznaczZmiane() { m_zmiana = true; }

    virtual void wypelnij() = 0;
    virtual void zatwierdz() = 0;

private:
    void wybierz(QTreeWidgetItem *wezel);
    void ok();
    void anuluj();

    QTreeWidget *m_drzewo;
    QLabel *m_naglowek;
    QStackedWidget *m_strony;
    bool m_zmiana = false;
};
