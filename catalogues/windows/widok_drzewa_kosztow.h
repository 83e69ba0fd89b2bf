#pragma once

#include <QTreeView>

class ModelDrzewaKosztow;
struct WezelKosztow;

// The merged-cost tree's view: a stage's and a group's text spans the row, exactly one node
// is selected (clicks with Ctrl held change nothing), a right click selects the node under
// the mouse before the context menu opens, and the selection is sky blue while the tree has
// the focus and silver otherwise.
class WidokDrzewaKosztow : public QTreeView {
    Q_OBJECT
public:
    explicit WidokDrzewaKosztow(QWidget *rodzic = nullptr);

    void ustawModel(ModelDrzewaKosztow *model);
    ModelDrzewaKosztow *modelDrzewa() const { return m_model; }

    // The selected node; nullptr when none.
    WezelKosztow *biezacy() const;
    // Selects the node, expanding its parents and scrolling it into view; nullptr clears.
    void wybierz(const WezelKosztow *wezel);

protected:
    void mousePressEvent(QMouseEvent *zdarzenie) override;
    void mouseReleaseEvent(QMouseEvent *zdarzenie) override;
    void mouseDoubleClickEvent(QMouseEvent *zdarzenie) override;
    void focusInEvent(QFocusEvent *zdarzenie) override;
    void focusOutEvent(QFocusEvent *zdarzenie) override;

signals:
    void fokusZmieniony();
    void wezelDwuklik();

private:
    void rozciagnij(const QModelIndex &rodzic, int od, int ile);
    void ustawKolorZaznaczenia();

    ModelDrzewaKosztow *m_model = nullptr;
};
