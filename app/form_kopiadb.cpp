/*
 * A dialog that writes a backup file of the connected database and restores the database from such
 * a file. It shows the host and the database in a two-row table and the service's output in a log.
 * Zapisz and Wczytaj each pick a file, write a header, read the connection parameters through the
 * codec and pass the job to wykonaj. wykonaj runs the job on a worker thread while a local event
 * loop keeps the window painting. While a job runs, m_zajete disables both actions and makes
 * reject refuse to close; on success the file's folder becomes backupDir in the shared options.
 */
#include "form_kopiadb.h"

#include "polaczenie.h"
#include "pole_logu.h"

#include "db/baza.h"
#include "db/parametry_polaczenia.h"
#include "db/srodowisko.h"
#include "util/komunikat.h"
#include "util/kursor.h"
#include "util/opcje.h"
#include "util/raport_bledu.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Log colours: Niebieski marks the operation and stage lines, Zielony the success line, Czerwony
// the error heading and Kasztanowy the error text.
const QColor Niebieski(0x00, 0x00, 0xFF);
const QColor Zielony(0x00, 0x80, 0x00);
const QColor Czerwony(0xFF, 0x00, 0x00);
const QColor Kasztanowy(0x80, 0x00, 0x00);
const QString FiltrKopii = QStringLiteral("Kopie bazy danych FBK (*.fbk);;Wszystkie pliki (*)");
} // namespace

TForm_KopiaDB::TForm_KopiaDB(Srodowisko &srodowisko, TFunCData &kodek, QWidget *rodzic)
    : QDialog(rodzic), m_srodowisko(srodowisko), m_kodek(kodek), m_tabela(new QTableWidget(2, 2)), m_log(new PoleLogu)
{
    setObjectName(QStringLiteral("Form_KopiaDB"));
    setWindowTitle(QStringLiteral("Kopia Bazy Danych"));
    setMinimumSize(650, 300);

    auto *pasek = new QToolBar;
    pasek->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_zapisz = pasek->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Zapisz"));
    m_zapisz->setObjectName(QStringLiteral("aZapisz"));
    m_zapisz->setToolTip(QStringLiteral("Zapisz do archiwum"));
    m_wczytaj = pasek->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("Wczytaj"));
    m_wczytaj->setObjectName(QStringLiteral("aWczytaj"));
    m_wczytaj->setToolTip(QStringLiteral("Wczytaj z archiwum"));
    m_wczytaj->setStatusTip(QStringLiteral("Wczytaj z archiwum"));

    m_tabela->setObjectName(QStringLiteral("tabBaza"));
    m_tabela->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Host")));
    m_tabela->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Baza danych")));
    m_tabela->horizontalHeader()->hide();
    m_tabela->verticalHeader()->hide();
    m_tabela->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tabela->horizontalHeader()->setStretchLastSection(true);
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->setSelectionMode(QAbstractItemView::NoSelection);
    m_tabela->setFocusPolicy(Qt::NoFocus);
    m_tabela->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabela->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sized for exactly two rows plus the top and bottom frame, which is why both scroll bars are
    // turned off.
    m_tabela->setFixedHeight(m_tabela->rowHeight(0) * 2 + 2 * m_tabela->frameWidth());
    m_log->setObjectName(QStringLiteral("memLog"));

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(pasek);
    uklad->addWidget(m_tabela);
    uklad->addWidget(m_log, 1);

    connect(m_zapisz, &QAction::triggered, this, &TForm_KopiaDB::Zapisz);
    connect(m_wczytaj, &QAction::triggered, this, &TForm_KopiaDB::Wczytaj);
}

void TForm_KopiaDB::Pokaz()
{
    // The value column is refilled on every show, so a host or database changed since the last
    // show appears here.
    m_tabela->setItem(0, 1, new QTableWidgetItem(HostBazy(m_srodowisko.opcje)));
    m_tabela->setItem(1, 1, new QTableWidgetItem(m_srodowisko.opcje.dataBase));
    m_log->clear();
    // Modal; it returns only when the dialog closes, and reject refuses that while a job runs.
    exec();
}

void TForm_KopiaDB::reject()
{
    // Escape and the window's close button both end up here, so the dialog cannot be closed in the
    // middle of a backup or restore.
    if (!m_zajete)
        QDialog::reject();
}

QString TForm_KopiaDB::wybierzPlik(bool zapis)
{
    // Opens in the remembered backup folder. The default suffix adds ".fbk" when the user types a
    // name without an extension.
    QFileDialog dialog(this, QString(), m_srodowisko.opcje.backupDir, FiltrKopii);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QStringLiteral("fbk"));
    if (zapis) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Proposes a name built from the program name and the current date and time.
        dialog.selectFile(DomyslnaNazwaKopii(QApplication::applicationName(), QDateTime::currentDateTime()));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Returns an empty string on cancel, and both callers treat that as doing nothing.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().constFirst() : QString();
}

void TForm_KopiaDB::naglowek(const QString &plik, const QString &operacja)
{
    // The header lines come from NaglowekKopii for this host, database and file; then come an
    // empty line, the operation title in Niebieski, and another empty line.
    for (const QString &wiersz : NaglowekKopii(HostBazy(m_srodowisko.opcje), m_srodowisko.opcje.dataBase, plik))
        m_log->dopisz(wiersz);
    m_log->dopisz(QString());
    m_log->dopisz(operacja, Niebieski);
    m_log->dopisz(QString());
}

