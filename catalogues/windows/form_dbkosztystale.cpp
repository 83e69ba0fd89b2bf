/*
 * Builds the fixed-costs browser on the shared browser base. It loads the catalogue's statements
 * into the dataset and adds two move actions to the toolbar, just before the reload action. Those
 * actions stay enabled only where a neighbouring row exists. A move goes through PrzesunRekord on
 * the dataset; afterwards the grid cursor returns to the moved row in the same column and the
 * catalogue actions are refreshed.
 */
#include "form_dbkosztystale.h"

#include "catalogues/core/kolumny_kosztow.h"
#include "catalogues/core/zapytania_kosztow.h"
#include "db/uslugi_danych.h"

#include <QAction>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

TForm_DBKosztyStale::TForm_DBKosztyStale(Srodowisko &srodowisko, QWidget *rodzic)
    : TPrzegladarka(srodowisko, Konfiguracja(RodzajPrzegladarki::KosztyStale), KolumnyWykazuKosztowStalych(), rodzic)
{
    setWindowTitle(QStringLiteral("Koszty stałe"));
    InstrukcjeKosztowStalych(m_zbior);
    // Each move action gets Ctrl plus its arrow key and is added to the window as well as the
    // toolbar. It calls przesun with its step: -1 for up, +1 for down.
    const auto akcja = [this](const QString &tytul, const QString &nazwa, QStyle::StandardPixmap obrazek, int krok, Qt::Key klawisz) {
        auto *a = new QAction(style()->standardIcon(obrazek), tytul, this);
        a->setObjectName(nazwa);
        a->setShortcut(QKeySequence(Qt::CTRL | klawisz));
        addAction(a);
        m_pasek->insertAction(aPrzeladuj, a);
        connect(a, &QAction::triggered, this, [this, krok] { przesun(krok); });
        return a;
    };
    aPrzesunWGore = akcja(QStringLiteral("Przesuń w górę"), QStringLiteral("aPrzesunWGore"), QStyle::SP_ArrowUp, -1, Qt::Key_Up);
    aPrzesunWDol = akcja(QStringLiteral("Przesuń w dół"), QStringLiteral("aPrzesunWDol"), QStyle::SP_ArrowDown, +1, Qt::Key_Down);
    m_pasek->insertSeparator(aPrzeladuj);
    UstawAkcjeKatalogu();
}

void TForm_DBKosztyStale::PokazKosztyStale()
{
    otworz(QString(), Przegladanie, 0);
}

ZapytanieWykazu TForm_DBKosztyStale::zapytanie() const
{
    return {SqlKosztowStalych(), {}};
}

std::vector<std::pair<QString, QVariant>> TForm_DBKosztyStale::domyslneNowego() const
{
    // Deleting never renumbers, so this may repeat a KOLEJ that is still in use.
    return {{QStringLiteral("KOLEJ"), m_zbior.liczbaWierszy() + 1}};
}

void TForm_DBKosztyStale::UstawAkcjeOkna(const StanPrzegladarki &stan)
{
    const int wiersz = m_zbior.biezacy();
    // Up needs a row above the current one and down needs one below. For example, with 5 rows and
    // row 4 current, down is disabled because 4 + 1 < 5 fails.
    aPrzesunWGore->setEnabled(stan.wiersz && wiersz > 0);
    aPrzesunWDol->setEnabled(stan.wiersz && wiersz + 1 < m_zbior.liczbaWierszy());
}

void TForm_DBKosztyStale::przesun(int krok)
{
    QTableView *widok = m_siatka->widok();
    // The column is read before the move so the cursor can come back to the same column at the
    // row's new position.
    const int kolumna = widok->currentIndex().column();
    if (PrzesunRekord(m_zbior, krok, true) && m_zbior.biezacy() >= 0 && kolumna >= 0)
        widok->setCurrentIndex(widok->model()->index(m_zbior.biezacy(), kolumna));
    m_siatka->pokazBiezacy();
    widok->setFocus();
    UstawAkcjeKatalogu();
}
