/*
 * Puts the two printout actions on a workbook's tool bar and opens the offer or the material
 * summary window when one is triggered. Each action is enabled from the session and permissions
 * when it is added. Its handler checks the same rule again on every click, then reads the firm and
 * the estimate header through CzytajDaneWydruku; a failed read ends the handler without opening a
 * window. The ZrodloWydrukow is copied into both lambdas, so its functions are called at click
 * time and give the estimate as it stands then.
 */
#include "wydruki_kosztorysu.h"

#include "db/dane_firmy.h"
#include "db/srodowisko.h"
#include "estimates/engine/uklad.h"
#include "estimates/engine/zestawienie_materialow.h"
#include "estimates/offer/windows/form_oferta.h"
#include "estimates/offer/windows/form_zestawienie.h"
#include "estimates/storage/klient_zlecenia.h"
#include "estimates/storage/zlecenie.h"
#include "util/kursor.h"
#include "util/raport_bledu.h"

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QToolBar>

#include <optional>

namespace {

// The firm and the estimate's header with its client's address; false after telling the
// user why they could not be read.
bool CzytajDaneWydruku(const ZrodloWydrukow &z, DaneFirmy &firma, OpisKosztorysu &opis)
{
    const DaneZlecenia &d = z.dane();
    // The header's own fields come straight from the estimate data; the client's address is read
    // separately below because that database read can fail.
    opis = {d.nazwa, d.id, d.dataU, d.termin, d.klient, {}};
    try {
        opis.adresKlienta = CzytajAdresKlienta(z.srodowisko.baza, d.klientId);
    } catch (const BladBazy &e) {
        // A database error is reported with the estimate's id as context. False makes the caller
        // open no window, and the firm's data is then not read at all.
        RaportBledu(QStringLiteral("UOF.CDW.34"), e.tekst(), QStringLiteral("ZlecID=%1").arg(d.id));
        return false;
    }
    firma = CzytajDaneFirmy(z.srodowisko.dm);
    return true;
}

} // namespace

bool OfertaDozwolona(const Sesja &sesja)
{
    // The answer depends on the session alone; the per-sheet permissions do not enter into it.
    return sesja.RolaSzef;
}

bool ZestawienieDozwolone(const Sesja &sesja, const Uprawnienia &uprawnienia)
{
    // Both sheets must pass ArkuszWidoczny for this session and these permissions; a single hidden
    // sheet disables the summary.
    return ArkuszWidoczny(ArkuszKosztyScalone, sesja, uprawnienia) && ArkuszWidoczny(ArkuszRozbicie, sesja, uprawnienia);
}

void DodajWydruki(QToolBar *pasek, QWidget *okno, ZrodloWydrukow zrodlo)
{
    auto *oferta = pasek->addAction(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Oferta"));
    oferta->setObjectName(QStringLiteral("aOferta"));
    oferta->setToolTip(QStringLiteral("Oferta dla klienta: podgląd, wydruk, PDF"));
    // The enabled state is fixed here, when the action is added; the handler repeats the check on
    // each click rather than rely on it.
    oferta->setEnabled(OfertaDozwolona(zrodlo.srodowisko.sesja));
    auto *zestawienie =
        pasek->addAction(QApplication::style()->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("Zestawienie materiałów"));
    zestawienie->setObjectName(QStringLiteral("aZestawienie"));
    zestawienie->setToolTip(QStringLiteral("Zestawienie materiałów i robocizny"));
    zestawienie->setEnabled(ZestawienieDozwolone(zrodlo.srodowisko.sesja, zrodlo.srodowisko.uprawnienia));

    // okno is the connection's context object, so the handler is disconnected once that window is
    // destroyed.
    QObject::connect(oferta, &QAction::triggered, okno, [okno, zrodlo] {
        DaneFirmy firma;
        OpisKosztorysu opis;
        if (!OfertaDozwolona(zrodlo.srodowisko.sesja) || !CzytajDaneWydruku(zrodlo, firma, opis))
            return;
        // ObliczOferte runs on the workbook as it is at click time. The dialog is a temporary,
        // shown modally by exec() and destroyed when the statement ends.
        TForm_Oferta(ObliczOferte(zrodlo.skoroszyt()), firma, opis, okno).exec();
    });
    QObject::connect(zestawienie, &QAction::triggered, okno, [okno, zrodlo] {
        DaneFirmy firma;
        OpisKosztorysu opis;
        if (!ZestawienieDozwolone(zrodlo.srodowisko.sesja, zrodlo.srodowisko.uprawnienia) || !CzytajDaneWydruku(zrodlo, firma, opis))
            return;
        // The dialog is built inside the block where the StrazKursora object lives, so that object
        // covers only gathering the materials and constructing the window, and it is gone before
        // exec() waits for the user. The optional lets the dialog outlive the block without a heap
        // allocation.
        std::optional<TForm_Zestawienie> dialog;
        {
            const StrazKursora kursor;
            dialog.emplace(ZestawMaterialy(zrodlo.skoroszyt()), firma, opis, okno);
        }
        dialog->exec();
    });
}
