/*
 * Shows the materials and labour statement of an estimate in a read-only table. The table rows
 * come from the same column and row builders as the printed document. The totals line sits under
 * the table, with buttons to print, save as PDF and export to XLS. The data is copied at
 * construction; each print or PDF builds the document afresh from that copy, and the XLS export
 * uses it directly.
 */
#include "form_zestawienie.h"

#include "model_dokumentu.h"
#include "wydruk_dokumentu.h"

#include "estimates/offer/dokument_zestawienia.h"
#include "estimates/offer/zestawienie_xls.h"
#include "util/kursor.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TForm_Zestawienie::TForm_Zestawienie(ZestawienieMaterialow zestawienie, DaneFirmy firma, OpisKosztorysu opis, QWidget *rodzic)
    : QDialog(rodzic), m_zestawienie(std::move(zestawienie)), m_firma(std::move(firma)), m_opis(std::move(opis)),
      m_tabela(new QTableView)
{
    setObjectName(QStringLiteral("Form_Zestawienie"));
    setWindowTitle(QStringLiteral("%1 – %2").arg(TytulZestawienia, m_opis.nazwa));
    auto *uklad = new QVBoxLayout(this);

    const std::vector<KolumnaDokumentu> kolumny = KolumnyZestawieniaMaterialow();
    m_tabela->setObjectName(QStringLiteral("tabela"));
    // The model is parented to the dialog, so it is deleted with it.
    m_tabela->setModel(new ModelDokumentu(kolumny, WierszeZestawieniaMaterialow(m_zestawienie), this));
    // Editing is switched off because the model supplies no edit support.
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->verticalHeader()->hide();
    m_tabela->verticalHeader()->setDefaultSectionSize(24);
    for (size_t k = 0; k < kolumny.size(); ++k)
        m_tabela->setColumnWidth(int(k), int(kolumny[k].szerokosc * 70));
    m_tabela->horizontalHeader()->setStretchLastSection(true);
    uklad->addWidget(m_tabela, 1);

    // All three totals are shown with two decimals.
    auto *sumy = new QLabel(QStringLiteral("Materiały: %1    Robocizna: %2    Razem: %3")
                                .arg(KwotaNaTekst(m_zestawienie.materialy.suma, 2), KwotaNaTekst(m_zestawienie.robocizna.suma, 2),
                                     KwotaNaTekst(m_zestawienie.razem, 2)));
    sumy->setObjectName(QStringLiteral("lblSumy"));
    sumy->setAlignment(Qt::AlignRight);
    uklad->addWidget(sumy);

    auto *dol = new QDialogButtonBox;
    auto *drukuj = dol->addButton(QStringLiteral("Podgląd i drukowanie…"), QDialogButtonBox::ActionRole);
    drukuj->setObjectName(QStringLiteral("btnPodglad"));
    auto *pdf = dol->addButton(QStringLiteral("Zapisz jako PDF…"), QDialogButtonBox::ActionRole);
    pdf->setObjectName(QStringLiteral("btnPdf"));
    auto *xls = dol->addButton(QStringLiteral("Eksport do XLS…"), QDialogButtonBox::ActionRole);
    xls->setObjectName(QStringLiteral("btnXls"));
    auto *zamknij = dol->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::RejectRole);
    zamknij->setObjectName(QStringLiteral("btnZamknij"));
    // Shared by the print and PDF handlers, so both produce the same document.
    const auto dokument = [this] { return DokumentZestawienia(m_zestawienie, m_firma, m_opis); };
    connect(drukuj, &QPushButton::clicked, this, [this, dokument] { DrukujDokument(this, dokument()); });
    connect(pdf, &QPushButton::clicked, this, [this, dokument] { ZapiszDokumentJakoPdf(this, dokument()); });
    connect(xls, &QPushButton::clicked, this, &TForm_Zestawienie::eksportXls);
    connect(dol, &QDialogButtonBox::rejected, this, &QDialog::reject);
    uklad->addWidget(dol);
    resize(1000, 640);
}

void TForm_Zestawienie::eksportXls()
{
    // The suggested name matches the window title; an empty result means the user cancelled.
    const QString plik = WybierzPlikDoZapisu(this, QStringLiteral("Eksport do XLS"), QStringLiteral("%1 – %2").arg(TytulZestawienia, m_opis.nazwa),
                                             QStringLiteral("Pliki XLS"), QStringLiteral("xls"));
    if (plik.isEmpty())
        return;
    // The StrazKursora lives until the export returns.
    const StrazKursora kursor;
    EksportujZestawienieDoXLS(m_zestawienie, m_opis, plik);
}
