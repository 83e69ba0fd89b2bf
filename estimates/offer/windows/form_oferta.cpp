/*
 * A dialog that prints or saves the offer of an estimate. It keeps its own copies of the offer,
 * the firm data and the estimate description. The printable document is built only when a button
 * is pressed, so the scope selected at that moment decides whether groups are printed. Preview,
 * printing and PDF go through the shared helpers of wydruk_dokumentu.
 */
#include "form_oferta.h"

#include "wydruk_dokumentu.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TForm_Oferta::TForm_Oferta(OfertaKosztorysu oferta, DaneFirmy firma, OpisKosztorysu opis, QWidget *rodzic)
    : QDialog(rodzic), m_oferta(std::move(oferta)), m_firma(std::move(firma)), m_opis(std::move(opis)),
      m_tylkoEtapy(new QRadioButton(QStringLiteral("Tylko etapy")))
{
    setObjectName(QStringLiteral("Form_Oferta"));
    setWindowTitle(QStringLiteral("Oferta"));
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(new QLabel(QStringLiteral("Oferta dla: %1\nKosztorys: %2").arg(m_opis.klient, m_opis.nazwa)));
    // Without a firm name the offer can still be printed; this hint only tells the user where the
    // name is entered.
    if (m_firma.nazwa.isEmpty())
        uklad->addWidget(new QLabel(QStringLiteral("Dane firmy uzupełnia administrator lub szef w oknie „Parametry”.")));

    auto *zakres = new QGroupBox(QStringLiteral("Zakres"));
    auto *przyciski = new QVBoxLayout(zakres);
    auto *zGrupami = new QRadioButton(QStringLiteral("Etapy z grupami"));
    zGrupami->setObjectName(QStringLiteral("rbEtapyIGrupy"));
    // The default scope is stages with their groups.
    zGrupami->setChecked(true);
    m_tylkoEtapy->setObjectName(QStringLiteral("rbTylkoEtapy"));
    przyciski->addWidget(zGrupami);
    przyciski->addWidget(m_tylkoEtapy);
    uklad->addWidget(zakres);

    auto *dol = new QDialogButtonBox;
    auto *podglad = dol->addButton(QStringLiteral("Podgląd i drukowanie…"), QDialogButtonBox::ActionRole);
    podglad->setObjectName(QStringLiteral("btnPodglad"));
    auto *pdf = dol->addButton(QStringLiteral("Zapisz jako PDF…"), QDialogButtonBox::ActionRole);
    pdf->setObjectName(QStringLiteral("btnPdf"));
    auto *zamknij = dol->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::RejectRole);
    zamknij->setObjectName(QStringLiteral("btnZamknij"));
    connect(podglad, &QPushButton::clicked, this, [this] { DrukujDokument(this, dokument()); });
    connect(pdf, &QPushButton::clicked, this, [this] { ZapiszDokumentJakoPdf(this, dokument()); });
    connect(dol, &QDialogButtonBox::rejected, this, &QDialog::reject);
    uklad->addWidget(dol);
}

DokumentWydruku TForm_Oferta::dokument() const
{
    // Built anew on every call from the stored copies and the current radio choice.
    return DokumentOferty(m_oferta, m_firma, m_opis, m_tylkoEtapy->isChecked() ? ZakresOferty::TylkoEtapy : ZakresOferty::EtapyIGrupy);
}
