/*
 * Carries out the record editor's row actions on ModelEdytora rows, chosen by the row's type
 * keyword from three entry points: przycisk for the pick button, klawisz for keys and dwuklik for
 * double clicks. Each action reads a row with wiersz, changes a copy and writes it back with
 * zmienWiersz. The check list and the NIP menu are built once and reused. PokazListeWyboru records
 * its row in m_wierszListy, and przycisk stores the NIP row in m_wierszNIP before the menu opens,
 * so the later signal handlers know which row to change. klawisz and dwuklik leave row 0 and
 * negative rows to the grid.
 */
#include "akcje_wierszy.h"

#include "db/wybor.h"
#include "form_edytortxt.h"
#include "model_edytora.h"

#include "catalogues/core/wybor_pliku.h"
#include "catalogues/gus/klient_bir.h"
#include "db/srodowisko.h"
#include "db/uslugi_danych.h"
#include "util/komunikat.h"
#include "util/kursor.h"
#include "util/raport_bledu.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QTimer>

namespace {

// Pixel height of each check list item, also used to size the list.
constexpr int WysokoscElementu = 18;
// The check list is sized for at most this many items.
constexpr int WidocznychNaLiscie = 16;

bool drukowalny(const QKeyEvent &zdarzenie)
{
    const QString tekst = zdarzenie.text();
    // One character with a code from 33 to 254, so a space or control character does not count;
    // Shift is allowed, Ctrl and Alt are not.
    return tekst.size() == 1 && tekst[0].unicode() >= 33 && tekst[0].unicode() <= 254 &&
           !(zdarzenie.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool enter(const QKeyEvent &zdarzenie)
{
    // Only a bare Enter counts; Shift+Enter or Ctrl+Enter does not.
    return (zdarzenie.key() == Qt::Key_Return || zdarzenie.key() == Qt::Key_Enter) && zdarzenie.modifiers() == Qt::NoModifier;
}

} // namespace

AkcjeWierszy::AkcjeWierszy(QTableView &siatka, ModelEdytora &model, Srodowisko &srodowisko, QWidget *przyciskOK, QWidget *rodzic)
    : QObject(rodzic), m_siatka(siatka), m_model(model), m_srodowisko(srodowisko), m_przyciskOK(przyciskOK), m_okno(rodzic),
      m_lista(new QListWidget(rodzic)), m_menuNIP(new QMenu(rodzic)), m_edytorTekstu(new TForm_EdytorTXT(rodzic))
{
    m_lista->setObjectName(QStringLiteral("CheckListBox1"));
    m_lista->hide();
    // Lets eventFilter hide the list when it loses focus and catch Enter on it.
    m_lista->installEventFilter(this);
    // Every check or uncheck rewrites the row's value at once.
    connect(m_lista, &QListWidget::itemChanged, this, &AkcjeWierszy::zapiszListeWyboru);
    // The row is read from m_wierszNIP when the action fires, not when the menu is built.
    m_menuNIP->addAction(QStringLiteral("Pobierz dane z GUS"), this, [this] { WypelnijZGUS(m_wierszNIP); });
}

void AkcjeWierszy::przycisk(int wiersz, const QPoint &gdzie)
{
    const QString &typ = m_model.wiersz(wiersz).typ;
    // The value cell becomes current before any action, so the grid shows which row is changed.
    m_siatka.setCurrentIndex(m_model.index(wiersz, ModelEdytora::Wartosc));
    if (typ == u"RELATION")
        WyborDanychRELATION(wiersz);
    else if (typ == u"LOOKUP")
        WyborDanychLOOKUP(wiersz);
    else if (typ == u"FILE")
        WybierzPlik(wiersz);
    else if (typ == u"NIP") {
        // popup returns at once, so the row has to be kept for the menu action that runs later.
        m_wierszNIP = wiersz;
        m_menuNIP->popup(gdzie);
    }
}

bool AkcjeWierszy::klawisz(int wiersz, const QKeyEvent &zdarzenie)
{
    if (wiersz < 1)
        return false;
    const QString &typ = m_model.wiersz(wiersz).typ;
    if (typ == u"MEMO" && (enter(zdarzenie) || drukowalny(zdarzenie))) {
        // Enter opens the text as stored; a printable key opens it with that character appended,
        // so a value "ab" and the key "c" open as "abc".
        EdytujTekst(wiersz, enter(zdarzenie) ? QString() : zdarzenie.text());
        return true;
    }
    if (typ == u"CHECKLIST" && enter(zdarzenie)) {
        PokazListeWyboru(wiersz);
        return true;
    }
    return false;
}

bool AkcjeWierszy::dwuklik(int wiersz)
{
    if (wiersz < 1)
        return false;
    const QString &typ = m_model.wiersz(wiersz).typ;
    if (typ == u"MEMO")
        EdytujTekst(wiersz, {});
    else if (typ == u"CHECKLIST")
        PokazListeWyboru(wiersz);
    else
        return false;
    return true;
}

bool AkcjeWierszy::listaMaFokus() const
{
    return m_lista->isVisible() && m_lista->hasFocus();
}

void AkcjeWierszy::ukryjPomocnicze()
{
    m_lista->hide();
    m_edytorTekstu->hide();
}

bool AkcjeWierszy::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == m_lista) {
        if (zdarzenie->type() == QEvent::FocusOut) {
            // Hiding loses nothing: each change was already written by zapiszListeWyboru.
            m_lista->hide();
        } else if (zdarzenie->type() == QEvent::KeyPress && enter(*static_cast<QKeyEvent *>(zdarzenie))) {
            // Moving focus to the grid makes the list lose focus and hide; the key is consumed so
            // the list does not act on it.
            m_siatka.setFocus();
            return true;
        }
    }
    return QObject::eventFilter(obiekt, zdarzenie);
}