void TForm_KopiaDB::Zapisz()
{
    m_log->clear();
    const QString plik = wybierzPlik(true);
    if (plik.isEmpty())
        return;
    naglowek(plik, QStringLiteral("BACKUP - Wykonanie kopii bezpieczeństwa..."));
    // Connection parameters are read again for each job, from the data folder and through the
    // codec, so changes made since the dialog opened take effect.
    const ParametryUslugi uslugi = UslugiKopii(m_srodowisko.opcje, CzytajParametryPolaczenia(m_kodek, m_srodowisko.katalogi.danych));
    // The backup takes only the plain-line callback; the stage callback is ignored.
    const QString blad = wykonaj([&](const WierszUslugi &wiersz, const WierszUslugi &) { WykonajKopie(uslugi, plik, wiersz); });
    if (blad.isEmpty()) {
        m_log->dopisz(QStringLiteral("Poprawnie wykonano kopię bazy danych."), Zielony);
        m_log->dopisz(plik);
        // The stored folder ends with a slash.
        m_srodowisko.opcje.backupDir = QFileInfo(plik).absolutePath() + u'/';
    } else {
        m_log->dopisz(QString());
        m_log->dopisz(QStringLiteral("Błąd w trakcie wykonywania kopii bazy danych:"), Czerwony);
        m_log->dopisz(blad, Kasztanowy);
        // A backup failure also goes to the error report; a restore failure below only beeps and
        // is written to the log.
        RaportBledu(QStringLiteral("UKDB.WB.133"), blad);
    }
}

void TForm_KopiaDB::Wczytaj()
{
    m_log->clear();
    // A restore erases the current data, so it needs an explicit Yes. The log has already been
    // cleared even if the user declines.
    if (Komunikat(QStringLiteral("Na pewno odtworzyć bazę danych z archiwum?"), IkonaOstrzezenia, PrzyciskTak | PrzyciskNie,
                  QStringLiteral("Ta operacja spowoduje skasowanie aktualnych danych!")) != WynikTak)
        return;
    const QString plik = wybierzPlik(false);
    if (plik.isEmpty())
        return;
    naglowek(plik, QStringLiteral("RESTORE - Odtworzenie bazy danych z kopii..."));
    const ParametryUslugi uslugi = UslugiKopii(m_srodowisko.opcje, CzytajParametryPolaczenia(m_kodek, m_srodowisko.katalogi.danych));
    // The restore gets both callbacks, so its stage lines appear in Niebieski among the plain
    // black ones.
    const QString blad = wykonaj([&](const WierszUslugi &wiersz, const WierszUslugi &etap) { OdtworzBaze(uslugi, plik, wiersz, etap); });
    if (blad.isEmpty()) {
        m_log->dopisz(QStringLiteral("Poprawnie odtworzono bazę danych z kopii"), Zielony);
        m_srodowisko.opcje.backupDir = QFileInfo(plik).absolutePath() + u'/';
    } else {
        QApplication::beep();
        m_log->dopisz(QString());
        m_log->dopisz(QStringLiteral("Błąd w trakcie odtwarzania bazy danych z kopii:"), Czerwony);
        m_log->dopisz(blad, Kasztanowy);
    }
}

QString TForm_KopiaDB::wykonaj(const std::function<void(const WierszUslugi &, const WierszUslugi &)> &zadanie)
{
    // The wait cursor lasts until the function returns, through the guard's lifetime.
    const StrazKursora kursor;
    ustawZajete(true);
    // The lines cross to this thread as queued calls, in the order the service wrote them.
    const QPointer<PoleLogu> log(m_log);
    // Makes one callback per colour. Each call posts one line to the log's thread as a queued
    // invocation, so the worker thread never touches the widget itself.
    auto doLogu = [log](const QColor &kolor) {
        return [log, kolor](const QString &tekst) {
            QMetaObject::invokeMethod(
                log,
                [log, tekst, kolor] {
                    if (log)
                        log->dopisz(tekst, kolor);
                },
                Qt::QueuedConnection);
        };
    };
    const WierszUslugi wiersz = doLogu(Qt::black);
    const WierszUslugi etap = doLogu(Niebieski);
    // Only the worker writes blad, and it is read after wait, so joining the thread orders the two
    // accesses.
    QString blad;
    std::unique_ptr<QThread> watek(QThread::create([&] {
        try {
            zadanie(wiersz, etap);
        } catch (const BladBazy &e) {
            blad = e.tekst();
        }
    }));
    // The local loop keeps the dialog repainting and delivering the posted log lines until the
    // thread's finished signal quits it.
    QEventLoop petla;
    // Connected before start, so a very short job cannot emit finished before anyone listens.
    connect(watek.get(), &QThread::finished, &petla, &QEventLoop::quit);
    watek->start();
    petla.exec();
    // The thread must have fully ended before the unique_ptr destroys the QThread object.
    watek->wait();
    // Delivers the log lines still queued, so they appear before the success or error lines that
    // the caller writes next.
    QCoreApplication::sendPostedEvents(m_log, QEvent::MetaCall);
    // Re-enables the actions and allows closing only after the log has caught up.
    ustawZajete(false);
    return blad;
}

void TForm_KopiaDB::ustawZajete(bool zajete)
{
    m_zajete = zajete;
    m_zapisz->setEnabled(!zajete);
    m_wczytaj->setEnabled(!zajete);
}
