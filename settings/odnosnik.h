#pragma once

#include <QLabel>
#include <QUrl>

// A navy text that turns blue and underlined under the pointer and opens its target with
// the system's default handler when clicked.
class Odnosnik : public QLabel {
    Q_OBJECT
public:
    explicit Odnosnik(const QString &tekst, QWidget *rodzic = nullptr);

    void ustawCel(const QUrl &cel) { m_cel = cel; }

protected:
    void enterEvent(QEnterEvent *zdarzenie) override;
    void leaveEvent(QEvent *zdarzenie) override;
    void mouseReleaseEvent(QMouseEvent *zdarzenie) override;

private:
    void wyroznij(bool wyroznienie);

    QUrl m_cel;
};