void AkcjeWierszy::WyborDanychRELATION(int wiersz)
{
    WierszEdytora w = m_model.wiersz(wiersz);
    static const QStringList znane{"KLIENT_ID", "PRACOWNIK_ID", "USLUGA_ID", "DOSTAWCA_ID"};
    // Only these four fields have a pick; any other shows a message and changes nothing.
    if (!znane.contains(w.pole)) {
        Komunikat(QStringLiteral("WyborDanychRELATION - Nieznane pole '") + w.pole + u'\'');
        return;
    }
    DostawcaWyboru *wybor = m_srodowisko.rama.wybor;
    // With no pick provider the row is left as it is.
    if (!wybor)
        return;
    // A key that is not a number is passed as 0.
    const int id = w.klucz.toInt();
    const WynikWyboru wynik = w.pole == u"KLIENT_ID"      ? wybor->wybierzKlienta(id)
                              : w.pole == u"PRACOWNIK_ID" ? wybor->wybierzPracownika(id)
                              : w.pole == u"USLUGA_ID"    ? wybor->wybierzUsluge(m_kod, id)
                                                          : wybor->wybierzDostawce(m_kod, id);
    // An id of 0 means nothing was picked; the row keeps its old value and key.
    if (wynik.id == 0)
        return;
    w.wartosc = wynik.nazwa;
    w.klucz = QString::number(wynik.id);
    m_model.zmienWiersz(wiersz, w);
    // A material or work brings its unit along.
    const int jm = w.pole == u"USLUGA_ID" ? m_model.wierszPola(QStringLiteral("USLUGA_JM")) : -1;
    // Only a positive row index is written, so the unit is updated only when such a row exists.
    if (jm > 0) {
        WierszEdytora j = m_model.wiersz(jm);
        j.wartosc = wynik.jm;
        m_model.zmienWiersz(jm, j);
    }
}

