#pragma once

#include "dokument.h"
#include "opis_kosztorysu.h"

#include "util/opcje.h"
#include "util/kwota.h"

#include <QDate>
#include <QString>

#include <vector>

struct Skoroszyt;

// The offer's figures are the client's: net values with the share of fixed costs and the
// margin, never the firm's cost or profit.
struct GrupaOferty {
    QString nazwa;
    QString jm;
    Kwota ilosc;
    Kwota cena;    // net price of one unit: the value over the quantity
    Kwota wartosc; // KWOTA of the group with the stage's margin
};

struct EtapOferty {
    QString nazwa;
    Kwota wartosc; // NETTO of the stage
    std::vector<GrupaOferty> grupy;
};

struct StawkaVat {
    QString stawka; // percent as stored: "23", "5,5"
    Kwota kwota;
};

struct OfertaKosztorysu {
    std::vector<EtapOferty> etapy;
    Kwota netto;                  // sum of the stages' values
    std::vector<StawkaVat> vat;   // per rate, in the order the stages name them
    Kwota brutto;                 // netto plus every VAT line
};

// From the estimate sheet as calculated. Groups without a quantity are not offered, nor
// stages left without groups and value. The totals are summed from what the offer prints,
// so its lines add up to its total on paper.
OfertaKosztorysu ObliczOferte(const Skoroszyt &skoroszyt);

enum class ZakresOferty { EtapyIGrupy, TylkoEtapy };

// "Oferta": the firm and the client side by side, the estimate's name, number, date and
// deadline, the stages (with their groups or alone), net total, VAT per rate, gross total,
// the gross total in words, and the signatures.
DokumentWydruku DokumentOferty(const OfertaKosztorysu &oferta, const DaneFirmy &firma, const OpisKosztorysu &opis, ZakresOferty zakres);
