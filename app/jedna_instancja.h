#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running program per user and data folder. The first instance listens on a local
// socket; a later one finds it there, asks the user whether to switch and, on Yes, tells
// the first to bring its window forward.
class StrazInstancji : public QObject {
    Q_OBJECT
public:
    explicit StrazInstancji(const QString &nazwa, QObject *rodzic = nullptr);
    ~StrazInstancji() override;

    // True (MozeStartowac) when no other instance runs; this one then listens. Otherwise
    // the question "Ten program jest już uruchomiony. Przełączyć?" and false.
    bool JednaInstancja();

signals:
    // Another instance asked this one to restore and raise its window.
    void przelacz();

private:
    void odbierz();

    QString m_nazwa;
    QLocalServer *m_serwer = nullptr;
};

// The socket name for this user and data folder.
QString NazwaInstancji(const QString &katalogDanych);