void AkcjeWierszy::WyborDanychLOOKUP(int wiersz)
{
    WierszEdytora w = m_model.wiersz(wiersz);
    Komunikat(QStringLiteral("WyborDanychLOOKUP(...) \n Nieznane pole '") + w.lookup.poleKlucza + u'\'');
    OtworzTabele(*w.lookup.zbior, 0);
    OpisKolumny opis;
    opis.lookup = w.lookup;
    w.parametry = ParametryPola(opis, w.typ, m_srodowisko.dm);
    w.wartosc.clear();
    // The shown value becomes the label whose key equals the row's key; with no match it stays
    // empty.
    for (const auto &[klucz, wynik] : SlownikZLinii(w.linie()))
        if (klucz == w.klucz) {
            w.wartosc = wynik;
            break;
        }
    m_model.zmienWiersz(wiersz, w);
}

void AkcjeWierszy::WybierzPlik(int wiersz)
{
    WierszEdytora w = m_model.wiersz(wiersz);
    // The dialog starts in the folder, filter and file derived from the row's lines and current
    // value.
    const StartWyboruPliku start = StartWyboru(w.linie(), w.wartosc);
    QFileDialog dialog(m_okno, QString(), start.katalog, start.filtr);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setSizeGripEnabled(true);
    dialog.selectFile(start.plik);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        // The path is stored relative to the row's "RootDir" parameter.
        w.wartosc = SciezkaWzgledna(ParametrLinii(w.linie(), QStringLiteral("RootDir")), dialog.selectedFiles().first());
        m_model.zmienWiersz(wiersz, w);
    }
    // Focus returns to the editor window whether the dialog was accepted or cancelled.
    m_okno->activateWindow();
    m_siatka.setFocus();
}

void AkcjeWierszy::WypelnijZGUS(int wiersz)
{
    QString nip = m_model.wiersz(wiersz).wartosc;
    // The check strips dashes and spaces from this copy only; the row keeps what was typed until
    // it is filled from the answer.
    if (!PoprawnyIdentyfikator(QStringLiteral("Nip"), nip)) {
        Komunikat(QStringLiteral("Wpisz poprawny numer NIP."), IkonaOstrzezenia);
        return;
    }
    // Its lifetime spans the whole lookup, including the early returns and the exception path.
    StrazKursora kursor;
    OdpowiedzBIR odpowiedz;
    try {
        // Settings are read anew and a new client is made for each lookup, so no cookies carry
        // over from an earlier one.
        KlientBIR klient(CzytajUstawieniaBIR(m_srodowisko.plikOpcji));
        odpowiedz = klient.SzukajPodmiotu(QStringLiteral("Nip"), nip);
    } catch (const BladBIR &e) {
        // Without an answer the rows keep what the user typed.
        Komunikat(e.tekst(), IkonaOstrzezenia);
        return;
    }
    // A registry error comes as an answer, not an exception, and is reported through RaportBledu
    // instead of filling the rows.
    if (const QString blad = WartoscPola(odpowiedz, QStringLiteral("ErrorMessagePl")); !blad.isEmpty()) {
        RaportBledu(QStringLiteral("UET.PDGUS.1274"), blad, {}, true);
        return;
    }
    const DaneKlientaGUS gus = BirPolaKlienta(odpowiedz);
    // Every row whose field is NIP, NAZWA or ADRES is overwritten, with empty text when the answer
    // has no value for it.
    for (int i = 1; i < m_model.rowCount(); ++i) {
        WierszEdytora w = m_model.wiersz(i);
        const QString *wartosc = w.pole == u"NIP" ? &gus.nip : w.pole == u"NAZWA" ? &gus.nazwa : w.pole == u"ADRES" ? &gus.adres : nullptr;
        if (!wartosc)
            continue;
        // Never more than the field takes, as typing and the text editor ensure.
        w.wartosc = w.rozmiar > 0 ? wartosc->left(w.rozmiar) : *wartosc;
        m_model.zmienWiersz(i, w);
    }
}

void AkcjeWierszy::EdytujTekst(int wiersz, const QString &dopisany)
{
    const WierszEdytora &w = m_model.wiersz(wiersz);
    const QRect komorka = m_siatka.visualRect(m_model.index(wiersz, ModelEdytora::Wartosc));
    // The editor gets the size limit, and its callback writes the text back through PrzyjmijTekst.
    m_edytorTekstu->PokazEdytor(m_siatka.viewport(), komorka, w.wartosc + dopisany, w.rozmiar,
                                [this, wiersz](const QString &tekst) { PrzyjmijTekst(wiersz, tekst); }, false, {});
}

void AkcjeWierszy::PrzyjmijTekst(int wiersz, const QString &tekst)
{
    WierszEdytora w = m_model.wiersz(wiersz);
    // With a size of 3, "ab\r\ncd" is cut to "ab\r", which the next step makes "ab".
    w.wartosc = w.rozmiar > 0 ? tekst.left(w.rozmiar) : tekst;
    // A cut never leaves half a line break behind.
    if (w.wartosc.endsWith(u'\r'))
        w.wartosc.chop(1);
    m_model.zmienWiersz(wiersz, w);
    m_przyciskOK->setFocus();
    m_siatka.viewport()->update();
    // The timer uses the grid as its context, so it is dropped if the grid is destroyed first.
    QTimer::singleShot(100, &m_siatka, [this] {
        m_okno->activateWindow();
        m_siatka.setFocus();
        m_siatka.viewport()->update();
    });
}

void AkcjeWierszy::PokazListeWyboru(int wiersz)
{
    const WierszEdytora &w = m_model.wiersz(wiersz);
    const Slownik slownik = SlownikZLinii(w.linie());
    // Filling the list emits itemChanged for each item; with the row at -1, zapiszListeWyboru
    // ignores those signals instead of overwriting the row.
    m_wierszListy = -1;
    m_lista->clear();
    for (const auto &[kod, etykieta] : slownik) {
        auto *element = new QListWidgetItem(etykieta, m_lista);
        element->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // An item is checked when its code occurs anywhere in the stored value.
        element->setCheckState(w.wartosc.contains(kod) ? Qt::Checked : Qt::Unchecked);
        element->setSizeHint(QSize(0, WysokoscElementu));
    }
    m_wierszListy = wiersz;
    // Over the value cell of the row below, as wide as the cell.
    QRect komorka = m_siatka.visualRect(m_model.index(wiersz, ModelEdytora::Wartosc));
    komorka.translate(0, komorka.height());
    // The list is a child of the window, so the cell's corner is mapped from viewport to window
    // coordinates.
    const QPoint lewyGorny = m_siatka.viewport()->mapTo(m_okno, komorka.topLeft());
    const int elementow = std::min<int>(int(slownik.size()), WidocznychNaLiscie);
    // Three items give 18 × 3 + 12 = 66 pixels; twenty items are capped at sixteen, giving 300
    // pixels.
    m_lista->setGeometry(lewyGorny.x(), lewyGorny.y(), komorka.width(), WysokoscElementu * elementow + 12);
    m_lista->show();
    m_lista->raise();
    m_lista->setFocus();
}

void AkcjeWierszy::zapiszListeWyboru()
{
    // Nothing is saved while the list is being filled or before it was first shown.
    if (m_wierszListy < 1)
        return;
    WierszEdytora w = m_model.wiersz(m_wierszListy);
    const Slownik slownik = SlownikZLinii(w.linie());
    QString kody;
    for (int i = 0; i < m_lista->count(); ++i)
        if (m_lista->item(i)->checkState() == Qt::Checked)
            kody += TekstNaKod(slownik, m_lista->item(i)->text());
    // The codes of the checked items are joined in list order with no separator.
    w.wartosc = kody;
    m_model.zmienWiersz(m_wierszListy, w);
}
